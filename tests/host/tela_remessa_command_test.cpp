// The remittance list driven from the host program on the sample data: the
// account's remittances as JSON rows, and a new one created through the list.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/db/query.h"
#include "support/command.h"
#include "support/test_db.h"

namespace {

// Runs one command of the host program in a process of its own, so successive calls in a test
// share nothing but the database. Both output streams are merged, which lets the tests compare
// error messages through the same out text.
testing_support::CommandRun tarvo(const std::string& database, const std::string& args) {
  return testing_support::run_command("TARVO_DB_NAME=" + database + " " + TARVO_HOST_PATH + " " +
                                      args + " 2>&1");
}

// Counts line ends, not lines: text after the last '\n' isn't counted, so "a\nb" gives 1. The
// listings print one JSON object per line, which makes this the number of rows.
int lines(const std::string& s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

// GoogleTest builds a new fixture for each test, so each one starts from freshly loaded sample
// data, and what a test adds or removes doesn't reach the others.
class TelaRemessaCommand : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::load_sample(db); }
  testing_support::TestDatabase db;
};

TEST_F(TelaRemessaCommand, ListsTheAccountsRemittancesNewestFirst) {
  const auto r = tarvo(db.name(), "remessa listar --conta 5001");
  ASSERT_EQ(r.status, 0) << r.out;
  // Must stop the test on failure: the cuts below rely on the first '\n' being there to separate
  // the two rows.
  ASSERT_EQ(lines(r.out), 2) << r.out;
  const std::string first = r.out.substr(0, r.out.find('\n'));
  const std::string second = r.out.substr(r.out.find('\n') + 1);
  // The listing gives numbers as quoted strings. Including the closing quote in the search keeps
  // "5002" from matching a longer number that begins the same way.
  EXPECT_NE(first.find("\"SEQUENCIAL_REMESSA\": \"5002\""), std::string::npos) << r.out;
  EXPECT_NE(first.find("\"NUMERO_REMESSA\": \"9\""), std::string::npos) << r.out;
  EXPECT_NE(first.find("\"DATA_ENVIO\": null"), std::string::npos) << r.out;
  EXPECT_NE(first.find("\"TITULOS\": \"1\""), std::string::npos) << r.out;
  EXPECT_NE(second.find("\"SEQUENCIAL_REMESSA\": \"5001\""), std::string::npos) << r.out;
  EXPECT_NE(second.find("\"NOME_ARQUIVO\": \"/var/tmp/tarvo/remessa/CB010801.REM\""),
            std::string::npos)
      << r.out;
  EXPECT_NE(second.find("\"USUARIO\": \"TARVO\""), std::string::npos) << r.out;
}

// The new remittance follows the latest by date (9) and carries the identifier
// of a post: day and month, then "001".
TEST_F(TelaRemessaCommand, NewCreatesTheNextRemittanceOfTheAccount) {
  const auto r = tarvo(db.name(), "remessa nova --conta 5001");
  ASSERT_EQ(r.status, 0) << r.out;
  ASSERT_EQ(lines(r.out), 1) << r.out;
  EXPECT_NE(r.out.find("\"NUMERO_REMESSA\": \"10\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"SEQUENCIAL_CONTA_CORRENTE\": \"5001\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("001\""), std::string::npos) << r.out;

  // Reads the result over a second connection, after the command's process has ended, so only what
  // it committed can be seen.
  db::Connection c;
  c.definition = db.definition();
  c.open();
  testing_support::enable_role(c);
  db::Query q(c);
  // The cast to date drops any time of day, so the row matches on the day alone. A count returns a
  // row even when nothing matches, so the field can be read without testing for the end.
  q.sql = {
      "SELECT count(*) N FROM tarvo_fin.remessa WHERE sequencial_conta_corrente = 5001 "
      "AND numero_remessa = 10 AND data::date = current_date"};
  q.open();
  EXPECT_EQ(q.field("N").as_int(), 1);

  // Still empty at the next listing: it goes.
  const auto l = tarvo(db.name(), "remessa listar --conta 5001");
  EXPECT_EQ(l.status, 0) << l.out;
  // The count is back to the two sample remittances; three would mean that number 10 had been
  // kept.
  EXPECT_EQ(lines(l.out), 2) << l.out;
}

TEST_F(TelaRemessaCommand, RemoveTakesTheInstructionOutOfTheRemittance) {
  const auto r = tarvo(db.name(), "remessa remover --remessa 5002 --instrucao 5001");
  EXPECT_EQ(r.status, 0) << r.out;
  // The dialog's question is printed as a message and the command goes on without waiting for an
  // answer. The count of removed instructions comes last, hence the ends_with below.
  EXPECT_NE(r.out.find("mensagem: [confirmation] Deseja remover o(s) registro(s) selecionado(s) ?"),
            std::string::npos)
      << r.out;
  EXPECT_TRUE(r.out.ends_with("removidas=1\n")) << r.out;
  const auto l = tarvo(db.name(), "remessa listar --conta 5001");
  EXPECT_NE(l.out.find("\"TITULOS\": \"0\""), std::string::npos) << l.out;
}

