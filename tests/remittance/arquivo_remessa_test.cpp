// The remittance list played by a person over host rows: choosing the account,
// numbering and identifiers of new remittances, the delete check, the cleanup
// of the day's empty remittances, and the entry point with its clock check.
#include "remittance/arquivo_remessa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "face/lista_remessa.h"
#include "framework/lookup_form_kv.h"
#include "framework/preview.h"
#include "platform/db/query.h"
#include "platform/report/render.h"
#include "platform/ui/driver.h"
#include "platform/ui/person.h"
#include "remittance/arquivo_remessa_detalhe.h"
#include "remittance/arquivo_remessa_detalhe_adiciona.h"
#include "remittance/arquivo_remessa_sql.h"
#include "remittance/relacao_falhas.h"
#include "remittance/remessa_provider.h"
#include "shared/db_routines.h"
#include "support/module_fixture.h"
#include "support/sql_script.h"
#include "support/test_db.h"

namespace {

using ui::ModalResult;

// Runs the statements singly and in script order, so a later one can build on rows an earlier one
// wrote.
void roda(db::Connection& c, std::string_view script) {
  for (const std::string& s : testing_support::split_script(script)) c.run_plain(s);
}

// Company 5 with accounts of several banks; account 51 has two older
// remittances (latest by date 41, an older one 57, the highest); 52 and 53
// share a number.
const char* const kFixture = R"sql(
INSERT INTO tarvo_fis.empresa (codigo_empresa, razao_social) VALUES (5, 'EMPRESA CINCO');
INSERT INTO tarvo_fin.parametros (codigo_empresa, banco_padrao) VALUES (5, NULL);
INSERT INTO tarvo_fin.banco (codigo_banco, nome, remessa_cobranca_eletronica) VALUES
  (237, 'BRADESCO', 'ex_gera_remessa_cobranca_bradesco');
INSERT INTO tarvo_fin.banco (codigo_banco, nome) VALUES
  (748, 'SICREDI'), (341, 'ITAU'), (348, 'B348'), (623, 'B623'),
  (707, 'DAYCOVAL'), (329, 'B329');
INSERT INTO tarvo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, nome) VALUES
  (1, 237, '0001', 'CENTRO'), (2, 748, '0002', 'SUL'), (3, 341, '0003', 'NORTE'),
  (4, 348, '0004', 'A4'), (5, 623, '0005', 'A5'), (6, 707, '0006', 'A6'), (7, 329, '0007', 'A7');
INSERT INTO tarvo_fin.conta_corrente
  (sequencial_conta_corrente, sequencial_agencia, codigo_empresa, numero_conta, nome, tipo_remessa,
   numeracao_remessa_anual) VALUES
  (50, 1, 5, '500', 'CONTA NOVA', 'CM', 0),
  (51, 1, 5, '510', 'CONTA COM REMESSAS', 'CM', 0),
  (52, 1, 5, '520', 'DUPLICADA A', 'CM', 0),
  (53, 2, 5, '520', 'DUPLICADA B', 'CM', 0),
  (60, 2, 5, '600', 'SICREDI', 'CM', 0),
  (61, 2, 5, '610', 'SICREDI ANUAL', 'CM', 1),
  (62, 3, 5, '620', 'ITAU', 'CM', 0),
  (63, 4, 5, '630', 'B348', 'CM', 0),
  (64, 5, 5, '640', 'B623', 'CM', 0),
  (65, 6, 5, '650', 'DAYCOVAL', 'CM', 0),
  (66, 7, 5, '660', 'B329 ANUAL', 'CM', 1);
INSERT INTO tarvo_fin.remessa
  (sequencial_remessa, numero_remessa, codigo_banco, codigo_empresa, data, sequencial_conta_corrente)
VALUES
  (9001, 57, 237, 5, '2025-03-01 10:00:00', 51),
  (9002, 41, 237, 5, '2025-04-01 10:00:00', 51),
  (9010, 7, 748, 5, '2025-12-05 08:00:00', 60),
  (9011, 7, 748, 5, '2025-12-05 08:00:00', 61),
  (9012, 7, 341, 5, '2025-10-15 08:00:00', 62),
  (9013, 7, 348, 5, '2025-10-15 08:00:00', 63),
  (9014, 7, 623, 5, '2025-10-15 08:00:00', 64),
  (9015, 7, 707, 5, '2025-10-15 08:00:00', 65),
  (9016, 7, 329, 5, '2025-10-15 08:00:00', 66);
INSERT INTO tarvo_fin.cliente (codigo_cliente, razao_social) VALUES (1, 'CLIENTE');
INSERT INTO tarvo_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao) VALUES (1, 'REMESSA');
INSERT INTO tarvo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie) VALUES (1, 'DM');
INSERT INTO tarvo_fin.titulo_receber
  (sequencial_titulo_receber, codigo_empresa, codigo_cliente, numero_titulo,
   sequencial_especie_titulo, data_emissao, data_vencimento, valor)
VALUES (1, 5, 1, 'T1', 1, '2025-01-01', '2025-02-01', 10);
)sql";

// Gives each test a session of company 5, the kFixture rows and a list form already shown. The
// helpers act through the controls as a person would, while outra_sessao and valor go to the
// database directly, so results are checked against stored rows and not just against what the form
// shows.
class ListaRemessa : public testing_support::ModuleTest {
 protected:
  // The rows are loaded before the form is created, so whatever it reads while opening is there.
  // F_ArquivoRemessa is set by hand before create() because these tests build the form themselves
  // instead of going through the entry point.
  void SetUp() override {
    ModuleTest::SetUp();
    connect("5");
    roda(connection(), kFixture);
    form = std::make_unique<TF_ArquivoRemessa>(nullptr);
    F_ArquivoRemessa = form.get();
    form->create();
    form->show();
  }
  // The form is destroyed first, while the connection and database that the base class set up
  // still exist.
  void TearDown() override {
    form.reset();
    ModuleTest::TearDown();
  }

  // Types the account number and leaves the edit, as a person does.
  void escolhe_conta(const std::string& numero) {
    ASSERT_TRUE(ui::type_into(*form->EDT_ContaCorrente, numero));
    // Leaving the edit is what resolves the account, so warnings and lookups come up inside this
    // call. A test that expects one must have its driver and answers ready before calling the
    // helper.
    ui::focus(*form->cxGrid1);
  }

  // A new remittance through the New command, saved in the detail form.
  void nova_remessa(ui::ScriptedDriver& driver) {
    // The step is queued before the click because the detail form is played while the click on New
    // is still running; by the time click returns, the form has been saved.
    driver.then_in_as<TF_ArquivoRemessaDetalhe>(
        [](TF_ArquivoRemessaDetalhe& d) { ui::click(*d.B_Grava); });
    ASSERT_TRUE(ui::click(*form->B_Novo));
  }

  // One instruction of title 1 in remittance 9002 of account 510.
  void instrucao_na_remessa_9002() {
    connection().run_plain(
        "INSERT INTO tarvo_fin.instrucao_titulo (sequencial_instrucao_receber, "
        "sequencial_titulo_receber, codigo_instrucao_cobranca, sequencial_remessa, data) "
        "VALUES (1, 1, 1, 9002, localtimestamp(0))");
  }

  // A statement of another workstation, committed at once.
  void outra_sessao(const std::string& sql) {
    // A connection of its own keeps the statement out of the form's session, so the form meets the
    // row as another user's work. The connection ends with this scope.
    db::Connection outra;
    database.connect(outra);
    testing_support::enable_role(outra);
    outra.run_plain(sql);
  }

  // Returns the first column of the first row, or null when there is no row. string_agg over
  // nothing still returns one row holding null, which the callers compare as an empty string.
  db::Value valor(const std::string& sql) {
    db::Query q(connection());
    q.sql = {sql};
    q.open();
    return q.eof() ? db::Value::null() : q.field(0).value();
  }

  std::unique_ptr<TF_ArquivoRemessa> form;
};

// The next number follows the highest given, not the latest by date.
TEST_F(ListaRemessa, NewRemittanceFollowsTheHighestNumber) {
  // Account 50 has no remittance and starts at 1. Account 51 has number 57 dated March and 41
  // dated April: following the latest date would give 42, following the highest number gives 58.
  const struct {
    const char* conta;
    double seq;
    double numero;
  } cases[] = {{"500", 50, 1}, {"510", 51, 58}};
  for (const auto& c : cases) {
    // A new driver per case starts with an empty list of prompts, so the check at the end of the
    // loop speaks for this account alone.
    ui::ScriptedDriver driver;
    escolhe_conta(c.conta);
    nova_remessa(driver);
    EXPECT_EQ(
        valor(
            "SELECT max(numero_remessa) FROM tarvo_fin.remessa WHERE sequencial_conta_corrente = " +
            db::Value(c.seq).as_string())
            .as_double(),
        c.numero)
        << c.conta;
    // The company's default bank starts as null in the fixture; creating the first remittance
    // fills it with the account's bank, 237. The second pass expects it unchanged.
    EXPECT_EQ(
        valor("SELECT banco_padrao FROM tarvo_fin.parametros WHERE codigo_empresa = 5").as_double(),
        237);
    // The streamed text is evaluated only when the expectation fails, so front() is not reached on
    // an empty list.
    EXPECT_TRUE(driver.shown().empty()) << ui::describe(driver.shown().front());
  }
}

