// The host program's remittance generation, run as the host runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/db/query.h"
#include "remittance/arquivo_remessa_detalhe.h"
#include "remittance/remessa_statements.h"
#include "support/sql_script.h"
#include "support/test_db.h"

namespace {

class RemessaCommandTest : public ::testing::Test {
 protected:
  // A session of the test's database as the module opens one: its role, language and formats.
  db::Connection& open(db::Connection& c) {
    database.connect(c);
    testing_support::enable_role(c);
    c.run_plain("CALL tarvo.set_nls_parameters()");
    return c;
  }

  // Scans of the instructions' table that the server has counted so far, read
  // once no other session of the test's database is left (a session's counts
  // are complete when it has ended) and the count has settled.
  long long instruction_scans() {
    db::Connection c;
    open(c);
    long long last = -1;
    for (int tries = 0; tries < 600; ++tries) {
      db::Query q(c);
      q.sql = {
          "SELECT (SELECT count(*) FROM pg_stat_activity",
          "         WHERE datname = current_database() AND pid <> pg_backend_pid()) AS others,",
          "       (SELECT seq_scan + idx_scan FROM pg_stat_user_tables",
          "         WHERE relname = 'instrucao_titulo') AS scans"};
      q.open();
      const long long scans = q.field("scans").as_int();
      if (q.field("others").as_int() == 0 && scans == last) return scans;
      last = scans;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return last;
  }

  testing_support::TestDatabase database;
};

// The form's copy of the chosen statement is not run again: one generation
// scans the instructions as often as the remittance statement read once does.
// The loaded rows are analysed first, so that both reads get the same plan
// (the server's own analysis could otherwise come between them).
TEST_F(RemessaCommandTest, GenerationRunsTheRemittanceStatementOnce) {
  {
    db::Connection c;
    testing_support::load_script(open(c), "host/sample/sample.sql");
    c.run_plain("ANALYZE");
  }
  const long long loaded = instruction_scans();
  {
    db::Connection c;
    TF_ArquivoRemessaDetalhe form(nullptr, open(c));
    db::Query& rows = form.qryRemessaCNAB400;
    rows.fetch_batch = 1000;
    rows.single_rows = true;  // as the generation reads it
    rows.settings = AjustesDaLeituraDaRemessa();
    rows.param("CODIGO_BANCO") = 237.0;
    rows.param("SEQUENCIAL_REMESSA") = 1.0;
    rows.open();
    int read = 0;
    for (; !rows.eof(); rows.next()) ++read;
    ASSERT_GT(read, 0);
  }
  const long long read_once = instruction_scans();

  const auto file =
      std::filesystem::temp_directory_path() / ("remessa_command_" + database.name() + ".txt");
  const std::string command =
      "TARVO_DB_NAME=" + database.name() + " " + TARVO_HOST_PATH +
      " remessa gerar --remessa 1 --export ex_gera_remessa_cobranca_bradesco --arquivo " +
      file.string() + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  EXPECT_TRUE(std::filesystem::exists(file));
  std::filesystem::remove(file);

  EXPECT_EQ(instruction_scans() - read_once, read_once - loaded);
}

}  // namespace
