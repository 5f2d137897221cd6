// The host program refuses options it cannot use before it does anything, and
// says which option and value were wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/db/connection.h"
#include "support/command.h"
#include "support/sql_script.h"
#include "support/test_db.h"

namespace {

using HostRun = testing_support::CommandRun;

HostRun tarvo(const std::string& database, const std::string& args,
              const std::string& password = "") {
  std::string command = "TARVO_DB_NAME=" + database + " ";
  if (!password.empty()) command += "TARVO_DB_PASSWORD=" + password + " ";
  return testing_support::run_command(command + TARVO_HOST_PATH + " " + args + " 2>&1");
}

TEST(HostOptions, BadValuesAreRefusedNamingTheOptionAndTheValue) {
  testing_support::TestDatabase db;
  const std::string importer =
      "retorno importar --export ex_importa_retorno_cobranca_bradesco --arquivo x.RET ";
  const struct {
    std::string args;
    std::string message;
  } cases[] = {
      {"remessa gerar --remessa abc",
       "erro: opção --remessa: valor 'abc' inválido (esperado um número inteiro)\n"},
      {"remessa gerar --remessa 1.5",
       "erro: opção --remessa: valor '1.5' inválido (esperado um número inteiro)\n"},
      {importer + "--banco abc",
       "erro: opção --banco: valor 'abc' inválido (esperado um número inteiro)\n"},
      {importer + "--banco 237x",
       "erro: opção --banco: valor '237x' inválido (esperado um número inteiro)\n"},
      {importer + "--banco 237 --layout 9",
       "erro: opção --layout: valor '9' inválido (esperado 0, 1, 2 ou 3)\n"},
      {importer + "--banco 237 --conta 1a",
       "erro: opção --conta: valor '1a' inválido (esperado um número inteiro)\n"},
      {importer + "--banco 998", "erro: opção --banco: o banco 998 não existe\n"},
      {"connect --empresa", "erro: opção --empresa sem valor\n"},
      {"connect --empresa 5x",
       "erro: opção --empresa: valor '5x' inválido (esperado um número inteiro)\n"},
      {"connect --nada 1", "erro: opção desconhecida --nada\n"},
  };
  for (const auto& c : cases) {
    const HostRun r = tarvo(db.name(), c.args);
    EXPECT_EQ(r.status, 1) << c.args;
    EXPECT_EQ(r.out, c.message) << c.args;
  }
}

// A failed connect shows its error and nothing else: the module is shut down
// as it should be, so unloading it finds nothing left over.
TEST(HostOptions, AFailedConnectShowsOnlyItsError) {
  testing_support::TestDatabase db;
  const HostRun r = tarvo(db.name(), "connect", "not-the-password");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.out.starts_with("erro: could not connect to the database")) << r.out;
  EXPECT_EQ(r.out.find("dxFinalize"), std::string::npos) << r.out;
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
}

}  // namespace

namespace {

// --export names the writer that runs instead of the account's; a name that is
// not a writer of the module is refused before anything is written.
TEST(HostOptions, ExportNamesTheWriter) {
  testing_support::TestDatabase db;
  testing_support::load_sample(db);
  const std::string path = ::testing::TempDir() + "export_" + db.name() + ".rem";
  const struct {
    std::string name;
    int status;
    std::string out;
  } cases[] = {
      {"ex_importa_retorno_cobranca_bradesco", 1,
       "erro: opção --export: o módulo não tem o gerador de remessa "
       "'ex_importa_retorno_cobranca_bradesco'\n"},
      {"EX_GERA_REMESSA_COBRANCA_BRADESCO", 1,
       "erro: opção --export: o módulo não tem o gerador de remessa "
       "'EX_GERA_REMESSA_COBRANCA_BRADESCO'\n"},
      {"ex_gera_remessa_cobranca_bradesco", 0, "arquivo=" + path + "\n"},
  };
  for (const auto& c : cases) {
    const HostRun r =
        tarvo(db.name(), "remessa gerar --remessa 1 --arquivo " + path + " --export " + c.name);
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_EQ(r.out, c.out) << c.name;
  }
}

}  // namespace