TEST_F(ListaRemessa, TheAggregatedValueShowsInItsMoneyFormat) {
  // Title 1 must hang on remittance 9002 before the account is chosen, since the listing computes
  // the aggregated value when it reads the rows.
  instrucao_na_remessa_9002();
  connection().run_plain("UPDATE tarvo_fin.titulo_receber SET valor = 9245.9");
  escolhe_conta("510");
  std::vector<std::string> mostrados;
  // Collects the text of all rows and searches it, so the test does not depend on where remittance
  // 9002 stands in the list.
  for (int r = 0; r < form->cxGrid1->row_count(); ++r)
    mostrados.push_back(form->cxGrid1->data()->text(r, "VALOR_AGREGADO"));
  EXPECT_TRUE(std::find(mostrados.begin(), mostrados.end(), "9.245,90") != mostrados.end())
      << ::testing::PrintToString(mostrados);
}

TEST_F(ListaRemessa, ABlankWriterNameIsNoWriterConfigured) {
  // Three blanks instead of null: the name has to be trimmed before it is tested, or the blanks
  // would pass as a configured writer.
  connection().run_plain("UPDATE tarvo_fin.banco SET remessa_cobranca_eletronica = '   '");
  ui::ScriptedDriver driver;
  escolhe_conta("500");
  nova_remessa(driver);
  ASSERT_GE(driver.shown().size(), 1u);
  EXPECT_EQ(driver.shown()[0].text, "É necessário configurar a Remessa no Cadastro de Bancos!");
}

// Eight workstations write a remittance of one account at once, each as the
// list writes its new row (the account locked, the number found, the row
// inserted): eight distinct numbers, one after the other, with the running and
// with the yearly numbering.
TEST_F(ListaRemessa, EightSessionsNumberTheirRemittancesOneAfterTheOther) {
  // Runs the same race twice, with running numbering (0) and with yearly numbering (1). Both must
  // give 1 to 8, because the account starts each pass empty.
  for (const int anual : {0, 1}) {
    SCOPED_TRACE(anual);
    connection().run_plain("UPDATE tarvo_fin.conta_corrente SET numeracao_remessa_anual = " +
                           std::to_string(anual) + " WHERE sequencial_conta_corrente = 50");
    // Without this delete the second pass would go on after the numbers of the first, and the keys
    // 9500 to 9507 would be inserted twice.
    connection().run_plain("DELETE FROM tarvo_fin.remessa WHERE sequencial_conta_corrente = 50");
    // Atomic because the eight threads may add to it at the same time.
    std::atomic<int> failures{0};
    std::vector<std::thread> sessions;
    for (int s = 0; s < 8; ++s)
      sessions.emplace_back([&, s] {
        // An exception that leaves a thread's function ends the whole process, so it is caught
        // here and counted for the main thread to check.
        try {
          db::Connection c;
          database.connect(c);
          testing_support::enable_role(c);
          // The lock on the account lasts until the end of the transaction. Without an explicit
          // one it would be released as soon as the select finished, before the number is used.
          c.begin();
          db::Query trava(c);
          // The sessions queue up here: the first one to lock the account goes on, and the others
          // wait in open() until it commits.
          trava.sql = SqlTravaConta();
          trava.param("SEQUENCIAL_CONTA_CORRENTE") = 50.0;
          trava.open();
          const text::DateTime agora = trava.field("AGORA").as_date();
          // The number is looked up after the lock and on the same connection. Looked up earlier,
          // two sessions could see the same highest number and both take the next one.
          const double numero = ProximoNumeroRemessa(c, 5, 50, 237, agora, anual == 1);
          // Stretches the time between finding the number and inserting the row, so that a missing
          // lock would show up as duplicate numbers instead of passing by luck.
          std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the others wait
          db::Query insere(c);
          insere.sql = {"INSERT INTO tarvo_fin.remessa (sequencial_remessa, numero_remessa,",
                        "  codigo_banco, codigo_empresa, data, sequencial_conta_corrente)",
                        "VALUES (:CHAVE, :NUMERO, 237, 5, :DATA, 50)"};
          // The thread's index makes the key unique, 9500 to 9507, so the sessions compete for the
          // remittance number and not for the key.
          insere.param("CHAVE") = 9500.0 + s;
          insere.param("NUMERO") = numero;
          insere.param("DATA") = agora;
          insere.execute();
          // Makes the row visible and frees the account in one step; the next session then finds
          // this number as the highest.
          c.commit();
        } catch (const std::exception&) {
          ++failures;
        }
      });
    // All threads are joined before the counter and the table are read, so the results are final.
    for (auto& t : sessions) t.join();
    EXPECT_EQ(failures, 0);
    // Joining the numbers in order exposes both kinds of error: a duplicate would read 1,1,2 and a
    // gap 1,3.
    EXPECT_EQ(valor("SELECT string_agg(numero_remessa::text, ',' ORDER BY numero_remessa) FROM "
                    "tarvo_fin.remessa WHERE sequencial_conta_corrente = 50")
                  .as_string(),
              "1,2,3,4,5,6,7,8");
  }
}

// The number shown on insert is provisional: another workstation that wrote a
// remittance meanwhile makes the number of this one the next.
TEST_F(ListaRemessa, TheNumberIsTakenAgainWhenTheRowIsWritten) {
  ui::ScriptedDriver driver;
  escolhe_conta("510");
  driver.then_in_as<TF_ArquivoRemessaDetalhe>([this](TF_ArquivoRemessaDetalhe& d) {
    // While the detail is open the row shows 58, one above the account's highest stored number,
    // 57.
    EXPECT_EQ(form->Main_CDS.field("NUMERO_REMESSA").as_double(), 58);
    // The other session stores number 58 under key 9100 between the showing and the saving, so the
    // number on the screen is already taken when the save button is clicked.
    outra_sessao(
        "INSERT INTO tarvo_fin.remessa (sequencial_remessa, numero_remessa, codigo_banco, "
        "codigo_empresa, data, sequencial_conta_corrente) VALUES (9100, 58, 237, 5, "
        "localtimestamp(0) - interval '1 second', 51)");
    ui::click(*d.B_Grava);
  });
  ASSERT_TRUE(ui::click(*form->B_Novo));
  // Leaves out the two fixture rows and the other session's row, so the maximum is the number of
  // the row the form has just written: 59.
  EXPECT_EQ(valor("SELECT max(numero_remessa) FROM tarvo_fin.remessa WHERE "
                  "sequencial_conta_corrente = 51 AND sequencial_remessa <> 9100 AND "
                  "sequencial_remessa NOT IN (9001, 9002)")
                .as_double(),
            59);
}

TEST_F(ListaRemessa, ListedIdentifierFollowsTheBankRules) {
  // The remittances listed here all have number 7; 600 and 610 are dated 5 December, the rest 15
  // October. For 620 the identifier is 15, 10 and 0007, and the short form drops the month:
  // 150007. For 650 the number is not padded, which gives 15107 and 157.
  const struct {
    const char* conta;
    const char* identificador;
    const char* sem_ext;
  } cases[] = {
      {"600", "D05", "050007"},       // 748, flag 0: month code and day
      {"610", "0007", "0007"},        // 748 with yearly numbering: the number
      {"620", "15100007", "150007"},  // 341: day, month and four digits
      {"630", "1510", "150007"},      // 348: day and month alone
      {"640", "1510.REM", "150007"},  // 623: with the extension
      {"650", "15107", "157"},        // 707: the number plain
      {"660", "0007", "0007"},        // yearly numbering
  };
  for (const auto& c : cases) {
    ui::ScriptedDriver driver;
    escolhe_conta(c.conta);
    ASSERT_TRUE(form->Main_CDS.active()) << c.conta;
    // One remittance per account means the current row is the wanted one, and no locate is needed.
    ASSERT_EQ(form->Main_CDS.record_count(), 1) << c.conta;
    EXPECT_EQ(form->Main_CDS.field("IDENTIFICADOR_REMESSA").as_string(), c.identificador)
        << c.conta;
    EXPECT_EQ(form->Main_CDS.field("IDENTIFICADOR_REMESSA_SEM_EXT").as_string(), c.sem_ext)
        << c.conta;
  }
}

// Right after the post the identifier is the second rule's: day and month with
// a suffix while no remittance of the bank has that very date.
TEST_F(ListaRemessa, PostedIdentifierHasTheSuffixOfANewDate) {
  // The expected text is the row's date in `formato` followed by `sufixo`. For a row dated 10 May
  // 2026 that is 1005001 for account 620, 10051 for 650 and 10052026001 for 660.
  const struct {
    const char* conta;
    const char* formato;
    const char* sufixo;
  } cases[] = {{"620", "ddmm", "001"}, {"650", "ddmm", "1"}, {"660", "ddmmyyyy", "001"}};
  for (const auto& c : cases) {
    ui::ScriptedDriver driver;
    escolhe_conta(c.conta);
    std::string identificador, esperado;
    driver.then_in_as<TF_ArquivoRemessaDetalhe>([&](TF_ArquivoRemessaDetalhe& d) {
      db::ClientDataSet& ds = form->Main_CDS;
      // Posts to the client dataset without pressing the save button; the identifier under test is
      // the one present right after this step.
      ds.post();
      identificador = ds.field("IDENTIFICADOR_REMESSA").as_string();
      // Built from the row's own date and not from the clock, so a test running over midnight
      // still compares the same day.
      esperado = ds.field("DATA").as_date().format(c.formato) + c.sufixo;
      // Drops the posted row before the detail closes, so nothing is left to save and no question
      // about it comes up.
      ds.cancel_updates();
      d.close();
    });
    ASSERT_TRUE(ui::click(*form->B_Novo));
    EXPECT_EQ(identificador, esperado) << c.conta;
  }
}

