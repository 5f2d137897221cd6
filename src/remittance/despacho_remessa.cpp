#include "remittance/despacho_remessa.h"

#include "platform/ui/abort.h"
#include "platform/ui/driver.h"
#include "remittance/arquivo_remessa_detalhe.h"
#include "remittance/geracao_remessa.h"

namespace {

const char* const kNaoGerou = "Não foi possível gerar o arquivo de remessa!";

// Constant-initialised, so the face's setting at load stands whatever the
// order of the library's static initialisers.
RotinaGeradora (*localiza_gerador)(std::string_view) = nullptr;

}  // namespace

void DefineLocalizadorDeGeradores(RotinaGeradora (*localiza)(std::string_view nome)) {
  localiza_gerador = localiza;
}

ResultadoDespacho ChamaRotinaRemessaBanco(TF_ArquivoRemessaDetalhe& form) {
  try {
    const std::string nome = GeradorDaConta(form);
    if (nome.empty()) throw ErroCarregandoDll();
    const RotinaGeradora gerador = localiza_gerador ? localiza_gerador(nome) : nullptr;
    if (!gerador) throw ErroCarregandoDll();
    const int erros_antes = form.ErrosExibidos;
    TF_ArquivoRemessaDetalhe* variavel = &form;
    gerador(&variavel);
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
