// The host program's return import, run as the host runs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "importers/retorno_fixture.h"
#include "support/command.h"

using retorno_testing::RetornoTest;

namespace {

using HostRun = testing_support::CommandRun;

// Runs the host program's `retorno importar` as a child process and checks its exit status and
// output text. `start` launches it and hands back a pipe, `finish` collects the status and the
// text, and `tarvo` does both for tests with nothing to do in between. The lost-connection test
// keeps the two apart: it takes a table lock, starts the host, finds the blocked session through
// `waiting_session`, ends it and only then collects the result. The expected statuses are 0 for an
// import, 2 for a refused file with a JSON message, and 1 for an error.
class RetornoCommandTest : public RetornoTest {
 protected:
  // Starts the host program on the test's database; stderr too when asked.
  FILE* start(const std::string& args, bool errors = false) {
    // The assignment in front sets the variable for this one command. `args` goes to the shell
    // unquoted, so a path with a space would split in two. With stderr dropped, the tests that
    // compare the whole output see stdout alone.
    const std::string command = "TARVO_DB_NAME=" + database.name() + " " + TARVO_HOST_PATH +
                                " retorno importar " + args + (errors ? " 2>&1" : " 2>/dev/null");
    return testing_support::start_command(command);
  }
  static HostRun finish(FILE* pipe) { return testing_support::finish_command(pipe); }
  HostRun tarvo(const std::string& args) { return finish(start(args)); }
  // The server process of a session of the test's database that waits on a
  // lock; 0 when none comes to wait within half a minute.
  int waiting_session() {
    // A login of its own, apart from the session that holds the lock. The query takes the first
    // session of this database waiting on a lock, so a test must cause no more than one such wait.
    db::Connection login;
    database.connect(login);
    // 600 tries with 50 ms between them make the half minute.
    for (int tries = 0; tries < 600; ++tries) {
      db::Query q(login);
      q.sql = {"SELECT pid FROM pg_stat_activity",
               " WHERE datname = current_database() AND wait_event_type = 'Lock'"};
      q.open();
      if (!q.is_empty()) return static_cast<int>(q.field(0).as_int());
      q.close();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
  }
};

// The space at the end matters, as the tests append the next option directly.
const std::string kExport = "--export ex_importa_retorno_cobranca_bradesco ";

}  // namespace

TEST_F(RetornoCommandTest, PrintsTheRowsAndTheMessagesAsJson) {
  const HostRun r = tarvo(kExport + "--arquivo " + fixture("CB150301.RET") + " --banco 237");
  EXPECT_EQ(r.status, 0);
  // The third row: a rejection with its motives, in the column order of the
  // return table; columns the import did not set are left out.
  std::vector<std::string> lines;
  // Keeps only text closed by a line end; a tail without one would be dropped and show up as a
  // missing line in the count below.
  for (std::size_t at = 0, nl; (nl = r.out.find('\n', at)) != std::string::npos; at = nl + 1)
    lines.push_back(r.out.substr(at, nl - at));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2],
            "{\"LINHA\":4,\"SEU_NUMERO\":\"0000000001000000000000103\",\"NOSSO_NUMERO\":"
            "\"00000000789\",\"SEQUENCIAL_TITULO_RECEBER\":103,\"SEQUENCIAL_CONTA_CORRENTE\":1,"
            "\"SEQUENCIAL_CONTA_ORIGINAL\":1,\"CARTEIRA_BANCO\":9,\"CODIGO_OCORRENCIA\":3,"
            "\"DATA_MOVIMENTO\":\"2024-03-14\",\"DATA_OPERACAO\":\"2024-03-14\",\"DATA_CREDITO\":"
            "null,\"DATA_VENCIMENTO\":\"2024-04-10\",\"VALOR_PAGO\":0,\"VALOR_DESPESA\":0,"
            "\"VALOR_DESCONTO\":0,\"CODIGO_EMPRESA_BANCO\":null,\"NUMERO_TITULO\":\"NF-103\","
            "\"MOTIVO_REJEICAO\":\"Nosso número inválido, Carteira inválida\","
            "\"EXECUTA_RET_INSTRUCAO\":1,\"VENCIDO\":0,\"CARTEIRA_TITULO\":9,"
            "\"DESCRICAO_OCORRENCIA\":\"ENTRADA REJEITADA\",\"CODIGO_EMPRESA\":5,"
            "\"CONTA_ACRESCIMO1\":3101,\"CONTA_DESCONTO1\":4101,\"CODIGO_TIPO_BAIXA\":7,"
            "\"CODIGO_HISTORICO\":30,\"CODIGO_ESPECIE_MOVIMENTO\":\"CR\","
            "\"ATUALIZA_NOSSO_NUMERO\":0,\"VALOR_LIQUIDAR_RETORNO\":\"P\",\"VALOR_TITULO\":300,"
            "\"VALOR_ACRESCIMO\":0,\"VALOR_BRUTO\":0,\"VALOR_ABERTO\":300,"
            "\"NUMERO_CONTA_CORRENTE\":\"0012345\",\"DIGITO_CONTA_CORRENTE\":\"6\","
            "\"NUMERO_AGENCIA\":\"1234\",\"DIGITO_AGENCIA\":\"5\"}");
}