TEST_F(ListaRemessa, DeleteIsRefusedWhileInstructionsRemain) {
  instrucao_na_remessa_9002();
  escolhe_conta("510");
  ASSERT_TRUE(form->Main_CDS.locate("SEQUENCIAL_REMESSA", 9002.0));
  ui::ScriptedDriver driver;
  // Answers the confirmation, which is the first prompt; the refusal follows as the second, hence
  // the count of two and the index 1 below.
  driver.then(ModalResult::Yes);
  ui::click(*form->B_Exclui);
  ASSERT_EQ(driver.shown().size(), 2u);
  EXPECT_EQ(driver.shown()[1].text,
            "Não é possível excluir esta Remessa pois existem instruções adicionadas.\r\nExclua as "
            "instruções para continuar.");
  EXPECT_EQ(driver.shown()[1].dialog_kind, ui::DialogKind::Error);
  // The message alone would not prove the refusal, so the stored row is counted too.
  EXPECT_EQ(
      valor("SELECT count(*) FROM tarvo_fin.remessa WHERE sequencial_remessa = 9002").as_int(), 1);

  // With the instruction gone, the same remittance, the same button and the same answer must now
  // lead to the delete. This shows that the instruction was the reason for the refusal.
  connection().run_plain("DELETE FROM tarvo_fin.instrucao_titulo");
  ASSERT_TRUE(form->Main_CDS.locate("SEQUENCIAL_REMESSA", 9002.0));
  driver.then(ModalResult::Yes);
  ui::click(*form->B_Exclui);
  EXPECT_EQ(
      valor("SELECT count(*) FROM tarvo_fin.remessa WHERE sequencial_remessa = 9002").as_int(), 0);
}

// Today's empty remittances go at the next listing; one filled by another
// session between the marking and the delete stays, as do older ones.
TEST_F(ListaRemessa, CleanupKeepsWhatAnotherSessionFilled) {
  // Both rows are dated now and hold no instruction, so both qualify for the cleanup when account
  // 50 is listed.
  roda(connection(),
       "INSERT INTO tarvo_fin.remessa (sequencial_remessa, numero_remessa, codigo_banco, "
       "codigo_empresa, data, sequencial_conta_corrente) VALUES "
       "(9201, 1, 237, 5, localtimestamp(0), 50), (9202, 2, 237, 5, localtimestamp(0), 50)");
  int aberturas = 0;
  // The form's own handler is kept and called first by the replacement, so the form behaves as
  // usual and the test merely adds its step after it.
  auto anterior = form->Main_CDS.after_open;
  form->Main_CDS.after_open = [&](db::ClientDataSet& ds) {
    anterior(ds);
    // Counting the opens places the other session's insert between the marking and the delete: the
    // first open is the plain listing, and the second comes when 9202 is already marked as empty.
    if (++aberturas != 2) return;  // the reopen after the marking
    outra_sessao(
        "INSERT INTO tarvo_fin.instrucao_titulo (sequencial_instrucao_receber, "
        "sequencial_titulo_receber, codigo_instrucao_cobranca, sequencial_remessa, data) "
        "VALUES (1, 1, 1, 9202, localtimestamp(0))");
  };
  ui::ScriptedDriver driver;
  escolhe_conta("500");
  EXPECT_TRUE(driver.shown().empty());
  // 9201 is deleted and 9202 stays, so the delete has to look at the instructions again and not
  // rely on the earlier marking.
  EXPECT_EQ(
      valor("SELECT string_agg(sequencial_remessa::text, ',' ORDER BY sequencial_remessa) FROM "
            "tarvo_fin.remessa WHERE sequencial_conta_corrente = 50")
          .as_string(),
      "9202");
  // The two remittances of account 51 are from March and April 2025 and hold no instructions
  // either; being of another day is what keeps them.
  escolhe_conta("510");
  EXPECT_EQ(form->Main_CDS.record_count(), 2);  // older empty ones stay
}

// Number 520 belongs to accounts 52 and 53, 999 to none and 510 to one. Each part declares a new
// driver, which receives the prompts from then on, so its list starts empty.
TEST_F(ListaRemessa, AccountResolution) {
  ui::ScriptedDriver driver;
  // Several accounts of the number: a warning, then the lookup of that number;
  // cancelled, the edit keeps one blank and New is disabled.
  driver.then_in([](ui::Form& lookup) {
    // The lookup is reached as a plain form, so its button is found by name. The cast gives null
    // if the name or the type does not fit, and the assertion then stops this step before the
    // click.
    auto* cancela = dynamic_cast<ui::ClickButton*>(lookup.find("B_Cancela"));
    ASSERT_NE(cancela, nullptr);
    ui::click(*cancela);
  });
  escolhe_conta("520");
  ASSERT_GE(driver.shown().size(), 1u);
  EXPECT_EQ(driver.shown()[0].text,
            "Existe mais de uma conta com esse número, por favor, use a pesquisa.");
  EXPECT_EQ(form->EDT_ContaCorrente->text(), " ");
  EXPECT_FALSE(form->B_Novo->enabled());

  // No account of that number in the company.
  ui::ScriptedDriver nenhuma;
  escolhe_conta("999");
  ASSERT_GE(nenhuma.shown().size(), 1u);
  EXPECT_EQ(nenhuma.shown()[0].text,
            "Conta não encontrada ou não pertence a esta empresa, ou não está homologada! Por "
            "favor, verifique!");
  // Zero stands for no account chosen.
  EXPECT_EQ(form->Sequencial_CT_Corrente(), 0);

  // One account: chosen and listed.
  ui::ScriptedDriver uma;
  escolhe_conta("510");
  EXPECT_EQ(form->Sequencial_CT_Corrente(), 51);
  EXPECT_EQ(form->Codigo_Banco(), 237);
  EXPECT_EQ(form->FNomeConta, "CONTA COM REMESSAS");
  EXPECT_EQ(form->LBL_DescBanco->caption(), "237      BRADESCO");
  // The list opens by itself once the account is resolved, with remittances 9001 and 9002.
  EXPECT_EQ(form->Main_CDS.record_count(), 2);
  EXPECT_TRUE(uma.shown().empty());
}

TEST_F(ListaRemessa, AnAccountChosenInTheLookupStaysChosen) {
  // Two accounts of number 520: account 52 picked in the lookup.
  ui::ScriptedDriver driver;
  driver.then_in([](ui::Form& lookup) {
    auto& grid = *dynamic_cast<ui::Grid*>(lookup.find("DBGrid1"));
    // The account number is 520 in both rows, so the row is told apart by its ID. The column is
    // looked up by field name and does not depend on its position.
    const int id = grid.column_of("ID");
    for (int r = 0; r < grid.row_count(); ++r)
      if (grid.cell(r, id) == "52") grid.set_current_row(r);
    ui::click(*dynamic_cast<ui::ClickButton*>(lookup.find("B_OK")));
  });
  escolhe_conta("520");
  EXPECT_EQ(form->Sequencial_CT_Corrente(), 52);
  // Listing, the account's type and New all go by the chosen account: no
  // second warning, no second lookup.
  const std::size_t shown = driver.shown().size();
  // The list is closed and the filter asked to fill its parameter again. It must give 52, the
  // account picked; resolving the typed number 520 again would meet both accounts.
  form->Main_CDS.close();
  form->kvFiltro1Param();
  EXPECT_EQ(form->Main_QRY.param("SEQUENCIAL_CT_CORRENTE").as_double(), 52);
  EXPECT_EQ(form->TipoParametrizacaoBoleto(), "CM");
  nova_remessa(driver);
  // The prompt count is unchanged, so neither the listing, the type nor New asked for the account
  // a second time.
  EXPECT_EQ(driver.shown().size(), shown);
  EXPECT_EQ(
      valor("SELECT count(1) FROM tarvo_fin.remessa WHERE sequencial_conta_corrente = 52").as_int(),
      1);
  // The number typed again: resolved again, and it is shared.
  ui::ScriptedDriver again;
  // Typing the number again discards the earlier choice, even though the text is the same.
  // Cancelling this second lookup therefore leaves no account chosen.
  again.then_in([](ui::Form& lookup) {
    ui::click(*dynamic_cast<ui::ClickButton*>(lookup.find("B_Cancela")));
  });
  escolhe_conta("520");
  EXPECT_EQ(form->EDT_ContaCorrente->text(), " ");
  EXPECT_FALSE(form->B_Novo->enabled());
  EXPECT_THROW(form->TipoParametrizacaoBoleto(), std::invalid_argument);  // no account chosen
  ASSERT_GE(again.shown().size(), 1u);
  EXPECT_EQ(again.shown()[0].text,
            "Existe mais de uma conta com esse número, por favor, use a pesquisa.");
}

TEST_F(ListaRemessa, NewWithoutAccountIsRefused) {
  ui::ScriptedDriver driver;
  // New is enabled by hand to reach the check behind the button, which must hold even when the
  // button's state does not prevent the click.
  form->B_Novo->set_enabled(true);
  ui::click(*form->B_Novo);
  ASSERT_EQ(driver.shown().size(), 1u);
  EXPECT_EQ(driver.shown()[0].text,
            "É Obrigatório informar a conta corrente para gerar uma nova remessa.");
  EXPECT_EQ(driver.shown()[0].caption, "Atenção");
  // Nine is the number of remittances in the fixture: 9001, 9002 and 9010 to 9016.
  EXPECT_EQ(valor("SELECT count(*) FROM tarvo_fin.remessa").as_int(), 9);
}

