// The generate command of the remittance detail over the sample data: the
// proposed name, the folder, the checks before writing, the writer dispatch
// and its outcomes, the recording of the remittance and the marking of its
// titles, each checked in the database and on disk.
#include "remittance/geracao_remessa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "framework/preview.h"
#include "platform/db/query.h"
#include "platform/report/render.h"
#include "platform/ui/driver.h"
#include "platform/ui/person.h"
#include "remittance/arquivo_remessa.h"
#include "remittance/arquivo_remessa_detalhe.h"
#include "remittance/arquivo_remessa_detalhe_arquivo.h"
#include "remittance/nome_arquivo_remessa.h"
#include "remittance/plug_boleto_lotes.h"
#include "remittance/rel_divergencia_homologacao.h"
#include "shared/db_routines.h"
#include "support/sample_module_fixture.h"

namespace {

namespace fs = std::filesystem;
using ui::ModalResult;

// The name rule ------------------------------------------------------------------

struct CasoNome {
  const char* caso;
  // Filled by position, so the initializers must follow the order in which PartesNomeArquivo
  // declares its members.
  PartesNomeArquivo partes;
  // What the placeholders <DIA>, <MES> and <NUMERADOR> are replaced with in this case.
  int dia, mes, numerador;
  const char* esperado;
};

// Placeholders give two characters: day 5 and counter 2 turn R<DIA><NUMERADOR> into R0502, and
// counter 123 is cut to 12. A blank extension falls back to a number after the dot, as in CB.0009,
// where the prefix's own dot is not doubled. An earlier name wins over the templates and loses its
// folder.
TEST(NomeArquivoRemessa, ProposedNames) {
  const CasoNome casos[] = {
      {"extension template, prefix kept",
       {"", "0101", "0101", "CB", "<MES>", "CB", false, true},
       17,
       3,
       1,
       "CB0101.03"},
      {"both templates",
       {"", "0101", "0101", "R<DIA><NUMERADOR>", "REM", "R", true, true},
       5,
       3,
       2,
       "R0502.REM"},
      {"no extension, prefix without dot",
       {"", "0101", "0009", "CB.", "  ", "CB", false, false},
       1,
       1,
       1,
       "CB.0009"},
      {"no extension, no prefix",
       {"", "0101", "0009", "", "", "", false, false},
       1,
       1,
       1,
       "0101.0009"},
      {"prefix, identifier, extension",
       {"", "0015", "0015", "CB", "REM", "CB", false, false},
       1,
       1,
       1,
       "CB0015.REM"},
      {"an extension with blanks is not trimmed",
       {"", "0015", "0015", "CB", " REM ", "CB", false, false},
       1,
       1,
       1,
       "CB0015. REM "},
      {"an earlier name is kept",
       {"/antiga/pasta/VELHO.TXT", "0015", "0015", "XX", "REM", "XX", true, true},
       1,
       1,
       1,
       "VELHO.TXT"},
      {"placeholders in any case, every occurrence",
       {"", "1", "1", "<dia>-<Dia>", "<numerador>", "", true, true},
       9,
       1,
       123,
       "09-09.12"},
  };
  for (const CasoNome& c : casos) {
    // The name rule receives the substitution as a function, so each case can fix its own day,
    // month and counter instead of depending on the clock or the database.
    const std::string nome = NomeArquivoProposto(c.partes, [&](const std::string& modelo) {
      return SubstituiVariaveis(modelo, c.dia, c.mes, c.numerador);
    });
    EXPECT_EQ(nome, c.esperado) << c.caso;
  }
}

// With the third argument true, case is ignored and both X and x become xx. Because the search
// goes on after the inserted text, a replacement containing the searched text still ends. An empty
// search text returns the input unchanged.
TEST(NomeArquivoRemessa, ReplacementIsNeverSearchedAgain) {
  EXPECT_EQ(SubstituiTexto("aXbxc", "x", true, "xx"), "axxbxxc");
  EXPECT_EQ(SubstituiTexto("aXbxc", "x", false, "-"), "aXb-c");
  EXPECT_EQ(SubstituiTexto("abc", "", true, "-"), "abc");
}

// A trailing slash on the folder makes no difference to the path. A folder that does not exist, or
// an empty one, gives an empty path instead of one that could not be written.
TEST(NomeArquivoRemessa, PathOnlyInAnExistingFolder) {
  const fs::path pasta = fs::path(::testing::TempDir()) / "nome_arquivo_pasta";
  fs::create_directories(pasta);
  EXPECT_EQ(MontaCaminhoArquivo(pasta.string(), "A.REM"), (pasta / "A.REM").string());
  EXPECT_EQ(MontaCaminhoArquivo(pasta.string() + "/", "A.REM"), (pasta / "A.REM").string());
  EXPECT_EQ(MontaCaminhoArquivo((pasta / "nao_existe").string(), "A.REM"), "");
  EXPECT_EQ(MontaCaminhoArquivo("", "A.REM"), "");
}

// The command over the sample data ----------------------------------------------------

std::string Conteudo(const fs::path& p) {
  // Binary mode keeps the bytes as written, line ends included. A file that cannot be opened reads
  // as an empty string, the same as an empty file, so a caller that needs to tell them apart must
  // ask fs::exists.
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Remittance 2 of the sample: account 2 (Bradesco, writer named by the bank),
// five instructions of four titles.
class GeracaoRemessa : public testing_support::SampleModuleTest {
 protected:
  void SetUp() override {
    SampleModuleTest::SetUp();
    // Clears the marks in the sample data, so that titulos_marcados starts from zero and counts
    // what the test itself caused.
    roda("UPDATE tarvo_fin.titulo_receber SET tipo_remessa = NULL");
    // The database name in the folder keeps fixtures over different databases apart; leftovers of
    // an earlier run are removed before the folder is made again.
    pasta = fs::path(::testing::TempDir()) / ("geracao_" + database.name());
    fs::remove_all(pasta);
    fs::create_directories(pasta);
    arquivo = pasta / "r2.rem";
    form = std::make_unique<TF_ArquivoRemessa>(nullptr);
    // The global pointer is set before create and show, so that code reaching the form through it
    // finds this instance.
    F_ArquivoRemessa = form.get();
    form->create();
    form->show();
    // Choosing the account comes first because gera looks for remittance 2 among the rows of
    // Main_CDS. The focus then leaves the edit for the grid, as a person's would.
    ASSERT_TRUE(ui::type_into(*form->EDT_ContaCorrente, "0054321"));
    ui::focus(*form->cxGrid1);
  }
  // Takes things down in the reverse order of SetUp: the form goes while the database is still
  // there, and the global pointer is cleared so that it does not outlive the form.
  void TearDown() override {
    form.reset();
    F_ArquivoRemessa = nullptr;
    fs::remove_all(pasta);
    SampleModuleTest::TearDown();
  }

  // The column name is pasted into the SQL, so pass a plain column or expression. A null column
  // comes back as an empty text, which nada_registrado relies on.
  std::string remessa(const std::string& coluna) {
    return valor("SELECT " + coluna + " FROM tarvo_fin.remessa WHERE sequencial_remessa = 2")
        .as_string();
  }
  // DISTINCT is needed because the join gives one row per instruction: the five instructions of
  // the sample would otherwise count as five for four titles.
  long long titulos_marcados() {
    return valor(
               "SELECT count(DISTINCT t.sequencial_titulo_receber) FROM tarvo_fin.titulo_receber t "
               "JOIN tarvo_fin.instrucao_titulo i USING (sequencial_titulo_receber) "
               "WHERE i.sequencial_remessa = 2 AND t.tipo_remessa = 'CM'")
        .as_int();
  }
  // True while the remittance has neither sending date nor file name and none of its titles is
  // marked 'CM'. It reads the database, so it sees what was stored and not what the form shows.
  bool nada_registrado() {
    return remessa("data_envio").empty() && remessa("nome_arquivo").empty() &&
           titulos_marcados() == 0;
  }

  // Opens remittance 2 in the detail and presses its generate button; `depois`
  // sees the detail afterwards. True when the command ended normally.
  bool gera(ui::ScriptedDriver& driver,
            std::function<void(TF_ArquivoRemessaDetalhe&)> depois = nullptr) {
    // Both shorter forms end in the three-argument one below; this one queues no extra dialogs.
    return gera(driver, nullptr, std::move(depois));
  }
  // The same with the person's turns in the dialogs the command opens.
  template <class Dialogo>
  bool gera(ui::ScriptedDriver& driver, std::function<void(Dialogo&)> no_dialogo) {
    // The turn is handed over as a function, not queued here, because the detail's own turn has to
    // be queued before it.
    return gera(
        driver, [&] { driver.then_in_as<Dialogo>(no_dialogo); }, nullptr);
  }
  // The actual run. It queues what the person does in the detail and in the dialogs, then presses
  // the edit button, which opens the detail and plays those turns before returning. That is why
  // terminou, set inside the lambda, can be returned at the end.
  bool gera(ui::ScriptedDriver& driver, const std::function<void()>& dialogos,
            std::function<void(TF_ArquivoRemessaDetalhe&)> depois) {
    EXPECT_TRUE(form->Main_CDS.locate("SEQUENCIAL_REMESSA", 2.0));
    bool terminou = false;
    driver.then_in_as<TF_ArquivoRemessaDetalhe>([&](TF_ArquivoRemessaDetalhe& d) {
      // click returns false when the command was broken off, and that becomes the result of gera.
      terminou = ui::click(*d.b_Enviar);
      if (depois) depois(d);
      // The command may already have closed the detail; it is closed here only if it is still
      // open.
      if (d.visible()) d.close();
    });
    // Queued after the detail's turn, since these dialogs open from inside it.
    if (dialogos) dialogos();
    EXPECT_TRUE(ui::click(*form->B_Altera));
    return terminou;
  }
  // The texts in the order shown. Tests compare the whole list where they can, so an extra message
  // fails them as well as a missing one.
  static std::vector<std::string> textos(const ui::ScriptedDriver& d) {
    std::vector<std::string> t;
    for (const ui::Prompt& p : d.shown()) t.push_back(p.text);
    return t;
  }

  fs::path pasta;
  // The file that tests choose in the save dialog. SetUp does not create it.
  fs::path arquivo;
  std::unique_ptr<TF_ArquivoRemessa> form;
};

TEST_F(GeracaoRemessa, SaveDialogWritesRecordsAndRemembersTheFolder) {
  ui::ScriptedDriver driver;
  driver.then_file(arquivo.string());
  ASSERT_TRUE(gera(driver));
  ASSERT_EQ(driver.files_shown().size(), 1u);
  // The dialog proposes CB0003.REM, but the person picks r2.rem; the checks below expect the
  // chosen path in the database, not the proposed name.
  EXPECT_EQ(driver.files_shown()[0].file_name, "CB0003.REM");
  EXPECT_EQ(textos(driver), std::vector<std::string>{"Processo de Geração do Arquivo concluído!"});
  const std::string conteudo = Conteudo(arquivo);
  // One CNAB400 record is 400 characters, and its line end adds two.
  ASSERT_GE(conteudo.size(), 402u);
  EXPECT_EQ(conteudo.substr(0, 9), "01REMESSA");
  EXPECT_EQ(remessa("nome_arquivo"), arquivo.string());
  EXPECT_EQ(remessa("usuario"), valor("SELECT upper(session_user)").as_string());
  // The workstation's date, without a time.
  EXPECT_EQ(remessa("data_envio"), text::DateTime::now().date().format("dd/mm/yyyy"));
  // The chosen folder is remembered twice, on the account and in the company's parameters. With a
  // folder on the account, the next generation asks for the name in the module's own dialog
  // instead of the save dialog.
  EXPECT_EQ(valor("SELECT diretorio_remessa_conta FROM tarvo_fin.conta_corrente "
                  "WHERE sequencial_conta_corrente = 2")
                .as_string(),
            pasta.string());
  EXPECT_EQ(valor("SELECT diretorio_remessa FROM tarvo_fin.parametros WHERE codigo_empresa = 1")
                .as_string(),
            pasta.string());
  EXPECT_EQ(titulos_marcados(), 4);
}

// Another workstation takes a title out of the remittance after its detail
// opened: the file holds three titles, and only those three are marked.
TEST_F(GeracaoRemessa, TheTitlesMarkedAreThoseTheFileWasWrittenFrom) {
  // The smallest title key of the remittance is read before the detail opens, because the update
  // below removes its link to the remittance.
  const std::string fora =
      valor(
          "SELECT min(sequencial_titulo_receber) FROM tarvo_fin.instrucao_titulo "
          "WHERE sequencial_remessa = 2")
          .as_string();
  ui::ScriptedDriver driver;
  driver.then_file(arquivo.string());
  ASSERT_TRUE(form->Main_CDS.locate("SEQUENCIAL_REMESSA", 2.0));
  bool gerou = false;
  // gera is not used here: the change has to fall after the detail has opened with its rows and
  // before the button is pressed.
  driver.then_in_as<TF_ArquivoRemessaDetalhe>([&](TF_ArquivoRemessaDetalhe& d) {
    roda(
        "UPDATE tarvo_fin.instrucao_titulo SET sequencial_remessa = NULL "
        "WHERE sequencial_remessa = 2 AND sequencial_titulo_receber = " +
        fora);
    gerou = ui::click(*d.b_Enviar);
    if (d.visible()) d.close();
  });
  ASSERT_TRUE(ui::click(*form->B_Altera));
  ASSERT_TRUE(gerou);
  // Marking follows the rows the file was written from. Four would mean that it followed the list
  // loaded when the detail opened.
  EXPECT_EQ(titulos_marcados(), 3);
  EXPECT_EQ(valor("SELECT tipo_remessa FROM tarvo_fin.titulo_receber "
                  "WHERE sequencial_titulo_receber = " +
                  fora)
                .as_string(),
            "");
}

TEST_F(GeracaoRemessa, ReplicationModeIsSwitchedOffAfterMarkingTitles) {
  ui::ScriptedDriver driver;
  driver.then_file(arquivo.string());
  ASSERT_TRUE(gera(driver));
  // The second argument of current_setting makes an unset name give null instead of an error.
  EXPECT_EQ(valor("SELECT current_setting('tarvo.replicacao', true)").as_string(), "N");
  // A failing update does not leave it on either.
  EXPECT_THROW(roda("SELECT tarvo_fin.atualiza_tipo_remessa_titulo(6, 'XYZ')"), std::exception);
  // After the failed call the test excludes 'S' alone and leaves open what other value the setting
  // holds.
  EXPECT_NE(valor("SELECT current_setting('tarvo.replicacao', true)").as_string(), "S");
}

TEST_F(GeracaoRemessa, TheAccountFolderGoesThroughTheNameDialog) {
  roda("UPDATE tarvo_fin.conta_corrente SET diretorio_remessa_conta = '" + pasta.string() +
       "' WHERE sequencial_conta_corrente = 2");
  {  // Cancel: nothing written, recorded or marked.
    ui::ScriptedDriver driver;
    // Cancelling the name dialog is a normal end, so gera returns true although nothing was
    // written. Cancelling the save dialog, in the next test, ends with an alert and false.
    EXPECT_TRUE(
        gera<TF_ArquivoRemessaDetalheArquivo>(driver, [&](TF_ArquivoRemessaDetalheArquivo& d) {
          EXPECT_EQ(d.lblDiretorio->caption(), pasta.string());
          EXPECT_EQ(d.edtArquivo->text(), "CB0003.REM");
          ui::click(*d.B_Cancela);
        }));
    EXPECT_TRUE(nada_registrado());
    EXPECT_FALSE(fs::exists(pasta / "CB0003.REM"));
  }
  {  // OK with another name: written there.
    // A new driver, so the turns and prompts of the cancelled run do not carry over. The first run
    // recorded nothing, which leaves the remittance free to be generated here.
    ui::ScriptedDriver driver;
    EXPECT_TRUE(
        gera<TF_ArquivoRemessaDetalheArquivo>(driver, [&](TF_ArquivoRemessaDetalheArquivo& d) {
          ui::type_into(*d.edtArquivo, "OUTRO.REM");
          ui::click(*d.B_OK);
        }));
    EXPECT_TRUE(fs::exists(pasta / "OUTRO.REM"));
    EXPECT_EQ(remessa("nome_arquivo"), (pasta / "OUTRO.REM").string());
    EXPECT_EQ(titulos_marcados(), 4);
  }
}

TEST_F(GeracaoRemessa, AMissingFolderStopsWithTheAlert) {
  const char* const alerta =
      "Diretório Inválido! Por favor Verifique no Cadastro de Conta Corrente";
  {  // The save dialog cancelled before any file was generated here.
    ui::ScriptedDriver driver;
    // An empty answer stands for Cancel. The account has no folder of its own yet, so without a
    // chosen file there is no folder at all and the alert follows.
    driver.then_file(std::nullopt);
    EXPECT_FALSE(gera(driver));
    EXPECT_EQ(textos(driver), std::vector<std::string>{alerta});
  }
  {  // An account folder that is not on disk: the dialog still shows.
    // Now the account names a folder, so the name dialog opens without looking at the disk. The
    // missing folder is noticed after OK and gives the same alert.
    roda("UPDATE tarvo_fin.conta_corrente SET diretorio_remessa_conta = '" +
         (pasta / "nao_existe").string() + "' WHERE sequencial_conta_corrente = 2");
    ui::ScriptedDriver driver;
    EXPECT_FALSE(gera<TF_ArquivoRemessaDetalheArquivo>(
        driver, [](TF_ArquivoRemessaDetalheArquivo& d) { ui::click(*d.B_OK); }));
    EXPECT_EQ(textos(driver), std::vector<std::string>{alerta});
  }
  // Holds for both blocks: neither way of lacking a folder may leave a date, a name or a mark
  // behind.
  EXPECT_TRUE(nada_registrado());
}

struct CasoDespacho {
  const char* caso;
  const char* gerador;  // the account's writer name
  int item;             // the account's layout item
  bool pasta_existe;    // the chosen file's folder exists
  int cobrebemx;        // the account hands the file to the outside component
  // Null where the text is not compared; the run must still show exactly one message.
  const char* mensagem;
  // Null means that no file may exist there. An empty text means that the old content is gone.
  const char* arquivo_depois;  // what stands under the name afterwards
};

// Five ways for the dispatch to fail, which share three results: false from the command, one
// message, and nothing recorded. They differ in the file. A name that matches no writer, even by
// letter case alone, leaves the old file as it was, and so does the missing component; the refused
// item is turned down once the old content is already lost.
TEST_F(GeracaoRemessa, DispatchOutcomes) {
  const CasoDespacho casos[] = {
      {"wrong letter case", "EX_GERA_REMESSA_COBRANCA_BRADESCO", 2, true, 0,
       "Não foi possível gerar o arquivo de remessa!", "antigo"},
      {"unknown name", "ex_gera_remessa_cobranca_inexistente", 2, true, 0,
       "Não foi possível gerar o arquivo de remessa!", "antigo"},
      {"refused item", "ex_gera_remessa_cobranca_bradesco", 0, true, 0, nullptr, ""},
      {"writer failure", "ex_gera_remessa_cobranca_bradesco", 2, false, 0, nullptr, nullptr},
      {"outside component missing", "ex_gera_remessa_cobranca_bradesco", 2, true, 1,
       "Não foi possível gerar o arquivo de remessa!", "antigo"},
  };
  for (const CasoDespacho& c : casos) {
    // Sets the three account columns anew for each case, so that no case depends on the one before
    // it.
    roda(std::string("UPDATE tarvo_fin.conta_corrente SET remessa_cobranca_eletronica = '") +
         c.gerador + "', layout_remessa = " + std::to_string(c.item) + ", utiliza_cobrebemx = " +
         std::to_string(c.cobrebemx) + " WHERE sequencial_conta_corrente = 2");
    // The writer failure is provoked by a path whose folder does not exist.
    const fs::path destino = c.pasta_existe ? arquivo : pasta / "nao_existe" / "r2.rem";
    // The temporary stream is closed at the end of this statement, so the old content is on disk
    // before the command runs.
    if (c.pasta_existe) std::ofstream(arquivo, std::ios::binary) << "antigo";
    ui::ScriptedDriver driver;
    driver.then_file(destino.string());
    EXPECT_FALSE(gera(driver)) << c.caso;
    const auto shown = textos(driver);
    ASSERT_EQ(shown.size(), 1u) << c.caso;
    if (c.mensagem) {
      EXPECT_EQ(shown[0], c.mensagem) << c.caso;
    }
    if (c.arquivo_depois) {
      EXPECT_EQ(Conteudo(destino), c.arquivo_depois) << c.caso;
    } else {
      EXPECT_FALSE(fs::exists(destino)) << c.caso;
    }
    EXPECT_TRUE(nada_registrado()) << c.caso;
  }
}

TEST_F(GeracaoRemessa, EachBankReadsItsOwnStatementAndNoOtherKeepsRows) {
  // A detail of its own, hiding the fixture's list form of the same name: the statement choice is
  // tested directly, without pressing a button.
  TF_ArquivoRemessaDetalhe form(nullptr);
  const struct {
    double banco;
    int item;
    const char* gerador;
    // A pointer to the member query expected to be chosen, so the table can name queries of a form
    // built elsewhere and the test can compare addresses.
    db::Query TF_ArquivoRemessaDetalhe::*escolhida;
  } casos[] = {
      {341, 0, "ex_gera_remessa_cobranca_itau", &TF_ArquivoRemessaDetalhe::Q_ArquivoItau},
      {341, 1, "ex_gera_remessa_cobranca_itau", &TF_ArquivoRemessaDetalhe::qryRemessaCNAB400},
      // Another writer named for an Itaú or Real account reads the statement it needs.
      {341, 0, "ex_gera_remessa_cobranca_cnab240", &TF_ArquivoRemessaDetalhe::qryRemessaCNAB400},
      {341, 0, "ex_gera_remessa_cobranca_sicoob", &TF_ArquivoRemessaDetalhe::qryRemessaCNAB400},
      {356, 1, "ex_gera_remessa_cobranca_real", &TF_ArquivoRemessaDetalhe::Q_ArquivoReal},
      {356, 1, "ex_gera_remessa_cobranca_bradesco", &TF_ArquivoRemessaDetalhe::qryRemessaCNAB400},
      {237, 0, "ex_gera_remessa_cobranca_itau", &TF_ArquivoRemessaDetalhe::qryRemessaCNAB400},
  };
  for (const auto& c : casos) {
    // Rows of an earlier remittance in every statement.
    for (db::Query* q : {&form.qryRemessaCNAB400, &form.Q_ArquivoItau, &form.Q_ArquivoReal}) {
      // Closed first, so that the parameters are set on an inactive query and the reopening reads
      // remittance 1.
      q->close();
      q->param("SEQUENCIAL_REMESSA") = 1.0;
      // Of the three statements, this one alone also takes the bank as a parameter.
      if (q == &form.qryRemessaCNAB400) q->param("CODIGO_BANCO") = 237.0;
      q->open();
    }
    form.rgLayout->set_item_index(c.item);
    // The choice depends on bank, layout item and writer together: bank 341 reads Q_ArquivoItau
    // with item 0 and the Itaú writer, but qryRemessaCNAB400 with item 1 or with another writer.
    db::Query& linhas = AbreLinhasDaRemessa(form, c.banco, 2.0, c.gerador);
    EXPECT_EQ(&linhas, &(form.*c.escolhida)) << c.banco << "/" << c.item;
    // The two statements not chosen must be closed, otherwise the rows of remittance 1 opened
    // above could be read as if they belonged to remittance 2.
    for (db::Query* q : {&form.qryRemessaCNAB400, &form.Q_ArquivoItau, &form.Q_ArquivoReal})
      EXPECT_EQ(q->active(), q == &linhas) << c.banco << "/" << c.item;
    // Q_Remessa receives the chosen SQL but stays closed, so opening it is left to whoever needs
    // it.
    EXPECT_EQ(form.Q_Remessa.sql, linhas.sql);
    EXPECT_FALSE(form.Q_Remessa.active());
  }
}

TEST_F(GeracaoRemessa, PreChecksAlertAndMarkTheInstructions) {
  {  // Instruction type 9 has no Bradesco translation.
    roda(
        "DELETE FROM tarvo_fin.instrucao_banco WHERE codigo_banco = 237 AND "
        "codigo_instrucao_cobranca = 9");
    ui::ScriptedDriver driver;
    EXPECT_FALSE(gera(driver, [](TF_ArquivoRemessaDetalhe& d) {
      db::ClientDataSet& it = d.CDS_InstrucaoTitulo;
      // Compares in both directions: instruction 11 must carry the warning and the other rows must
      // not.
      for (it.first(); !it.eof(); it.next())
        EXPECT_EQ(it.field("SITUACAO").as_string() == "Advertência",
                  it.field("SEQUENCIAL_INSTRUCAO_RECEBER").as_int() == 11);
      // The grid paints the blocked row red; the current row is white on blue.
      ui::Grid& g = *d.cxGrid1DBTableView1;
      const int chave = g.column_of("SEQUENCIAL_INSTRUCAO_RECEBER");
      // The current row is painted white on blue whatever its state, which would hide the red. It
      // is therefore moved off instruction 11: to row 1 if that instruction is in row 0, otherwise
      // to row 0.
      g.set_current_row(g.cell(0, chave) == "11" ? 1 : 0);
      for (int r = 0; r < g.row_count(); ++r) {
        const auto estilo = g.cell_style(r, 1);
        // The current row is tested first, as its colour takes precedence: white, then red for the
        // blocked instruction, black for the rest.
        const std::uint32_t esperada = r == g.current_row()       ? 0xFFFFFF
                                       : g.cell(r, chave) == "11" ? 0xFF0000
                                                                  : 0x000000;
        EXPECT_EQ(estilo.text, esperada) << r;
      }
    }));
    // The description is read from the sample data, so the expected message does not depend on its
    // wording.
    const std::string descricao = valor(
                                      "SELECT descricao FROM tarvo_fin.instrucao_cobranca WHERE "
                                      "codigo_instrucao_cobranca = 9")
                                      .as_string();
    EXPECT_EQ(textos(driver),
              std::vector<std::string>{
                  "Atenção Existem Instruções de De/Para não parametrizadas no Cadastro de "
                  "Instrução de Cobrança para o Banco 237. Por favor verifique!\r9-" +
                  descricao});
    EXPECT_EQ(driver.shown()[0].caption, ".:: Advertência ::.");
    // Puts the translation back, so that the next block can fail through the species check alone.
    roda(
        "INSERT INTO tarvo_fin.instrucao_banco (codigo_banco, codigo_instrucao_cobranca, "
        "codigo_instrucao) VALUES (237, 9, 9)");
  }
  {  // Title 8's species has no homologation record for account 2.
    // With homologacao 0 the title needs a record for its account and species; instruction 9 is
    // the row expected to be flagged for it.
    roda("UPDATE tarvo_fin.titulo_receber SET homologacao = 0 WHERE sequencial_titulo_receber = 8");
    ui::ScriptedDriver driver;
    EXPECT_FALSE(gera(driver, [](TF_ArquivoRemessaDetalhe& d) {
      db::ClientDataSet& it = d.CDS_InstrucaoTitulo;
      for (it.first(); !it.eof(); it.next())
        EXPECT_EQ(it.field("SITUACAO").as_string() == "Advertência",
                  it.field("SEQUENCIAL_INSTRUCAO_RECEBER").as_int() == 9);
    }));
    const std::string especie =
        valor("SELECT descricao FROM tarvo_fin.especie_cobranca WHERE id_especie_cobranca = 2")
            .as_string();
    EXPECT_EQ(textos(driver),
              std::vector<std::string>{
                  "Não foi possível Gerar a Remessa porque ela contém títulos da Espécie de "
                  "Cobrança \r2 - " +
                  especie +
                  ",\rnão homologada para esta Conta Corrente! Por favor, exclua os títulos "
                  "destacados em vermelho ou verifique\ros Parametros de Cobrança!"});
  }
  {  // A homologation record for account 2 and that species lets the title through.
    roda(
        "INSERT INTO tarvo_fin.homologacao_boleto (sequencial_conta_corrente, "
        "id_especie_cobranca) VALUES (2, 2)");
    ui::ScriptedDriver driver;
    driver.then_file(std::nullopt);  // the save dialog is cancelled: nothing is recorded
    // The result of gera is ignored, since the cancelled save dialog makes it fail anyway. What
    // counts is that the species check returns false and that its message is absent.
    gera(driver,
         [](TF_ArquivoRemessaDetalhe& d) { EXPECT_FALSE(VerificaEspeciesNaoHomologadas(d)); });
    for (const std::string& t : textos(driver))
      EXPECT_EQ(t.find("não homologada"), std::string::npos) << t;
  }
  // Covers the three blocks together: two stopped by a check and one by the cancelled dialog.
  EXPECT_TRUE(nada_registrado());
}

// The web-service road ------------------------------------------------------------

// Account 2 served by the web service; remittance 2 holds entries (type 1) only.
class RemessaWebService : public GeracaoRemessa {
 protected:
  void SetUp() override {
    GeracaoRemessa::SetUp();
    // Each test installs the batch it needs; none stands for a module without the service.
    instalado_ = PlugBoletoLotes::GeraRemessaLotePlugBoleto;
    // The batch function is shared by the whole program, so its value is saved in SetUp and
    // restored in TearDown; otherwise one test's lambda, with its references to local variables,
    // would outlive the test.
    PlugBoletoLotes::GeraRemessaLotePlugBoleto = nullptr;
    // Takes the other instruction types out of the remittance, leaving those of code 1.
    roda(
        "UPDATE tarvo_fin.instrucao_titulo SET sequencial_remessa = NULL "
        "WHERE sequencial_remessa = 2 AND codigo_instrucao_cobranca <> 1");
    // Gives predictable ids: title 6 becomes PB6.
    roda(
        "UPDATE tarvo_fin.titulo_receber SET id_integracao_plugboleto = 'PB' || "
        "sequencial_titulo_receber");
  }
  void TearDown() override {
    PlugBoletoLotes::GeraRemessaLotePlugBoleto = instalado_;
    GeracaoRemessa::TearDown();
  }
  decltype(PlugBoletoLotes::GeraRemessaLotePlugBoleto) instalado_;
  // Like titulos_marcados, but for a given mark, since the web-service accounts use 'PA' or 'PM'
  // instead of 'CM'.
  long long titulos_do_tipo(const std::string& tipo) {
    return valor(
               "SELECT count(DISTINCT t.sequencial_titulo_receber) FROM tarvo_fin.titulo_receber "
               "t JOIN tarvo_fin.instrucao_titulo i USING (sequencial_titulo_receber) WHERE "
               "i.sequencial_remessa = 2 AND t.tipo_remessa = '" +
               tipo + "'")
        .as_int();
  }
};

TEST_F(RemessaWebService, AnAutomaticAccountSendsTheBatchAndMarksTheTitles) {
  roda(
      "UPDATE tarvo_fin.conta_corrente SET tipo_remessa = 'PA' WHERE sequencial_conta_corrente = "
      "2");
  std::vector<std::string> chamadas;
  // Records the call instead of posting it. The ids go last because they span several lines, so
  // the fixed part can be compared as a prefix.
  PlugBoletoLotes::GeraRemessaLotePlugBoleto = [&](const std::string&, const std::string& ids,
                                                   long long remessa, long long empresa,
                                                   bool automatico, const std::string& texto) {
    chamadas.push_back(std::to_string(remessa) + "/" + std::to_string(empresa) + "/" +
                       (automatico ? "A" : "M") + "/" + texto + "/" + ids);
  };
  ui::ScriptedDriver driver;  // a file dialog would find no answer
  ASSERT_TRUE(gera(
      driver, [](TF_ArquivoRemessaDetalhe& d) { EXPECT_FALSE(d.LBL_AvisoRemessa->visible()); }));
  ASSERT_EQ(chamadas.size(), 1u);
  // One id per line, each title once, in no particular order.
  const std::string prefixo = "2/1/A//";
  // Remittance 2, company 1, automatic, and an empty text between the last two slashes.
  ASSERT_EQ(chamadas[0].rfind(prefixo, 0), 0u);
  std::vector<std::string> ids;
  std::istringstream linhas(chamadas[0].substr(prefixo.size()));
  // getline splits at the line feed and leaves the carriage return, so the expected ids end in \r.
  for (std::string l; std::getline(linhas, l);) ids.push_back(l);
  // Sorted because the batch promises no order.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::string>{"PB6\r", "PB7\r", "PB8\r", "PB9\r"}));
  EXPECT_TRUE(driver.files_shown().empty());
  EXPECT_EQ(titulos_do_tipo("PA"), 4);
  // No rows may remain under key 7 in this table once the command is over.
  EXPECT_EQ(valor("SELECT count(*) FROM tarvo.clausula_in WHERE chave = 7").as_int(), 0);
}

// Only one session sends a remittance: while another holds its sending, or
// once it is sent, or when another session took every instruction out, the
// batch is never posted.
TEST_F(RemessaWebService, ASendingIsClaimedByOneSessionAndNeedsInstructions) {
  roda(
      "UPDATE tarvo_fin.conta_corrente SET tipo_remessa = 'PA' WHERE sequencial_conta_corrente = "
      "2");
  // Counts the batches. It stays at 0 through the three blocks, each of which stops the sending
  // for another reason.
  int lotes = 0;
  PlugBoletoLotes::GeraRemessaLotePlugBoleto = [&](const std::string&, const std::string&,
                                                   long long, long long, bool,
                                                   const std::string&) { ++lotes; };
  {  // another workstation is sending it
    // A separate connection is essential: PostgreSQL advisory locks belong to a session, and the
    // same session could take its own lock again without being refused.
    db::Connection outra;
    database.connect(outra);
    testing_support::enable_role(outra);
    // The pair of numbers is the claim on remittance 2, the second being the remittance's key. The
    // lock lasts until the session ends, so destroying the connection at the end of the block
    // releases it.
    outra.run_plain("SELECT pg_advisory_lock(7575, 2)");
    ui::ScriptedDriver driver;
    EXPECT_FALSE(gera(driver));
    EXPECT_EQ(textos(driver),
              std::vector<std::string>{"A remessa já está sendo enviada por outra estação."});
    EXPECT_EQ(lotes, 0);
  }  // its session ended: the claim is free again
  {  // sent meanwhile by another workstation
    roda("UPDATE tarvo_fin.remessa SET data_envio = localtimestamp WHERE sequencial_remessa = 2");
    ui::ScriptedDriver driver;
    EXPECT_FALSE(gera(driver));
    EXPECT_EQ(textos(driver), std::vector<std::string>{"A remessa já foi enviada."});
    EXPECT_EQ(lotes, 0);
    // Makes the remittance unsent again, so that the next block is stopped by its lack of
    // instructions and not by the date.
    roda("UPDATE tarvo_fin.remessa SET data_envio = NULL WHERE sequencial_remessa = 2");
  }
  {  // every instruction taken out by another workstation
    roda(
        "UPDATE tarvo_fin.instrucao_titulo SET sequencial_remessa = NULL "
        "WHERE sequencial_remessa = 2");
    ui::ScriptedDriver driver;
    EXPECT_FALSE(gera(driver));
    EXPECT_EQ(textos(driver),
              std::vector<std::string>{"A remessa não tem instruções para enviar."});
    EXPECT_EQ(lotes, 0);
  }
  EXPECT_EQ(titulos_do_tipo("PA"), 0);
}

TEST_F(RemessaWebService, WithoutTheServiceOrTheOccurrenceNothingChanges) {
  roda(
      "UPDATE tarvo_fin.conta_corrente SET tipo_remessa = 'PM' WHERE sequencial_conta_corrente = "
      "2");
  {
    // SetUp left the batch function empty, which the command reports as a service that is not
    // available.
    ui::ScriptedDriver driver;
    EXPECT_FALSE(gera(driver));
    EXPECT_EQ(textos(driver), std::vector<std::string>{
                                  "O envio ao PlugBoleto não está disponível nesta instalação."});
  }
  {
    // Code 1 is the one type left in the remittance. The service is still absent, yet the message
    // is about the instruction type, so that check comes before the one for the service.
    roda(
        "UPDATE tarvo_fin.instrucao_cobranca SET ocorrencia_plugboleto = NULL "
        "WHERE codigo_instrucao_cobranca = 1");
    ui::ScriptedDriver driver;
    EXPECT_FALSE(gera(driver));
    EXPECT_EQ(textos(driver),
              std::vector<std::string>{"Esse Tipo de Instrução não esta Cadastrada! Verifique"});
  }
  EXPECT_EQ(titulos_do_tipo("PM"), 0);
  EXPECT_TRUE(nada_registrado());
}

// The homologation check ----------------------------------------------------------

// Both pairs of remittance 2 (account 2 with species 1 and 2) have a
// homologation record, still in homologation.
class HomologacaoRemessa : public GeracaoRemessa {
 protected:
  // The records are inserted without a homologado value; the sample then treats them as still in
  // homologation, where keys are stored and not compared.
  void SetUp() override {
    GeracaoRemessa::SetUp();
    roda(
        "INSERT INTO tarvo_fin.homologacao_boleto (sequencial_conta_corrente, "
        "id_especie_cobranca) VALUES (2, 1), (2, 2)");
  }
  // The first generation stores the keys; the remittance is then made unsent again.
  void guarda_chaves() {
    ui::ScriptedDriver driver;
    driver.then_file(arquivo.string());
    // A failed ASSERT leaves this helper alone; the calling test goes on.
    ASSERT_TRUE(gera(driver));
    // Undoes what the generation recorded and marked, but keeps the stored keys, so
    // nada_registrado can be used again afterwards.
    roda(
        "UPDATE tarvo_fin.remessa SET data_envio = NULL, nome_arquivo = NULL "
        "WHERE sequencial_remessa = 2");
    roda("UPDATE tarvo_fin.titulo_receber SET tipo_remessa = NULL");
    // Searches again, as the rows were changed in the database behind the list's back.
    ui::click(*form->B_Localiza);
  }
  // A generation after the pairs were homologated: confirms the name in the
  // account's folder and keeps the divergence report's document.
  bool gera_homologada(ui::ScriptedDriver& driver, report::Document& doc) {
    // guarda_chaves has to run first: its save dialog leaves the folder on the account, which is
    // why the name dialog is answered here and not a file dialog.
    return gera(
        driver,
        [&] {
          driver.then_in_as<TF_ArquivoRemessaDetalheArquivo>(
              [](TF_ArquivoRemessaDetalheArquivo& d) { ui::click(*d.B_OK); });
          driver.then_in_as<TCF_Preview7>([&](TCF_Preview7& p) {
            // Copied while the preview is open, because the test examines the document after the
            // preview has been closed.
            doc = p.ppViewer1.document();
            ui::click(*p.B_Sair);
          });
        },
        nullptr);
  }
  std::vector<std::string> divergencias() {
    db::Query q(connection());
    // One text per divergence, such as "2/1 Prefixo Remessa: CB -> XY" for account 2 and species
    // 1. The order is by that text, so the expected lists do not depend on the order of insertion.
    q.sql = {"SELECT sequencial_conta_corrente || '/' || id_especie_cobranca || ' ' ||",
             "       campo_alterado || ': ' || valor_antigo || ' -> ' || valor_novo",
             "  FROM tarvo_fin.divergencia_homologacao_boleto ORDER BY 1"};
    q.open();
    std::vector<std::string> d;
    for (; !q.eof(); q.next()) d.push_back(q.field(0).as_string());
    return d;
  }
  std::vector<std::string> chave_guardada(int especie) {
    // The stored key is not plain text: it goes through EmbaralhaTexto with "D" and is then split
    // at each "|". A value that itself holds "|" therefore counts as two.
    return QuebraTexto(
        EmbaralhaTexto("D",
                       valor("SELECT chave_remessa_retorno FROM "
                             "tarvo_fin.homologacao_boleto WHERE id_especie_cobranca = " +
                             std::to_string(especie))
                           .as_string(),
                       ""),
        "|");
  }
};

TEST_F(HomologacaoRemessa, InHomologationTheKeyIsStoredWithItsHistory) {
  // A value holding "|" is kept as it is: it shifts the later positions.
  roda(
      "UPDATE tarvo_fin.conta_corrente SET nome_beneficiario = 'A|B' "
      "WHERE sequencial_conta_corrente = 2");
  ui::ScriptedDriver driver;
  driver.then_file(arquivo.string());
  ASSERT_TRUE(gera(driver));
  const auto shown = textos(driver);
  // At least two homologation alerts and the closing message. The loop leaves out the last text,
  // which is checked on its own.
  ASSERT_GE(shown.size(), 3u);
  for (std::size_t i = 0; i + 1 < shown.size(); ++i)
    EXPECT_EQ(shown[i], "ATENÇÃO! Conta Corrente em Homologação!");
  EXPECT_EQ(shown.back(), "Processo de Geração do Arquivo concluído!");
  // Both records must read 0 for homologado and 1 for the key's version. As the two halves are
  // equal, the order in which string_agg joins them does not matter.
  EXPECT_EQ(valor("SELECT string_agg(homologado || '/' || versao_chave_remessa_ret || '/' || "
                  "usuario_chave_remessa_ret, ',') FROM tarvo_fin.homologacao_boleto")
                .as_string(),
            "0/1/" + ObtemUsuarioBanco() + ",0/1/" + ObtemUsuarioBanco());
  for (int especie : {1, 2}) {
    const auto chave = chave_guardada(especie);
    // One more than the usual 76, because 'A|B' splits into positions 58 and 59 and pushes the
    // later values along; the prefix thus moves from 63 to 64.
    ASSERT_EQ(chave.size(), 77u);
    EXPECT_EQ(chave[58], "A");
    EXPECT_EQ(chave[59], "B");
    EXPECT_EQ(chave[64], "CB");  // the prefix, one position later
  }
  // The history gets one row for each alert shown, hence the count without the closing message.
  EXPECT_EQ(valor("SELECT count(*) FROM tarvo_fin.historico_homologacao WHERE tipo = 'R' AND "
                  "sequencial_remessa = 2 AND sequencial_conta_corrente = 2")
                .as_int(),
            static_cast<long long>(shown.size() - 1));
}

TEST_F(HomologacaoRemessa, AChangedHomologatedValueStopsWithTheReport) {
  guarda_chaves();
  // Set after the keys were stored: from now on the current settings are compared with the stored
  // key, and the change of prefix from CB to XY below becomes a divergence.
  roda("UPDATE tarvo_fin.homologacao_boleto SET homologado = 1");
  roda(
      "UPDATE tarvo_fin.conta_corrente SET prefixo_remessa = 'XY' "
      "WHERE sequencial_conta_corrente = 2");
  ui::ScriptedDriver driver;
  report::Document doc;
  EXPECT_FALSE(gera_homologada(driver, doc));
  EXPECT_EQ(textos(driver), std::vector<std::string>{"Chave inválida! Não é possível gerar a "
                                                     "remessa porque a parametrização homologada "
                                                     "foi alterada!"});
  // Species 1 comes again after a title of species 2: its pair is examined twice.
  EXPECT_EQ(divergencias(), (std::vector<std::string>{"2/1 Prefixo Remessa: CB -> XY",
                                                      "2/1 Prefixo Remessa: CB -> XY",
                                                      "2/2 Prefixo Remessa: CB -> XY"}));
  // Works as a check because guarda_chaves had made the remittance unsent and its titles unmarked.
  EXPECT_TRUE(nada_registrado());
  ASSERT_EQ(doc.page_count(), 1);
  EXPECT_EQ(doc.title, "Divergências Homologação Remessa/Retorno");
  for (const char* t : {"Divergências Homologação Remessa/Retorno", "Campo Alterado",
                        "Valor Antigo", "Valor Novo", "Prefixo Remessa", "CB", "XY", "Usuário:"})
    EXPECT_TRUE(doc.pages[0].shows(t)) << t;
  const std::string pdf = ::testing::TempDir() + "divergencias_" + database.name() + ".pdf";
  report::render_pdf(doc, pdf);
  // A PDF begins with this signature, so the check shows that the renderer produced one without
  // comparing its content.
  EXPECT_EQ(Conteudo(pdf).substr(0, 4), "%PDF");
  fs::remove(pdf);
}

TEST_F(HomologacaoRemessa, AKeyOfAnotherLengthIsOneDivergence) {
  guarda_chaves();
  // Species 2 stays in homologation, so its alerts appear as well; the message is therefore
  // searched for below instead of comparing the whole list.
  roda("UPDATE tarvo_fin.homologacao_boleto SET homologado = 1 WHERE id_especie_cobranca = 1");
  // Turning this option on adds a value to the key, which goes from 76 to 77 entries.
  roda(
      "UPDATE tarvo_fin.conta_corrente SET valor_liquidar_retorno = 1 "
      "WHERE sequencial_conta_corrente = 2");
  ui::ScriptedDriver driver;
  report::Document doc;
  EXPECT_FALSE(gera_homologada(driver, doc));
  const std::string contagem =
      "2/1 ALTERAÇÃO NA QUANTIDADE DE REGISTRO QUE COMPÕEM A CHAVE: 76 -> 77";
  // With different lengths the positions no longer correspond, so the count is reported instead of
  // the single values. The line comes twice because the pair is examined twice.
  EXPECT_EQ(divergencias(), (std::vector<std::string>{contagem, contagem}));
  const auto shown = textos(driver);
  EXPECT_NE(std::find(shown.begin(), shown.end(),
                      "Houve Alteração na quantidade de registro que compõem a chave de "
                      "homologação!"),
            shown.end());
}

TEST_F(HomologacaoRemessa, DivergencesOfOtherPairsAreNeitherReadNorWiped) {
  // Another workstation's check of account 1 left its divergence.
  roda(
      "INSERT INTO tarvo_fin.divergencia_homologacao_boleto (sequencial_conta_corrente, "
      "id_especie_cobranca, sequencial_titulo_receber, campo_alterado, valor_antigo, valor_novo) "
      "VALUES (1, 1, 1, 'Carteira', '09', '06')");
  ui::ScriptedDriver driver;
  driver.then_file(arquivo.string());
  // The leftover divergence belongs to account 1, so it must not stop the generation for account
  // 2. The next line shows that it is not deleted either.
  EXPECT_TRUE(gera(driver));
  EXPECT_EQ(divergencias(), std::vector<std::string>{"1/1 Carteira: 09 -> 06"});
  EXPECT_FALSE(remessa("data_envio").empty());
}

TEST_F(HomologacaoRemessa, TheWalkEndsAtThePairWithoutARecord) {
  roda("DELETE FROM tarvo_fin.homologacao_boleto");
  roda(
      "INSERT INTO tarvo_fin.homologacao_boleto (sequencial_conta_corrente, id_especie_cobranca) "
      "VALUES (2, 2)");
  // The first rows of the remittance are of species 1, which has no record now.
  ASSERT_EQ(valor("SELECT min(t.id_especie_cobranca) FROM tarvo_fin.titulo_receber t JOIN "
                  "tarvo_fin.instrucao_titulo i USING (sequencial_titulo_receber) WHERE "
                  "i.sequencial_remessa = 2")
                .as_int(),
            1);
  ui::ScriptedDriver driver;
  driver.then_file(arquivo.string());
  EXPECT_TRUE(gera(driver));
  // No homologation alert: the walk met species 1 first, found no record and ended there, without
  // stopping the generation.
  EXPECT_EQ(textos(driver), std::vector<std::string>{"Processo de Geração do Arquivo concluído!"});
  // Species 2 does have a record, and its empty key proves that the walk never reached it.
  EXPECT_TRUE(valor("SELECT chave_remessa_retorno FROM tarvo_fin.homologacao_boleto").is_null());
}

TEST_F(HomologacaoRemessa, TheReportWithoutDivergencesHasItsHeaderOnly) {
  ui::ScriptedDriver driver;
  report::Document doc;
  // Queued before printing, since the preview opens inside the call below and is closed by this
  // turn.
  driver.then_in_as<TCF_Preview7>([&](TCF_Preview7& p) {
    doc = p.ppViewer1.document();
    ui::click(*p.B_Sair);
  });
  TF_Rel_DivergenciaHomologacaoRemessa relatorio(nullptr, "2:1");
  relatorio.Pr_ImprimeDivergenciaHomologacao();
  // An empty result still gives one page with the column titles, and the absence of a field name
  // shows that no detail line was printed.
  ASSERT_EQ(doc.page_count(), 1);
  EXPECT_TRUE(doc.pages[0].shows("Campo Alterado"));
  EXPECT_FALSE(doc.pages[0].shows("Prefixo Remessa"));
}

}  // namespace
