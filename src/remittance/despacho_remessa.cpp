#include "remittance/despacho_remessa.h"

#include "boundary/export_table.h"
#include "platform/ui/abort.h"
#include "platform/ui/driver.h"
#include "remittance/arquivo_remessa_detalhe.h"
#include "remittance/geracao_remessa.h"

namespace {

const char* const kNaoGerou = "Não foi possível gerar o arquivo de remessa!";

}  // namespace

ResultadoDespacho ChamaRotinaRemessaBanco(TF_ArquivoRemessaDetalhe& form) {
  try {
    const std::string nome = GeradorDaConta(form);
    if (nome.empty()) throw ErroCarregandoDll();
    const EntryPoint* gerador = FindEntryPoint(nome, EntryKind::Writer);
    if (!gerador || !gerador->routine) throw ErroCarregandoDll();
    const int erros_antes = form.ErrosExibidos;
    TF_ArquivoRemessaDetalhe* variavel = &form;
    gerador->routine(&variavel);
    // A writer refuses a layout item by showing its error and leaving the file empty.
    if (form.ErrosExibidos != erros_antes) return ResultadoDespacho::Recusado;
    ui::message_dialog("Processo de Geração do Arquivo concluído!", ui::DialogKind::Information,
                       {ui::Button::Ok});
    return ResultadoDespacho::Gerado;
  } catch (const ErroCarregandoDll&) {
    ui::message_dialog(kNaoGerou, ui::DialogKind::Error, {ui::Button::Ok});
    return ResultadoDespacho::NaoEncontrado;
  } catch (const ui::Abort&) {
    return ResultadoDespacho::Falhou;  // the writer has said why
  } catch (const std::exception& e) {
    ui::message_dialog(e.what(), ui::DialogKind::Error, {ui::Button::Ok});
    return ResultadoDespacho::Falhou;
  }
}