// The report of the current remittance: one line per instruction with the
// totals, rendered to PDF.
TEST_F(ListaRemessa, ReportOfTheCurrentRemittanceRendersToPdf) {
  instrucao_na_remessa_9002();
  escolhe_conta("510");
  ASSERT_TRUE(form->Main_CDS.locate("SEQUENCIAL_REMESSA", 9002.0));
  ui::ScriptedDriver driver;
  // Declared outside the step because the document is copied while the preview is open and
  // examined after the preview has closed.
  report::Document doc;
  driver.then_in_as<TCF_Preview7>([&](TCF_Preview7& p) {
    doc = p.ppViewer1.document();
    ui::click(*p.B_Sair);
  });
  ASSERT_TRUE(ui::click(*form->B_Print));
  ASSERT_EQ(doc.page_count(), 1);
  EXPECT_EQ(doc.title, "Remessa Bancária");
  // The texts come from different places: 9002 and 41 are the remittance's key and number, T1 and
  // 10,00 the title and its value, and the rest are names and fixed labels.
  for (const char* t :
       {"Remessa de Títulos Bancários", "EMPRESA CINCO", "BRADESCO", "9002", "41", "T1", "CLIENTE",
        "REMESSA", "10,00", "0,00", "Total", "Tarvo - Sistemas Corporativos"})
    EXPECT_TRUE(doc.pages[0].shows(t)) << t;
  // The database name is part of the file name, so tests that run on different databases do not
  // write to the same file.
  const std::string pdf = ::testing::TempDir() + "relatorio_remessa_" + database.name() + ".pdf";
  report::render_pdf(doc, pdf);
  std::FILE* f = std::fopen(pdf.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  // Five zeroed bytes for four characters read: the last one remains the terminator that the
  // string comparison needs.
  char head[5] = {};
  EXPECT_EQ(std::fread(head, 1, 4, f), 4u);
  std::fclose(f);
  std::remove(pdf.c_str());
  // A PDF file begins with these four characters, so this checks the kind of file written, while
  // the contents were checked on the document above.
  EXPECT_STREQ(head, "%PDF");
}

// The detail of remittance 9002 (title 1 with instructions 1 and 2, title 2
// with instruction 3), or of 9001 sent, opened from the list.
class DetalheRemessa : public ListaRemessa {
 protected:
  // The base set-up comes first because these rows refer to its client, its first title and
  // instruction code 1. The account is chosen last, so the list is read with all rows in place.
  // Setting data_envio on 9001 is what makes it a sent remittance.
  void SetUp() override {
    ListaRemessa::SetUp();
    roda(connection(), R"sql(
INSERT INTO tarvo_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao) VALUES (2, 'PROTESTO');
INSERT INTO tarvo_fin.titulo_receber
  (sequencial_titulo_receber, codigo_empresa, codigo_cliente, numero_titulo,
   sequencial_especie_titulo, data_emissao, data_vencimento, valor)
VALUES (2, 5, 1, 'T2', 1, '2025-01-01', '2025-02-01', 20);
INSERT INTO tarvo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,
  codigo_instrucao_cobranca, sequencial_remessa, data) VALUES
  (1, 1, 1, 9002, '2025-04-01'), (2, 1, 2, 9002, '2025-04-01'), (3, 2, 1, 9002, '2025-04-01'),
  (4, 2, 2, 9001, '2025-03-01');
UPDATE tarvo_fin.remessa SET data_envio = '2025-03-01 11:00:00' WHERE sequencial_remessa = 9001;
)sql");
    escolhe_conta("510");
  }
  // Opens the remittance's detail and plays `passo` in it.
  void no_detalhe(ui::ScriptedDriver& driver, double remessa,
                  std::function<void(TF_ArquivoRemessaDetalhe&)> passo) {
    ASSERT_TRUE(form->Main_CDS.locate("SEQUENCIAL_REMESSA", remessa));
    // A failed assertion inside `passo` returns from `passo` alone, so the close after it still
    // runs and the modal detail does not stay open.
    driver.then_in_as<TF_ArquivoRemessaDetalhe>([passo](TF_ArquivoRemessaDetalhe& d) {
      passo(d);
      d.close();
    });
    ASSERT_TRUE(ui::click(*form->B_Altera));
  }
  // Ticks an instruction as the selection column of the grid would. The dataset has to be put in
  // edit state before the field is set, and post keeps the mark when the current row changes
  // afterwards.
  static void marca(TF_ArquivoRemessaDetalhe& d, double instrucao) {
    db::ClientDataSet& it = d.CDS_InstrucaoTitulo;
    ASSERT_TRUE(it.locate("SEQUENCIAL_INSTRUCAO_RECEBER", instrucao));
    it.edit();
    it.field("SELECIONA") = 1;
    it.post();
  }
  // Lists the keys stored for remittance 9002 in ascending order, so a test sees what was really
  // removed and not just what the detail shows.
  std::string na_remessa() {
    return valor(
               "SELECT string_agg(sequencial_instrucao_receber::text, ',' ORDER BY "
               "sequencial_instrucao_receber) FROM "
               "tarvo_fin.instrucao_titulo WHERE sequencial_remessa = 9002")
        .as_string();
  }
};

TEST_F(DetalheRemessa, OnlyWholeTitlesLeaveTheRemittance) {
  ui::ScriptedDriver driver;
  // The answer is for the removal question, which comes up inside the detail; it has to be queued
  // before the detail is opened.
  driver.then(ModalResult::Yes);
  no_detalhe(driver, 9002, [](TF_ArquivoRemessaDetalhe& d) {
    EXPECT_EQ(d.CDS_InstrucaoTitulo.record_count(), 3);
    // Instruction 1 shares title T1 with the unmarked instruction 2, so it may not leave alone.
    // Instruction 3 is the only one of title T2 here and goes. One refusal does not hold back the
    // other title.
    marca(d, 1);
    marca(d, 3);
    ui::click(*d.b_Exclui);
    EXPECT_EQ(d.CDS_InstrucaoTitulo.record_count(), 2);
  });
  // Two prompts: the question, then one message for the refused title. The removal of instruction
  // 3 is silent.
  ASSERT_EQ(driver.shown().size(), 2u);
  EXPECT_EQ(driver.shown()[1].text,
            "Não é permitido excluir a instrução pois existem outras relacionadas nesta remessa. "
            "Por favor verifique!\rCódigo Instrução 1 do Título T1");
  EXPECT_EQ(na_remessa(), "1,2");
}

TEST_F(DetalheRemessa, AmountsAndCountsReadInTheirDisplayFormats) {
  roda(connection(),
       "UPDATE tarvo_fin.titulo_receber SET valor = 1234567.5 WHERE "
       "sequencial_titulo_receber = 1");
  ui::ScriptedDriver driver;
  no_detalhe(driver, 9002, [](TF_ArquivoRemessaDetalhe& d) {
    ui::Grid& g = *d.cxGrid1DBTableView1;
    std::vector<std::string> valores;
    for (int r = 0; r < g.row_count(); ++r) valores.push_back(g.cell(r, g.column_of("VALOR")));
    std::sort(valores.begin(), valores.end());
    // There is one line per instruction, so title 1 shows its amount twice. The values are sorted
    // because the order of the lines is not under test.
    EXPECT_EQ(valores, (std::vector<std::string>{"1.234.567,50", "1.234.567,50", "20,00"}));
    ui::Grid& resumo = *d.cxGrid2DBTableView1;
    std::vector<std::string> linhas;
    for (int r = 0; r < resumo.row_count(); ++r)
      linhas.push_back(resumo.cell(r, resumo.column_of("QUANTIDADE_TITULO")) + " " +
                       resumo.cell(r, resumo.column_of("VALOR")));
    std::sort(linhas.begin(), linhas.end());
    // The summary groups by instruction: code 1 covers both titles, 1.234.567,50 plus 20,00, and
    // code 2 covers title 1 alone.
    EXPECT_EQ(linhas, (std::vector<std::string>{"1 1.234.567,50", "2 1.234.587,50"}));
  });
}

TEST_F(DetalheRemessa, NewOfAWebServiceAccountOpensTheWizardOnly) {
  roda(connection(),
       "UPDATE tarvo_fin.conta_corrente SET tipo_remessa = 'PM' WHERE sequencial_conta_corrente = "
       "51");
  int assistente = 0;
  // The hook is static, so it serves whichever list form is open. Replacing it lets the test count
  // the calls without a real wizard.
  TF_ArquivoRemessa::AssistenteRemessaPlugBoleto = [&](TF_ArquivoRemessa&) { ++assistente; };
  ui::ScriptedDriver driver;
  driver.then(ModalResult::No);  // the row the data control began is not saved
  int mostrada = 0;
  no_detalhe(driver, 9002, [&](TF_ArquivoRemessaDetalhe& d) {
    // The detail is already showing when its handler is wrapped, so the counter would rise only if
    // the detail were shown a second time. The original handler is still called.
    const auto antes = d.on_show;
    d.on_show = [&](ui::Form& f) {
      ++mostrada;
      antes(f);
    };
    EXPECT_FALSE(ui::click(*d.B_Novo));
  });
  // The hook refers to a local variable of this test and outlives it, so it has to be cleared
  // before the test ends.
  TF_ArquivoRemessa::AssistenteRemessaPlugBoleto = nullptr;
  EXPECT_EQ(assistente, 1);
  EXPECT_EQ(mostrada, 0);
}