// The order of the three calls carries the test, as each takes instructions away from the next.
// Mode 3 attaches one by its title, mode 1 attaches the one left over, and mode 2 then finds none,
// even with a range of ten years.
TEST_F(TelaRemessaCommand, AddAttachesThePendingInstructions) {
  const auto titulo = tarvo(db.name(), "remessa adicionar --remessa 5002 --modo 3 --titulo 5002-1");
  EXPECT_EQ(titulo.status, 0) << titulo.out;
  EXPECT_TRUE(titulo.out.ends_with("adicionadas=1\n")) << titulo.out;
  const auto todas = tarvo(db.name(), "remessa adicionar --remessa 5002 --modo 1");
  EXPECT_EQ(todas.status, 0) << todas.out;
  EXPECT_TRUE(todas.out.ends_with("adicionadas=1\n")) << todas.out;
  const auto nada = tarvo(db.name(),
                          "remessa adicionar --remessa 5002 --modo 2 --de 01/01/2020 --ate "
                          "31/12/2030");
  EXPECT_EQ(nada.status, 0) << nada.out;
  EXPECT_TRUE(nada.out.ends_with("adicionadas=0\n")) << nada.out;
}

TEST_F(TelaRemessaCommand, DatesOfTheRangeReachTheDialogsDateEdits) {
  // Attaching this title first leaves a single pending instruction, so the counts below can only
  // be 0 or 1.
  const auto titulo = tarvo(db.name(), "remessa adicionar --remessa 5002 --modo 3 --titulo 5002-1");
  ASSERT_EQ(titulo.status, 0) << titulo.out;
  // The one instruction of the account still pending, and its date.
  db::Connection c;
  c.definition = db.definition();
  c.open();
  testing_support::enable_role(c);
  db::Query q(c);
  // The date is read from the database instead of being written in the test, and to_char gives it
  // in the dd/mm/yyyy form that --de and --ate take.
  q.sql = {"SELECT to_char(I.DATA, 'DD/MM/YYYY') FROM TARVO_FIN.INSTRUCAO_TITULO I",
           "  JOIN TARVO_FIN.TITULO_RECEBER T USING (SEQUENCIAL_TITULO_RECEBER)",
           " WHERE I.SEQUENCIAL_REMESSA IS NULL AND T.SEQUENCIAL_CONTA_CORRENTE = 5001"};
  q.open();
  ASSERT_FALSE(q.eof());
  const std::string dia = q.field(0).as_string();
  // Has to run before the matching range: it attaches nothing, so the instruction is still pending
  // for the next call.
  const auto longe = tarvo(db.name(),
                           "remessa adicionar --remessa 5002 --modo 2 --de 01/01/2001 --ate "
                           "31/12/2001");
  EXPECT_EQ(longe.status, 0) << longe.out;
  EXPECT_TRUE(longe.out.ends_with("adicionadas=0\n")) << longe.out;
  // The same day at both ends must still find the instruction, so the range includes its limits.
  const auto perto =
      tarvo(db.name(), "remessa adicionar --remessa 5002 --modo 2 --de " + dia + " --ate " + dia);
  EXPECT_EQ(perto.status, 0) << perto.out;
  EXPECT_TRUE(perto.out.ends_with("adicionadas=1\n")) << perto.out;
  // A date the edit does not take stops the command before any form opens.
  const auto errada =
      tarvo(db.name(), "remessa adicionar --remessa 5002 --modo 2 --de 31/02/2025 --ate " + dia);
  EXPECT_EQ(errada.status, 1);
  EXPECT_EQ(errada.out, "erro: opção --de: data '31/02/2025' inválida (esperado dd/mm/aaaa)\n");
}

TEST_F(TelaRemessaCommand, AnUnknownAccountIsRefused) {
  const auto r = tarvo(db.name(), "remessa listar --conta 4999");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "erro: opção --conta: a conta 4999 não existe\n");
}

}  // namespace

namespace {

// Remittance 1 is of account 1, whose number "0012345" reads as the number of
// two other accounts ("12345"): the generation picks it through the lookup.
TEST_F(TelaRemessaCommand, GenerationTellsWhetherThisRunWroteTheFile) {
  // The database name keeps the path distinct between runs that use different databases.
  const std::filesystem::path arquivo =
      std::filesystem::path(::testing::TempDir()) / ("remessa_1_" + db.name() + ".rem");
  // Clears a leftover of an earlier run, so that finding the file below proves this run wrote it.
  // Removing a file that doesn't exist is no error.
  std::filesystem::remove(arquivo);
  const auto primeira = tarvo(db.name(), "remessa gerar --remessa 1 --arquivo " + arquivo.string());
  EXPECT_EQ(primeira.status, 0) << primeira.out;
  EXPECT_NE(primeira.out.find("arquivo="), std::string::npos) << primeira.out;
  EXPECT_TRUE(std::filesystem::exists(arquivo));
  // Sent already: refused, and no file of this run named.
  const auto segunda = tarvo(db.name(), "remessa gerar --remessa 1 --arquivo " + arquivo.string());
  // Status 2 marks a refused generation, unlike the 1 that a wrong option gives in the tests
  // above.
  EXPECT_EQ(segunda.status, 2) << segunda.out;
  // The file of the first run is still on disk at this same path, so its existence says nothing
  // about the second run; only the missing "arquivo=" does.
  EXPECT_EQ(segunda.out.find("arquivo="), std::string::npos) << segunda.out;
  std::filesystem::remove(arquivo);
}

}  // namespace
