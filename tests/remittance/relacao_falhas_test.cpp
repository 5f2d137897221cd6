// The failure list of a remittance and the dialog that confirms the name of
// the remittance file.
#include "remittance/relacao_falhas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/driver.h"
#include "platform/ui/person.h"
#include "remittance/arquivo_remessa_detalhe_arquivo.h"
#include "support/module_fixture.h"
#include "support/sql_script.h"

namespace {

// Loads two remittances of bank 237, one with three failures and one with a single failure, so a
// list that ignored the remittance key would show four messages and fail both cases.
class RelacaoFalhas : public testing_support::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    connect("5");
    // Parents go in before children: company and bank, then the remittances that name them, then
    // their failures. The script is split because each statement is run on its own.
    for (const std::string& s : testing_support::split_script(R"sql(
INSERT INTO tarvo_fis.empresa (codigo_empresa, razao_social) VALUES (5, 'EMPRESA CINCO');
INSERT INTO tarvo_fin.banco (codigo_banco, nome) VALUES (237, 'BRADESCO');
INSERT INTO tarvo_fin.remessa (sequencial_remessa, numero_remessa, codigo_banco, codigo_empresa, data)
  VALUES (1, 1, 237, 5, '2025-01-01'), (2, 2, 237, 5, '2025-01-02');
INSERT INTO tarvo_fin.erros_remessa_plugboleto (id_erros_remessa_plugboleto, sequencial_remessa, erro)
  VALUES (1, 1, 'CPF inválido'), (2, 1, 'CEP inválido'), (3, 1, 'Valor zerado'),
         (4, 2, 'Conta sem convênio');
)sql"))
      connection().run_plain(s);
  }
};

TEST_F(RelacaoFalhas, ShowsOnlyTheRemittancesFailures) {
  auto form = std::make_unique<TF_RelacaoFalhas>(nullptr);
  form->create();
  // The heading counts as a rendered line, so three failures give four lines and one failure gives
  // two.
  const struct {
    int remessa;
    std::vector<std::string> linhas;
  } cases[] = {{1, {"Mensagem", "CPF inválido", "CEP inválido", "Valor zerado"}},
               {2, {"Mensagem", "Conta sem convênio"}}};
  EXPECT_EQ(form->caption(), "Relação de Falhas - Remessa");
  for (const auto& c : cases) {
    ui::ScriptedDriver driver;
    std::vector<std::string> mostradas;
    // The step is queued before MostraErros opens the form; it reads the grid while the form is
    // showing and then leaves through B_Sair. One form serves both cases, so rows left over from
    // remittance 1 would show up in the second.
    driver.then_in_as<TF_RelacaoFalhas>([&](TF_RelacaoFalhas& f) {
      mostradas = f.cxGrid_RelacaoFalhas->rendered();
      ui::click(*f.B_Sair);
    });
    form->MostraErros(c.remessa);
    EXPECT_EQ(mostradas, c.linhas) << c.remessa;
  }
}

TEST(NomeArquivoRemessa, NamesThatLeaveTheFolderAreRefused) {
  // Two blanks pass because emptiness is judged on the text as typed, and ..REM passes because its
  // dots are not the whole name. The NUL case gives its length, since the literal alone would stop
  // after the a.
  const struct {
    std::string digitado;
    bool aceito;
  } cases[] = {
      {"CB0101.REM", true},
      {"  ", true},
      {"", false},
      {"../CB0101.REM", false},
      {"a\\b.REM", false},
      {"/tmp/x", false},
      {".", false},
      {"..", false},
      {std::string("a\0b", 3), false},
      {"..REM", true},
  };
  for (const auto& c : cases) {
    TF_ArquivoRemessaDetalheArquivo dialogo(nullptr);
    dialogo.create();
    dialogo.fDiretorioArquivo = "/var/tmp/tarvo/remessa";
    dialogo.fNomeArquivo = "PROPOSTO.REM";
    ui::ScriptedDriver driver;
    driver.then_in_as<TF_ArquivoRemessaDetalheArquivo>([&](TF_ArquivoRemessaDetalheArquivo& d) {
      EXPECT_EQ(d.lblDiretorio->caption(), "/var/tmp/tarvo/remessa");
      EXPECT_EQ(d.edtArquivo->text(), "PROPOSTO.REM");
      d.edtArquivo->set_text(c.digitado);
      ui::click(*d.B_OK);
      // A refused name leaves the dialog open, so it is cancelled to let show_modal return; the
      // proposed name must then still be in fNomeArquivo.
      if (d.visible() && d.modal_result() != ui::ModalResult::Ok) ui::click(*d.B_Cancela);
    });
    const ui::ModalResult r = dialogo.show_modal();
    EXPECT_EQ(r == ui::ModalResult::Ok, c.aceito) << "'" << c.digitado << "'";
    EXPECT_EQ(dialogo.fNomeArquivo, c.aceito ? c.digitado : "PROPOSTO.REM") << c.digitado;
    if (!c.aceito) {
      ASSERT_EQ(driver.shown().size(), 1u) << c.digitado;
      // An empty name is told as empty; any other as leaving the folder.
      EXPECT_EQ(driver.shown()[0].text,
                c.digitado.empty()
                    ? "Nome de Arquivo não pode ser vazio! Por favor Verifique."
                    : "O nome do arquivo não pode conter separadores de pasta: " + c.digitado)
          << c.digitado;
    }
  }
}

}  // namespace
