// The web-service wizard from the host program on the sample data: the
// remittances it files for a manual account, one per instruction type.
#include <gtest/gtest.h>

#include <string>

#include "platform/db/query.h"
#include "support/command.h"
#include "support/test_db.h"

namespace {

// Runs the plugboleto command as a process of its own and checks both what it prints and the rows
// it leaves behind. The fixture loads the sample first, `tarvo` passes the database name through
// the environment and folds stderr into the output, and `valor` reads the result back. Since
// `valor` uses a separate session, it sees only what the command has committed.
testing_support::CommandRun tarvo(const std::string& database, const std::string& args) {
  return testing_support::run_command("TARVO_DB_NAME=" + database + " " + TARVO_HOST_PATH + " " +
                                      args + " 2>&1");
}

class PlugBoletoCommand : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::load_sample(db); }
  // Gives the first column of the first row as text, or an empty string when the query finds no
  // row.
  std::string valor(const std::string& sql) {
    db::Connection c;
    c.definition = db.definition();
    c.open();
    testing_support::enable_role(c);
    db::Query q(c);
    q.sql = {sql};
    q.open();
    return q.eof() ? std::string() : q.field(0).as_string();
  }
  testing_support::TestDatabase db;
};

TEST_F(PlugBoletoCommand, FilesOneRemittancePerInstructionTypeOfTheAccount) {
  const auto r = tarvo(db.name(), "remessa plugboleto --conta 9001");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("\"DESC_INSTRUCAO\":\"REMESSA - ENTRADA DE TÍTULO\",\"TITULOS\":\"2\""),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\"DESC_INSTRUCAO\":\"PEDIDO DE BAIXA\",\"TITULOS\":\"1\""),
            std::string::npos)
      << r.out;
  // The automatic account's instruction stays pending.
  EXPECT_EQ(valor("SELECT string_agg(i.sequencial_instrucao_receber::text || '/' || "
                  "i.codigo_instrucao_cobranca::text, ',' ORDER BY i.sequencial_instrucao_receber) "
                  "FROM tarvo_fin.instrucao_titulo i JOIN tarvo_fin.remessa r ON "
                  "r.sequencial_remessa = i.sequencial_remessa WHERE r.sequencial_conta_corrente "
                  "= 9001"),
            "9001/1,9002/1,9003/2");
  // Instructions 9001 (code 1) and 9003 (code 2) must lie in different remittances; DISTINCT skips
  // nulls, so an unfiled one would give 1.
  EXPECT_EQ(valor("SELECT count(DISTINCT sequencial_remessa) FROM tarvo_fin.instrucao_titulo "
                  "WHERE sequencial_instrucao_receber IN (9001, 9003)"),
            "2");
  // The run must leave no rows under these two keys.
  EXPECT_EQ(valor("SELECT count(*) FROM tarvo.clausula_in WHERE chave IN (77, 99)"), "0");
}

TEST_F(PlugBoletoCommand, RefusesAnAccountOfAnotherType) {
  const auto r = tarvo(db.name(), "remessa plugboleto --conta 1");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("não é do PlugBoleto"), std::string::npos) << r.out;
}

}  // namespace