TEST_F(DetalheRemessa, ThePopupItemsAddAndRemove) {
  ui::ScriptedDriver driver;
  driver.then(ModalResult::Yes);  // remove the marked instruction
  ASSERT_TRUE(form->Main_CDS.locate("SEQUENCIAL_REMESSA", 9002.0));
  // The add item opens a dialog of its own, which the step queued below cancels. The remove item
  // then works on the marked instruction as the button does.
  driver.then_in_as<TF_ArquivoRemessaDetalhe>([](TF_ArquivoRemessaDetalhe& d) {
    EXPECT_TRUE(ui::click(*d.Adiciona1));
    marca(d, 3);
    EXPECT_TRUE(ui::click(*d.Exclui1));
    d.close();
  });
  driver.then_in_as<TF_ArquivoRemessaDetalheAdiciona>(
      [](TF_ArquivoRemessaDetalheAdiciona& a) { ui::click(*a.B_Cancela); });
  ASSERT_TRUE(ui::click(*form->B_Altera));
  // Proves that the add dialog did open and that the removal question was asked: a step left over
  // would mean that a menu item did nothing.
  EXPECT_TRUE(driver.script_used_up());
  EXPECT_EQ(na_remessa(), "1,2");
}

TEST_F(DetalheRemessa, RemoveAllEmptiesTheRemittance) {
  ui::ScriptedDriver driver;
  // Nothing is marked in this test: the one confirmation covers all three instructions, including
  // the two of title T1, which leave together.
  driver.then(ModalResult::Yes);
  no_detalhe(driver, 9002, [](TF_ArquivoRemessaDetalhe& d) {
    ui::click(*d.b_remove);
    EXPECT_TRUE(d.CDS_InstrucaoTitulo.is_empty());
  });
  EXPECT_EQ(na_remessa(), "");
}

TEST_F(DetalheRemessa, ASentRemittanceIsClosedAndUndoNeedsTheRight) {
  // The order of the passes matters. The first must leave the remittance sent; the second undoes
  // the sending, after which there would be nothing left to refuse.
  for (bool direito : {false, true}) {
    // The right belongs to the employee whose user name is the session's database user, so the row
    // is written for that name.
    if (direito)
      roda(connection(),
           "INSERT INTO tarvo_rh.funcionario (codigo_funcionario, username, "
           "permite_desfazer_remessa_banc) VALUES (1, '" +
               ObtemUsuarioBanco() + "', 1)");
    ui::ScriptedDriver driver;
    // The undo asks for confirmation, and it is clicked only in the pass that has the right.
    // Without it no answer is queued.
    if (direito) driver.then(ModalResult::Yes);
    no_detalhe(driver, 9001, [direito](TF_ArquivoRemessaDetalhe& d) {
      for (ui::ClickButton* b :
           {static_cast<ui::ClickButton*>(d.b_Exclui), static_cast<ui::ClickButton*>(d.b_remove),
            static_cast<ui::ClickButton*>(d.b_Adiciona), static_cast<ui::ClickButton*>(d.b_Enviar)})
        EXPECT_FALSE(b->enabled()) << b->name();
      // Without the right the undo button is hidden altogether, and the step ends there.
      EXPECT_EQ(d.b_cancela->visible(), direito);
      if (!direito) return;
      EXPECT_TRUE(ui::click(*d.b_cancela));
      EXPECT_TRUE(d.b_Exclui->enabled());
      EXPECT_TRUE(d.b_Adiciona->enabled());
      EXPECT_TRUE(d.b_Enviar->enabled());
    });
    // The sending date is cleared exactly in the pass that has the right, so the flag itself is
    // the expected value.
    EXPECT_EQ(valor("SELECT data_envio IS NULL FROM tarvo_fin.remessa WHERE sequencial_remessa = "
                    "9001")
                  .as_bool(),
              direito);
  }
}

TEST_F(DetalheRemessa, AnInstructionOfASentRemittanceStaysWithTheMessage) {
  ui::ScriptedDriver driver;
  driver.then(ModalResult::Yes);
  no_detalhe(driver, 9001, [](TF_ArquivoRemessaDetalhe& d) {
    // Instruction 4 belongs to remittance 9001, which the set-up marked as sent.
    marca(d, 4);
    d.b_Exclui->set_enabled(true);  // as if the remittance were sent meanwhile
    ui::click(*d.b_Exclui);
  });
  ASSERT_EQ(driver.shown().size(), 2u);
  EXPECT_EQ(driver.shown()[1].text,
            "Não é permitida a exclusão da instrução 4 pois já foi gerado o arquivo!");
  // The removal has to check the sending again when it runs, since the state of the button may be
  // out of date; the instruction keeps its remittance.
  EXPECT_EQ(valor("SELECT sequencial_remessa FROM tarvo_fin.instrucao_titulo WHERE "
                  "sequencial_instrucao_receber = 4")
                .as_double(),
            9001);
}

TEST_F(DetalheRemessa, FailuresAreCountedAndListedFromTheDetail) {
  // Two situations side by side: 9002 failed and has two stored errors, 9001 was generated and has
  // none.
  roda(connection(), R"sql(
UPDATE tarvo_fin.remessa SET situacao = 'F', mensagem = 'Enviada com falhas' WHERE sequencial_remessa = 9002;
UPDATE tarvo_fin.remessa SET situacao = 'G', mensagem = 'Arquivo gerado', nome_arquivo = 'CB01.REM'
 WHERE sequencial_remessa = 9001;
INSERT INTO tarvo_fin.erros_remessa_plugboleto (id_erros_remessa_plugboleto, sequencial_remessa, erro)
  VALUES (1, 9002, 'CPF inválido'), (2, 9002, 'CEP inválido');
)sql");
  ui::ScriptedDriver driver;
  std::vector<std::string> falhas;
  no_detalhe(driver, 9002, [&](TF_ArquivoRemessaDetalhe& d) {
    // When errors are stored, the label shows their number in place of the remittance's message;
    // 9001 below, without errors, shows the message itself.
    EXPECT_EQ(d.LBL_Msgs->caption(), "Existem 2 falha(s)");
    EXPECT_EQ(d.DBT_Situacao->caption(), "Falha");
    EXPECT_EQ(d.DBT_Tipo->caption(), "Corvelle (Manual)");
    // Queued from inside the detail step, just before the click that opens the list of failures.
    driver.then_in_as<TF_RelacaoFalhas>([&](TF_RelacaoFalhas& f) {
      falhas = f.cxGrid_RelacaoFalhas->rendered();
      ui::click(*f.B_Sair);
    });
    ui::click(*d.LBL_Msgs);
  });
  // The first entry is the column title, followed by the errors.
  EXPECT_EQ(falhas, (std::vector<std::string>{"Mensagem", "CPF inválido", "CEP inválido"}));

  // No step is queued for a failure list here, because the click on the label must not open one.
  ui::ScriptedDriver sem_falhas;
  no_detalhe(sem_falhas, 9001, [](TF_ArquivoRemessaDetalhe& d) {
    EXPECT_EQ(d.LBL_Msgs->caption(), "Arquivo gerado");
    EXPECT_EQ(d.DBT_Arquivo->caption(), "CB01.REM");
    EXPECT_EQ(d.DBT_Situacao->caption(), "Gerada");
    ui::click(*d.LBL_Msgs);  // nothing to list
  });
  EXPECT_TRUE(sem_falhas.script_used_up());
}

TEST_F(DetalheRemessa, TheFileLinkShowsTheFileOrSaysItIsMissing) {
  const std::string existe = ::testing::TempDir() + "remessa_" + database.name() + ".REM";
  // Opening for writing and closing at once leaves an empty file; the link depends on the file
  // being there, not on its contents.
  std::fclose(std::fopen(existe.c_str(), "w"));
  const struct {
    std::string nome;  // empty: no file name stored
    std::string mensagem;
  } cases[] = {{existe, ""},
               {"/nao/existe/CB01.REM", "/nao/existe/CB01.REM não localizado."},
               {"", "Arquivo Inexistente ou não localizado."}};
  for (const auto& c : cases) {
    db::Query q(connection());
    q.sql = {"UPDATE tarvo_fin.remessa SET nome_arquivo = :N WHERE sequencial_remessa = 9001"};
    q.param("N") = c.nome;
    q.execute();
    ui::ScriptedDriver driver;
    // The name is changed after the list was first read in the set-up, so the link has to go by
    // the name now stored.
    no_detalhe(driver, 9001, [](TF_ArquivoRemessaDetalhe& d) { ui::click(*d.DBT_Arquivo); });
    // An empty message marks the case where the file exists: it is handed over for opening. In the
    // other cases nothing is opened and a single prompt explains why.
    if (c.mensagem.empty()) {
      EXPECT_EQ(driver.files_opened(), std::vector<std::string>{existe});
    } else {
      EXPECT_TRUE(driver.files_opened().empty());
      ASSERT_EQ(driver.shown().size(), 1u) << c.nome;
      EXPECT_EQ(driver.shown()[0].text, c.mensagem);
    }
  }
  std::remove(existe.c_str());
}

