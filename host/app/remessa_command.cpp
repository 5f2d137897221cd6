// Generates the remittance file of one remittance. Without --export, through
// the detail form's generate command (checks, name, homologation, writer,
// recording). With --export NAME, that writer alone: opens the detail form's
// statements for the remittance, sets the file name and the layout choice,
// finds the writer in the module's table of entry points and calls that export
// with the address of the variable that holds the form, without checks and
// without recording. Prints the messages shown and the path.
#include "host/app/remessa_command.h"

#include <filesystem>
#include <iostream>

#include "face/export_table.h"
#include "host/app/tela_remessa_command.h"
#include "platform/db/query.h"
#include "platform/ui/driver.h"
#include "remittance/arquivo_remessa_detalhe.h"
#include "remittance/geracao_remessa.h"

namespace host {
namespace {

class PrintingDriver final : public ui::Driver {
 public:
  PrintingDriver() : previous_(ui::set_driver(this)) {}
  ~PrintingDriver() override { ui::set_driver(previous_); }
  ui::ModalResult answer(const ui::Prompt& p) override {
    std::cout << "mensagem: " << ui::describe(p) << "\n";
    return ui::ModalResult::Ok;
  }

 private:
  ui::Driver* previous_;
};

// The layout item of the account's stored layout: above 3 is 3, below 0 none.
int layout_item(db::Query& conta) {
  const long long stored = conta.eof() ? 0 : conta.field("LAYOUT_REMESSA").as_int();
  return stored > 3 ? 3 : stored < 0 ? -1 : static_cast<int>(stored);
}

}  // namespace

int remessa_gerar(const Options& o) {
  if (!o.has("remessa")) throw std::invalid_argument("remessa gerar needs --remessa KEY");
  if (!o.has("export")) return remessa_gerar_tela(o);
  // A writer named on the command line runs instead of the account's or bank's.
  const std::string chosen = o.flag("export");
  if (o.has("export") && !FindEntryPoint(chosen, EntryKind::Writer))
    throw std::invalid_argument("opção --export: o módulo não tem o gerador de remessa '" + chosen +
                                "'");
  const double key = static_cast<double>(o.integer("remessa"));
  PrintingDriver printing;
  Module module(o);
  auto* form = new TF_ArquivoRemessaDetalhe(nullptr, module.connection());
  std::unique_ptr<TF_ArquivoRemessaDetalhe> owner(form);

  db::Query remessa(module.connection());
  remessa.sql = {"SELECT CODIGO_BANCO, CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE",
                 "  FROM TARVO_FIN.REMESSA WHERE SEQUENCIAL_REMESSA = :SEQUENCIAL_REMESSA"};
  remessa.param("SEQUENCIAL_REMESSA") = key;
  remessa.open();
  if (remessa.eof()) throw std::runtime_error("remessa " + o.flag("remessa") + " não encontrada");
  const double bank = remessa.field("CODIGO_BANCO").as_double();
  const double account = remessa.field("SEQUENCIAL_CONTA_CORRENTE").as_double();

  form->Q_ContaCorrente.param("SEQUENCIAL_CONTA") = account;
  form->Q_ContaCorrente.open();
  form->rgLayout->set_item_index(layout_item(form->Q_ContaCorrente));

  form->Q_Banco.param("CODIGO_BANCO") = bank;
  form->Q_Banco.param("SEQUENCIAL_CONTA") = account;
  form->Q_Banco.open();
  form->Q_Parametros.param("EMPRESA") = remessa.field("CODIGO_EMPRESA").as_double();
  form->Q_Parametros.open();

  // The writers read the rows statement; the form's copy of it is not run.
  AbreLinhasDaRemessa(*form, bank, key, chosen);

  form->nome_arquivo =
      std::filesystem::absolute(o.flag("arquivo", "remessa_" + o.flag("remessa") + ".txt"))
          .string();

  const std::string& writer = chosen;
  if (!FindEntryPoint(writer, EntryKind::Writer) || !module.symbol(writer)) {
    ui::message_dialog("Não foi possível gerar o arquivo de remessa!", ui::DialogKind::Error,
                       {ui::Button::Ok});
    return 1;
  }
  const int refusals = form->ErrosExibidos;
  module.entry<void(void*)>(writer)(&form);
  if (form->ErrosExibidos != refusals) return 2;  // the writer refused: no file of this run
  std::cout << "arquivo=" << form->nome_arquivo << "\n";
  return 0;
}

}  // namespace host
