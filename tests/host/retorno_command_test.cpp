// The host program's return import, run as the host runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>

#include "importers/retorno_fixture.h"

using retorno_testing::RetornoTest;

namespace {

struct HostRun {
  std::string out;
  int status;
};

class RetornoCommandTest : public RetornoTest {
 protected:
  HostRun tarvo(const std::string& args) {
    const std::string command = "TARVO_DB_NAME=" + database.name() + " " + TARVO_HOST_PATH +
                                " retorno importar " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    HostRun r{{}, -1};
    if (!pipe) return r;
    std::array<char, 4096> buf;
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) r.out.append(buf.data(), n);
    const int st = pclose(pipe);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
  }
};

const std::string kExport = "--export ex_importa_retorno_cobranca_bradesco ";

}  // namespace

TEST_F(RetornoCommandTest, PrintsTheRowsAndTheMessagesAsJson) {
  const HostRun r = tarvo(kExport + "--arquivo " + fixture("CB150301.RET") + " --banco 237");
  EXPECT_EQ(r.status, 0);
  // The third row: a rejection with its motives, in the column order of the
  // return table; columns the import did not set are left out.
  std::vector<std::string> lines;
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