// For a web-service account the file the service returned goes to the
// module's data folder and is shown from there.
TEST_F(DetalheRemessa, TheReturnedFileGoesToTheDataFolder) {
  const std::string pasta = ::testing::TempDir() + "dados_" + database.name();
  // The guard holds the data folder setting for the length of this test, so the module writes
  // below the temporary folder.
  testing_support::EnvGuard dados("TARVO_DATA_DIR", pasta.c_str());
  // Both conditions are needed: the text of the returned file is stored with the remittance, and
  // the account is of a web-service type.
  roda(connection(),
       "UPDATE tarvo_fin.remessa SET arquivo = 'LINHA 1' WHERE sequencial_remessa = 9001;"
       "UPDATE tarvo_fin.conta_corrente SET tipo_remessa = 'PA' WHERE sequencial_conta_corrente = "
       "51");
  ui::ScriptedDriver driver;
  no_detalhe(driver, 9001, [](TF_ArquivoRemessaDetalhe& d) { ui::click(*d.DBT_Arquivo); });
  const std::string arquivo = pasta + "/CORVELLEAutomatica.txt";
  EXPECT_EQ(driver.files_opened(), std::vector<std::string>{arquivo});
  std::FILE* f = std::fopen(arquivo.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  char texto[32] = {};
  // Reads at most 31 of the 32 bytes and keeps the length read, so the comparison covers just what
  // the file holds.
  const std::size_t lidos = std::fread(texto, 1, sizeof texto - 1, f);
  std::fclose(f);
  // The stored text has no line end; the written file does. Opening it in binary mode keeps both
  // characters visible to the comparison.
  EXPECT_EQ(std::string(texto, lidos), "LINHA 1\r\n");
  // The file goes first because a folder can be removed only when it is empty.
  std::remove(arquivo.c_str());
  std::remove(pasta.c_str());
}

// Pending instructions of account 50 (remittance 9300): title 100 (instruction
// 10), 101 in borderô 77 (11), 102 with a later rebate change (12, then 13),
// 103 of an open shipping manifest (14).
class AdicionaInstrucoes : public ListaRemessa {
 protected:
  // Remittance 9300 is empty when the account is listed, but it is dated June 2025, so the cleanup
  // of the day's empty remittances leaves it for the tests. As before, the account is chosen after
  // all rows are written.
  void SetUp() override {
    ListaRemessa::SetUp();
    roda(connection(), R"sql(
INSERT INTO tarvo_fin.carteira (codigo_carteira, imprime_boleto) VALUES (1, 0);
INSERT INTO tarvo_fin.especie_cobranca (id_especie_cobranca, descricao, codigo_carteira)
  VALUES (1, 'SIMPLES', 1);
INSERT INTO tarvo_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, atualiza_titulo,
  campo_modificacao, tipo_modificacao) VALUES (3, 'ABATIMENTO', 1, 'A', 'U');
INSERT INTO tarvo_fin.instrucao_banco (codigo_banco, codigo_instrucao_cobranca, codigo_instrucao)
  VALUES (237, 1, 1);
INSERT INTO tarvo_fin.remessa (sequencial_remessa, numero_remessa, codigo_banco, codigo_empresa,
  data, sequencial_conta_corrente) VALUES (9300, 1, 237, 5, '2025-06-01 10:00:00', 50);
INSERT INTO tarvo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa,
  codigo_empresa_local, codigo_cliente, numero_titulo, sequencial_especie_titulo,
  id_especie_cobranca, codigo_banco, sequencial_conta_corrente, data_emissao, data_vencimento,
  valor, sequencial_bordero) VALUES
  (10, 5, 5, 1, '100', 1, 1, 237, 50, '2025-05-01', '2025-07-01', 100, NULL),
  (11, 5, 5, 1, '101', 1, 1, 237, 50, '2025-05-01', '2025-07-01', 110, 77),
  (12, 5, 5, 1, '102', 1, 1, 237, 50, '2025-05-01', '2025-07-01', 120, NULL),
  (13, 5, 5, 1, '103', 1, 1, 237, 50, '2025-05-01', '2025-07-01', 130, NULL);
INSERT INTO tarvo_fin.relacionamento_titulo_receber (sequencial_relacionamento,
  sequencial_titulo_receber, sequencial_pedido) VALUES (13, 13, 900);
INSERT INTO tarvo_ven.romaneio (sequencial_romaneio, data_baixa) VALUES (1, NULL);
INSERT INTO tarvo_ven.item_romaneio (sequencial_item_romaneio, sequencial_romaneio,
  sequencial_pedido) VALUES (1, 1, 900);
INSERT INTO tarvo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,
  codigo_instrucao_cobranca, data) VALUES
  (10, 10, 1, '2025-05-10 14:00:00'), (11, 11, 1, '2025-05-11 09:00:00'),
  (12, 12, 1, '2025-05-10 08:00:00'), (13, 12, 3, '2025-05-12 09:00:00'),
  (14, 13, 1, '2025-05-13 09:00:00');
)sql");
    escolhe_conta("500");
  }
  // Opens remittance 9300's detail and plays `passo` in the add dialog.
  void adiciona(ui::ScriptedDriver& driver,
                std::function<void(TF_ArquivoRemessaDetalheAdiciona&)> passo) {
    // Two forms open one inside the other: Change opens the detail, whose add button opens the
    // dialog. Both steps are queued before the first click, and the detail closes once the dialog
    // has returned.
    ASSERT_TRUE(form->Main_CDS.locate("SEQUENCIAL_REMESSA", 9300.0));
    driver.then_in_as<TF_ArquivoRemessaDetalhe>([](TF_ArquivoRemessaDetalhe& d) {
      ui::click(*d.b_Adiciona);
      d.close();
    });
    driver.then_in_as<TF_ArquivoRemessaDetalheAdiciona>(std::move(passo));
    ASSERT_TRUE(ui::click(*form->B_Altera));
  }
  std::string anexadas() {
    return valor(
               "SELECT string_agg(sequencial_instrucao_receber::text, ',' ORDER BY "
               "sequencial_instrucao_receber) FROM "
               "tarvo_fin.instrucao_titulo WHERE sequencial_remessa = 9300")
        .as_string();
  }
};

TEST_F(AdicionaInstrucoes, EachModeAttachesItsInstructions) {
  using D = TF_ArquivoRemessaDetalheAdiciona;
  // With all pending instructions, 13 replaces 12 as the later one of title 102. Asking for 10 May
  // gives 10 and 12, and naming the title gives both 12 and 13. Closed folders leave out 14, whose
  // order is on a manifest without a closing date.
  const struct {
    const char* modo;
    std::function<void(D&)> escolhe;
    const char* esperadas;
  } cases[] = {
      {"todas", [](D&) {}, "10,11,13,14"},
      {"geradas em",
       [](D& d) {
         ui::click(*d.cxRadioButton2);
         // The same day at both ends must cover the whole day: instruction 10 is from 14:00 and 12
         // from 08:00.
         d.cxDateEdit1->set_date(text::DateTime::from(2025, 5, 10));
         d.cxDateEdit2->set_date(text::DateTime::from(2025, 5, 10));
       },
       "10,12"},
      {"título avulso",
       [](D& d) {
         ui::click(*d.cxRadioButton3);
         ui::type_into(*d.Edit2, "102");
       },
       "12,13"},
      {"pastas fechadas", [](D& d) { ui::click(*d.cxRadioButton4); }, "10,11,13"},
      {"borderô",
       [](D& d) {
         ui::click(*d.cxRadioButton5);
         // Choosing by borderô does not combine with the species filter, so its box is disabled in
         // this mode.
         EXPECT_FALSE(d.CheckBox1->enabled());
         ui::type_into(*d.Edit3, "77");
       },
       "11"},
  };
  for (const auto& c : cases) {
    // Makes all instructions pending again before each mode. The borderô is cleared as well,
    // because the last mode writes it.
    connection().run_plain(
        "UPDATE tarvo_fin.instrucao_titulo SET sequencial_remessa = NULL, sequencial_bordero = "
        "NULL WHERE sequencial_instrucao_receber >= 10");
    ui::ScriptedDriver driver;
    adiciona(driver, [&](D& d) {
      c.escolhe(d);
      ui::click(*d.B_OK);
    });
    EXPECT_EQ(anexadas(), c.esperadas) << c.modo;
    EXPECT_TRUE(driver.shown().empty()) << c.modo;
  }
  // The borderô mode is the last case, so its result is still stored. Besides the remittance, the
  // instruction received the borderô number.
  EXPECT_EQ(valor("SELECT sequencial_bordero FROM tarvo_fin.instrucao_titulo WHERE "
                  "sequencial_instrucao_receber = 11")
                .as_double(),
            77);
}

// Another workstation attaches instruction 10 to its remittance while this one
// attaches every pending instruction: instruction 10 stays where it went first.
TEST_F(AdicionaInstrucoes, APendingInstructionLandsInOneRemittanceOnly) {
  db::Connection outra;
  database.connect(outra);
  testing_support::enable_role(outra);
  // The open transaction keeps the update uncommitted and the row locked, so the dialog still sees
  // instruction 10 as pending when it starts.
  outra.begin();
  outra.run_plain(
      "UPDATE tarvo_fin.instrucao_titulo SET sequencial_remessa = 9002 "
      "WHERE sequencial_instrucao_receber = 10 AND sequencial_remessa IS NULL");
  ui::ScriptedDriver driver;
  // Declared outside the step so that the thread can be joined after the dialog has closed.
  std::thread grava;
  adiciona(driver, [&](TF_ArquivoRemessaDetalheAdiciona& d) {
    // The other workstation commits while this statement waits for the row.
    grava = std::thread([&outra] {
      // Gives the dialog's statement time to reach the locked row and wait there, before the
      // commit lets it go on.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      outra.commit();
    });
    // The click returns only after the other session has committed. By then instruction 10 belongs
    // to 9002 and no longer counts as pending, while the rest are attached normally.
    ui::click(*d.B_OK);
  });
  // The thread exists only if the step ran. Joining one that was never started would throw, and
  // destroying one still joinable would end the program.
  if (grava.joinable()) grava.join();
  EXPECT_EQ(anexadas(), "11,13,14");
  EXPECT_EQ(valor("SELECT sequencial_remessa FROM tarvo_fin.instrucao_titulo WHERE "
                  "sequencial_instrucao_receber = 10")
                .as_double(),
            9002);
}