TEST_F(RetornoCommandTest, ARefusedFileIsASilentAbortWithItsMessage) {
  // Turns the name check on for every account. The path does not exist either, yet the expected
  // message is about the name.
  sql("UPDATE tarvo_fin.conta_corrente SET valida_prefixo_ext_retorno = 1");
  const HostRun r = tarvo(kExport + "--arquivo /nao/existe/RETORNO.TXT --banco 237 --conta 1");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out,
            "{\"mensagem\":{\"tipo\":\"alerta\",\"titulo\":\".:: Advertência ::.\",\"texto\":"
            "\"Nome do arquivo fora do padrão para o Banco Bradesco.\\rVerifique os prefixos e "
            "extensões de retorno, cadastrados no Banco.\"}}\n");
}

TEST_F(RetornoCommandTest, OnlyImportersAreCalled) {
  for (const char* name : {"DBSyncXE", "ex_gera_remessa_cobranca_bradesco", "nada"}) {
    const HostRun r = tarvo(std::string("--export ") + name + " --arquivo " +
                            fixture("CB150301.RET") + " --banco 237");
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_EQ(r.out, "") << name;
  }
}

TEST_F(RetornoCommandTest, ALostConnectionEndsTheImportWithOneErrorAndStatus1) {
  // The test holds a table that the import reads, so the host's session waits
  // on it; that session is then ended as a stopping server would end it.
  connection().begin();
  // ACCESS EXCLUSIVE conflicts even with a plain SELECT, so the import's read blocks until the
  // rollback.
  connection().run_plain("LOCK TABLE tarvo_fin.titulo_receber IN ACCESS EXCLUSIVE MODE");
  FILE* host = start(kExport + "--arquivo " + fixture("CB150301.RET") + " --banco 237", true);
  const int pid = waiting_session();
  if (pid) end_session(pid);
  // The lock must go before `finish`: if no waiting session was found, the host may still be
  // blocked on it and would never end. The assertion on `pid` comes after, so the process is
  // collected even when the test fails.
  connection().rollback();
  const HostRun r = finish(host);
  ASSERT_NE(pid, 0) << r.out;
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(
      r.out.starts_with("erro: A conexão com o banco de dados foi perdida na linha 2 do "
                        "arquivo de retorno; a importação foi interrompida e nenhuma "
                        "linha foi importada. ("))
      << r.out;
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;  // one message, no row
}

TEST_F(RetornoCommandTest, AFileOfAnotherBankIsRefusedWithItsMessageAndNoRow) {
  // Only the header's bank, 341 against `--banco 237`, is meant to cause the refusal. The message
  // quotes the bare file name, not the path.
  const std::string path =
      write("CB150301.RET", retorno_testing::header_line("341") + "\r\n" +
                                retorno_testing::record({{1, "1"}, {395, "000002"}}) + "\r\n");
  const HostRun r = tarvo(kExport + "--arquivo " + path + " --banco 237");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(
      r.out,
      "{\"mensagem\":{\"tipo\":\"alerta\",\"titulo\":\".:: Advertência ::.\",\"texto\":"
      "\"O arquivo \\\"CB150301.RET\\\" é retorno de outro banco: o cabeçalho traz o banco "
      "\\\"341\\\" na posição 77, e este importador lê o banco 237. Nada foi importado.\"}}\n");
}