TEST_F(AdicionaInstrucoes, RefusalsLeaveTheDialogOpen) {
  ui::ScriptedDriver driver;
  adiciona(driver, [](TF_ArquivoRemessaDetalheAdiciona& d) {
    // First refusal: the species filter is on with a code that does not exist. The dialog must
    // stay visible so that the person can correct the entry.
    ui::click(*d.CheckBox1);
    ui::type_into(*d.Edit1, "XX");
    ui::click(*d.B_OK);
    EXPECT_TRUE(d.visible());
    // Turns the species filter off again, so the second refusal comes from the empty borderô field
    // alone.
    ui::click(*d.CheckBox1);
    ui::click(*d.cxRadioButton5);
    ui::click(*d.B_OK);
    EXPECT_TRUE(d.visible());
    ui::click(*d.B_Cancela);
  });
  // Leaving the species box with an unknown code also shows its lookup's
  // message, once for each control the person moves to from the box.
  std::vector<std::string> mostradas;
  // Collects the texts in the order shown, so the comparison covers the number of messages as well
  // as their sequence.
  for (const ui::Prompt& p : driver.shown()) mostradas.push_back(p.text);
  EXPECT_EQ(mostradas,
            (std::vector<std::string>{"Espécie inexistente !", "Espécie Não Encontrada",
                                      "Espécie Não Encontrada", "Borderô não informado!"}));
  EXPECT_EQ(anexadas(), "");
}

// A loose title may join a remittance that already holds instructions only
// when it brings no second account; a title without any account is one more.
TEST_F(AdicionaInstrucoes, ALooseTitleBringsNoSecondAccount) {
  // Title 104 has no account and 105 has account 51, while remittance 9300 belongs to account 50.
  // Each has one pending instruction, so only the account can be the reason for a refusal.
  roda(connection(), R"sql(
INSERT INTO tarvo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa,
  codigo_empresa_local, codigo_cliente, numero_titulo, sequencial_especie_titulo,
  id_especie_cobranca, codigo_banco, sequencial_conta_corrente, data_emissao, data_vencimento,
  valor) VALUES
  (14, 5, 5, 1, '104', 1, 1, 237, NULL, '2025-05-01', '2025-07-01', 140),
  (15, 5, 5, 1, '105', 1, 1, 237, 51, '2025-05-01', '2025-07-01', 150);
INSERT INTO tarvo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,
  codigo_instrucao_cobranca, data) VALUES
  (16, 14, 1, '2025-05-14 09:00:00'), (17, 15, 1, '2025-05-15 09:00:00');
)sql");
  const char* const recusa =
      "A conta da instrução a ser inserida é diferente das que já foram inseridas !";
  const struct {
    const char* titulo;
    const char* esperadas;
    bool recusado;
  } cases[] = {{"102", "10,12,13", false}, {"104", "10", true}, {"105", "10", true}};
  for (const auto& c : cases) {
    // Instruction 10 is attached beforehand, so the remittance already holds one of account 50.
    // The test is about remittances that are not empty.
    roda(connection(),
         "UPDATE tarvo_fin.instrucao_titulo SET sequencial_remessa = NULL "
         "WHERE sequencial_instrucao_receber >= 10;"
         "UPDATE tarvo_fin.instrucao_titulo SET sequencial_remessa = 9300 "
         "WHERE sequencial_instrucao_receber = 10");
    ui::ScriptedDriver driver;
    adiciona(driver, [&](TF_ArquivoRemessaDetalheAdiciona& d) {
      ui::click(*d.cxRadioButton3);
      ui::type_into(*d.Edit2, c.titulo);
      ui::click(*d.B_OK);
      // The dialog ends with Ok only when the title was accepted. After a refusal it is still open
      // and has to be cancelled, or the modal call would not return.
      EXPECT_EQ(d.modal_result() == ModalResult::Ok, !c.recusado) << c.titulo;
      if (c.recusado) ui::click(*d.B_Cancela);
    });
    // A refusal leaves instruction 10 as it was. Title 102 is of the same account, so both of its
    // instructions join.
    EXPECT_EQ(anexadas(), c.esperadas) << c.titulo;
    if (c.recusado) {
      ASSERT_EQ(driver.shown().size(), 1u) << c.titulo;
      EXPECT_EQ(driver.shown()[0].text, recusa);
      EXPECT_EQ(driver.shown()[0].dialog_kind, ui::DialogKind::Error);
    } else {
      EXPECT_TRUE(driver.shown().empty()) << c.titulo;
    }
  }
}

// A borderô text that does not read whole as a number attaches nothing.
TEST_F(AdicionaInstrucoes, ABorderoTextThatIsNoNumberAttachesNothing) {
  // Borderô 77 exists and has a pending instruction, 11. Reading just the digits of "77x" would
  // attach it, so the text must be refused as a whole.
  for (const char* texto : {"77x", "x77"}) {
    ui::ScriptedDriver driver;
    adiciona(driver, [&](TF_ArquivoRemessaDetalheAdiciona& d) {
      ui::click(*d.cxRadioButton5);
      ui::type_into(*d.Edit3, texto);
      ui::click(*d.B_OK);
      EXPECT_TRUE(d.visible()) << texto;
      ui::click(*d.B_Cancela);
    });
    EXPECT_EQ(anexadas(), "") << texto;
    ASSERT_EQ(driver.shown().size(), 1u) << texto;
    // The message repeats the typed text; the exact wording is left open.
    EXPECT_NE(driver.shown()[0].text.find(texto), std::string::npos) << texto;
  }
}

// Picks, in the lookup window a lookup button opens, the row whose first
// column shows `valor`; keeps what the window listed.
void EscolheNaPesquisa(ui::ScriptedDriver& driver, const std::string& valor,
                       std::vector<std::string>* listados = nullptr) {
  // The value is copied into the step, but `listados` is a plain pointer, so the caller's vector
  // must live until the window has been played.
  driver.then_in_as<TF_PesquisaGlobal_kv>([valor, listados](TF_PesquisaGlobal_kv& w) {
    ui::Grid& g = *w.cxGrid1DBTableView1;
    for (int r = 0; r < g.row_count(); ++r) {
      // Stored before the match is tested, so the list holds all rows and not just those up to the
      // chosen one.
      if (listados) listados->push_back(g.cell(r, 0));
      if (g.cell(r, 0) == valor) g.set_current_row(r);
    }
    // The double click takes the current row, which is why the row has to be set first.
    ASSERT_TRUE(ui::double_click(g));
  });
}

TEST_F(AdicionaInstrucoes, LookupsOfferPendingTitlesBorderosAndSpecies) {
  // Both borderôs exist, but only 77 has a title with a pending instruction; 78 is there to be
  // left out.
  roda(connection(),
       "INSERT INTO tarvo_fin.bordero (sequencial_bordero, codigo_empresa, data) "
       "VALUES (77, 5, '2025-05-20'), (78, 5, '2025-05-21')");
  ui::ScriptedDriver driver;
  std::vector<std::string> titulos, borderos;
  ASSERT_TRUE(form->Main_CDS.locate("SEQUENCIAL_REMESSA", 9300.0));
  driver.then_in_as<TF_ArquivoRemessaDetalhe>([](TF_ArquivoRemessaDetalhe& d) {
    ui::click(*d.b_Adiciona);
    d.close();
  });
  driver.then_in_as<TF_ArquivoRemessaDetalheAdiciona>([&](TF_ArquivoRemessaDetalheAdiciona& d) {
    // The lookup buttons start disabled and follow the chosen mode: changing to the borderô mode
    // below also disables the title lookup again.
    EXPECT_FALSE(d.kvPesquisa1->enabled());
    EXPECT_FALSE(d.kvPesquisa2->enabled());
    EXPECT_FALSE(d.kvPesquisa3->enabled());
    ui::click(*d.cxRadioButton3);
    ASSERT_TRUE(ui::click(*d.kvPesquisa1));
    EXPECT_EQ(d.Edit2->text(), "102");
    ui::click(*d.cxRadioButton5);
    EXPECT_FALSE(d.kvPesquisa1->enabled());
    ASSERT_TRUE(ui::click(*d.kvPesquisa3));
    EXPECT_EQ(d.Edit3->text(), "77");
    // Back to the first mode, because the species box is not available in the borderô mode.
    ui::click(*d.cxRadioButton1);
    ui::click(*d.CheckBox1);
    ASSERT_TRUE(ui::click(*d.kvPesquisa2));
    EXPECT_EQ(d.Edit1->text(), "DM");
    ui::click(*d.B_Cancela);
  });
  // The lookups are answered in the order in which they are queued: title, borderô, species. This
  // must match the order of the clicks in the step above.
  EscolheNaPesquisa(driver, "102", &titulos);
  EscolheNaPesquisa(driver, "77", &borderos);
  driver.then_in_as<TF_PesquisaGlobal_kv>([](TF_PesquisaGlobal_kv& w) {
    ui::Grid& g = *w.cxGrid1DBTableView1;
    // A single species is offered, so the double click needs no selection first. Its code is in
    // the second column.
    ASSERT_EQ(g.row_count(), 1);
    EXPECT_EQ(g.cell(0, 1), "DM");
    ASSERT_TRUE(ui::double_click(g));
  });
  ASSERT_TRUE(ui::click(*form->B_Altera));
  EXPECT_TRUE(driver.script_used_up());
  std::sort(titulos.begin(), titulos.end());
  EXPECT_EQ(titulos, (std::vector<std::string>{"100", "101", "102", "103"}));
  // Borderô 78 has no title with a pending instruction.
  EXPECT_EQ(borderos, std::vector<std::string>{"77"});
}

// A web-service remittance holds one instruction type: once it has one, the
// dialog attaches only pending instructions of that type.
TEST_F(AdicionaInstrucoes, AWebServiceRemittanceKeepsOneInstructionType) {
  // Gives code 3 an entry for bank 237 and title 100 a second, later instruction, 15, of that
  // code. Two pending instructions of code 3 now exist, 13 and 15.
  roda(connection(), R"sql(
INSERT INTO tarvo_fin.instrucao_banco (codigo_banco, codigo_instrucao_cobranca, codigo_instrucao)
  VALUES (237, 3, 3);
INSERT INTO tarvo_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,
  codigo_instrucao_cobranca, data) VALUES (15, 10, 3, '2025-05-14 09:00:00');
)sql");
  // When 13 is already in the remittance, the web-service types PM and PA accept only 15, the
  // other one of code 3. Type CM takes all, as does an empty remittance. 10 and 12 are missing
  // throughout because 15 and 13 are the later ones of their titles.
  const struct {
    const char* tipo;
    bool ja_tem_abatimento;
    const char* esperadas;
  } casos[] = {
      {"PM", true, "13,15"},
      {"PA", true, "13,15"},
      {"PM", false, "11,13,14,15"},  // an empty remittance takes any type
      {"CM", true, "11,13,14,15"},
  };
  for (const auto& c : casos) {
    roda(connection(), std::string("UPDATE tarvo_fin.conta_corrente SET tipo_remessa = '") +
                           c.tipo + "' WHERE sequencial_conta_corrente = 50");
    // Empties the remittance before each case; otherwise the instructions attached by the case
    // before would decide the type.
    roda(connection(),
         "UPDATE tarvo_fin.instrucao_titulo SET sequencial_remessa = NULL "
         "WHERE sequencial_instrucao_receber >= 10");
    if (c.ja_tem_abatimento)
      roda(connection(),
           "UPDATE tarvo_fin.instrucao_titulo SET sequencial_remessa = 9300 "
           "WHERE sequencial_instrucao_receber = 13");
    ui::ScriptedDriver driver;
    adiciona(driver, [](TF_ArquivoRemessaDetalheAdiciona& d) { ui::click(*d.B_OK); });
    EXPECT_EQ(anexadas(), c.esperadas) << c.tipo << " " << c.ja_tem_abatimento;
  }
}

TEST_F(ListaRemessa, TheFilterPanelSearchListsTheTypedAccount) {
  escolhe_conta("510");
  ASSERT_EQ(form->Main_CDS.record_count(), 2);
  // The list is closed first, so the two rows found afterwards must come from the search button.
  form->Main_CDS.close();
  ASSERT_TRUE(ui::click(*form->kvFiltro1->Button));
  EXPECT_EQ(form->Main_CDS.record_count(), 2);
  EXPECT_TRUE(form->Main_CDS.locate("SEQUENCIAL_REMESSA", 9002.0));
  // Another account typed: the search lists its remittances.
  ui::type_into(*form->EDT_ContaCorrente, "600");
  ASSERT_TRUE(ui::click(*form->kvFiltro1->Button));
  // Account 600 has the single remittance 9010, so neither the count nor the key can be left over
  // from account 510.
  ASSERT_EQ(form->Main_CDS.record_count(), 1);
  EXPECT_EQ(form->Main_CDS.field("SEQUENCIAL_REMESSA").as_int(), 9010);
}

TEST_F(ListaRemessa, TheDetailLookupGivesTheNewRemittanceItsAccount) {
  escolhe_conta("510");
  ui::ScriptedDriver driver;
  std::vector<std::string> contas;
  driver.then_in_as<TF_ArquivoRemessaDetalhe>([&](TF_ArquivoRemessaDetalhe& d) {
    // The list names the account: it can be neither typed nor looked up here.
    EXPECT_FALSE(d.kvPesquisa1->enabled());
    EXPECT_FALSE(d.DBEditNUMERO_CONTA->enabled());
    d.kvPesquisa1->set_enabled(true);  // as when the list names none
    // Opens the account lookup, which the step queued below answers with account 500.
    ASSERT_TRUE(ui::click(*d.kvPesquisa1));
    EXPECT_EQ(d.DBTextNOME_CONTA_CORRENTE->caption(), "CONTA NOVA");
    // The choice is written to the new row of the list's dataset, replacing account 51, and not
    // just shown in the detail.
    EXPECT_EQ(form->Main_CDS.field("SEQUENCIAL_CONTA_CORRENTE").as_int(), 50);
    d.close();
  });
  EscolheNaPesquisa(driver, "500", &contas);
  // Closing with an unsaved row asks whether to save it.
  driver.then(ModalResult::No);  // leaving without saving
  ui::click(*form->B_Novo);
  std::sort(contas.begin(), contas.end());
  // The Bradesco accounts of company 5.
  EXPECT_EQ(contas, (std::vector<std::string>{"500", "510", "520"}));
}

TEST(ClockCheck, ThreeHoursExactlyStillAgree) {
  const text::DateTime local = text::DateTime::from(2026, 5, 10, 12, 0, 0);
  // The limit is three hours in either direction, with 180 minutes still inside and 181 outside.
  // Minutes become days by dividing by 1440, so 180 gives exactly 0.125.
  const struct {
    int minutos;
    bool divergem;
  } cases[] = {{0, false},    {179, false}, {180, false}, {181, true},
               {-180, false}, {-181, true}, {600, true}};
  for (const auto& c : cases)
    EXPECT_EQ(RelogiosDivergentes(local.plus_days(c.minutos / 1440.0), local), c.divergem)
        << c.minutos;
}

// Has no rows or form of its own, because here the exported function creates the list and the
// tests watch what it leaves behind.
class EntryPoint : public testing_support::ModuleTest {};

TEST_F(EntryPoint, ModalShowsTheListAndLeavesNothingBehind) {
  connect("5");
  ui::ScriptedDriver driver;
  bool hub = false;
  driver.then_in_as<TF_ArquivoRemessa>([&](TF_ArquivoRemessa& f) {
    // Compared while the form is open, since the global pointer is null again after the call.
    hub = F_ArquivoRemessa == &f;
    EXPECT_EQ(f.caption(), "Arquivo de Remessa");
    ui::click(*f.B_Sair);
  });
  // 0x1200 | 255 has the low byte 255, which is not zero and so means modal. The call returns
  // after the exit button was clicked in the step.
  face::Ex_F_ArquivoRemessa(0, 0x1200 | 255);  // only the low byte counts
  EXPECT_TRUE(hub);
  EXPECT_EQ(F_ArquivoRemessa, nullptr);
  EXPECT_TRUE(driver.script_used_up());
}

// The modal call checks the clocks first: a server far from the computer's
// time gets the message, and no list is shown or left behind.
TEST_F(EntryPoint, DivergingClocksStopTheModalCall) {
  connect("5");
  // The session's clock moved eight hours away from the computer's.
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // Moves eight hours towards zero, or past it, so the result stays a valid offset: UTC-3 becomes
  // +5 and UTC+2 becomes -6. Eight hours are well over the three that the clock check allows.
  const long hours = tm.tm_gmtoff / 3600 + (tm.tm_gmtoff >= 0 ? -8 : 8);
  connection().run_plain("SET TIME ZONE INTERVAL '" + std::string(hours < 0 ? "-" : "+") +
                         std::to_string(std::labs(hours)) + ":00' HOUR TO MINUTE");
  ui::ScriptedDriver driver;
  // Dismisses the message. No step is queued for the list form, because it must not be shown.
  driver.then(ModalResult::Ok);
  face::Ex_F_ArquivoRemessa(0, 1);
  ASSERT_EQ(driver.shown().size(), 1u);
  EXPECT_EQ(driver.shown()[0].text, "Data/hora do servidor é muito diferente do computador local.");
  EXPECT_EQ(F_ArquivoRemessa, nullptr);
  EXPECT_TRUE(driver.script_used_up());
}

// The session reads the server's clock in the computer's zone, whatever the
// client's environment asked for.
TEST_F(EntryPoint, TheServersClockIsReadInTheComputersZone) {
  ::setenv("PGTZ", "Pacific/Kiritimati", 1);  // fourteen hours ahead of UTC
  // The variable is read when the session is opened, so it has to be set before connecting and can
  // be removed right after.
  connect("5");
  ::unsetenv("PGTZ");
  const double apart = DataHoraServidor().days() - text::DateTime::now().days();
  // Both times are in days, so the limit is one minute. A session left in the other zone would be
  // hours away, while the delay between the two readings is far smaller.
  EXPECT_LT(std::abs(apart), 1.0 / 24 / 60) << apart * 24 << " hours apart";
}

TEST_F(EntryPoint, ModelessLeavesTheListOpen) {
  connect("5");
  face::Ex_F_ArquivoRemessa(0, 0x100);  // low byte 0: modeless
  // The call returns at once and the form stays; the global pointer is the way to reach it.
  ASSERT_NE(F_ArquivoRemessa, nullptr);
  EXPECT_TRUE(F_ArquivoRemessa->visible());
  // No modal call cleans up here, so the test deletes the form itself. Deleting it must also clear
  // the global pointer, which would otherwise point to a destroyed form.
  delete F_ArquivoRemessa;
  EXPECT_EQ(F_ArquivoRemessa, nullptr);
}

}  // namespace
