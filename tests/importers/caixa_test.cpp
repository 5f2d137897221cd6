// The Caixa importers on lines built at their positions (caixa-cnab400: detail
// "1" with the beneficiary code at 21-27, the nosso número at 57-73, the
// rejection motive at 80-82, the occurrence at 109-110 and its date at
// 111-116, the document number at 117-126; the system reads expenses at
// 176-188, discount at 241-253, paid at 254-266, the credit date at 294-299
// and the sequence at 395-400).
#include <gtest/gtest.h>

#include "importers/importer_routines.h"
#include "importers/retorno_fixture.h"

namespace {

using retorno_testing::record;
using Fields = std::vector<std::pair<int, std::string>>;

// Bank 104: account 30 numbered 123456 and account 31 numbered 12345; title
// 601 of account 30.
const char* const kBankSql = R"sql(
INSERT INTO tarvo_fin.banco (codigo_banco, nome) VALUES (104, 'Caixa') ON CONFLICT DO NOTHING;
INSERT INTO tarvo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito)
VALUES (13, 104, '0104', '0');
INSERT INTO tarvo_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia,
  codigo_empresa, numero_conta, digito, ativa, cobranca_caucionada)
VALUES (30, 13, 5, '123456', '1', 'S', 1), (31, 13, 5, '12345', '2', 'S', 0);
INSERT INTO tarvo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente,
  numero_titulo, sequencial_especie_titulo, id_especie_cobranca, codigo_banco,
  sequencial_conta_corrente, numero_titulo_banco, data_emissao, data_vencimento, valor)
VALUES (601, 5, 1, 'NF-601', 1, 1, 104, 30, '14000000000000601', '2024-02-10', '2024-03-10', 10);
)sql";

// Header "02RETORNO", bank 104 at 77-79, beneficiary code 0123456 at 31-37.
const std::string kHeader = record({{1, "02RETORNO"}, {31, "0123456"}, {77, "104"}});

std::string detail(const Fields& changes = {}) {
  std::string line = record({{1, "1"},
                             {57, "14000000000000601"},
                             {80, "012"},
                             {109, "06"},
                             {111, "150324"},
                             {117, "0000000601"},
                             {176, "0000000000250"},
                             {241, "0000000000100"},
                             {254, "0000000010000"},
                             {294, "180324"},
                             {395, "000002"}});
  return retorno_testing::changed(line, changes);
}

class CaixaTest : public retorno_testing::RetornoTest {
 protected:
  CaixaTest() { more_sql = kBankSql; }
};

TEST_F(CaixaTest, BothVersionsReadTheHeadersAccountFirst) {
  struct Case {
    void (*importer)(TF_ArquivoRetornoDetalhe**);
    const char* account;         // header 31-36 (12345) or 31-37 (123456)
    const char* operation_date;  // DATA_OPERACAO
  } cases[] = {
      {ImportaRetornoCobrancaCaixa, "31", ""},
      {ImportaRetornoCobrancaCaixaV2, "30", "15/03/2024"},
  };
  for (const auto& c : cases) {
    // The last header counts, though it comes after the detail: the headers
    // are read in a first pass.
    importa_linhas(
        c.importer,
        {record({{1, "02RETORNO"}, {31, "0000000"}, {77, "104"}}), detail(), "9", kHeader}, 104);
    ASSERT_EQ(rows().record_count(), 1);
    EXPECT_EQ(at(0, "SEQUENCIAL_CONTA_CORRENTE"), c.account);
    EXPECT_EQ(at(0, "DATA_OPERACAO"), c.operation_date);
    EXPECT_EQ(at(0, "SEU_NUMERO"), "0000000601");
    EXPECT_EQ(at(0, "NOSSO_NUMERO"), "14000000000000601");
    EXPECT_EQ(at(0, "SEQUENCIAL_TITULO_RECEBER"), "601");
    EXPECT_EQ(at(0, "DATA_MOVIMENTO"), "15/03/2024");
    // Account 30 is caucionada: the credit date is still 294-299.
    EXPECT_EQ(at(0, "DATA_CREDITO"), "18/03/2024");
    EXPECT_EQ(at(0, "VALOR_DESPESA"), "2,5");
    EXPECT_EQ(at(0, "VALOR_DESCONTO"), "1");
    EXPECT_EQ(at(0, "VALOR_PAGO"), "100");
    EXPECT_EQ(at(0, "MOTIVO_REJEICAO"), "Movimento duplicado");
    EXPECT_EQ(at(0, "LINHA"), "2");
    // Every line read twice, the progress counts it once.
    EXPECT_EQ(form->progresso.max(), 4);
    EXPECT_EQ(form->progresso.position(), 4);
  }
}

TEST_F(CaixaTest, MotiveCodesAreTheLastTwoOfThreeCharacters) {
  struct Case {
    const char* field;
    const char* expected;
  } cases[] = {
      {"012", "Movimento duplicado"},
      {" 12", ""},
      {"12 ", ""},
      {"000", ""},
      {"   ", ""},
      {"084", "Protesto inválido para título sem Número do documento (seu número)"},
  };
  for (const auto& c : cases)
    for (const char* occurrence : {"03", "26"}) {
      importa_linhas(ImportaRetornoCobrancaCaixaV2,
                     {kHeader, detail({{80, c.field}, {109, occurrence}})}, 104);
      ASSERT_EQ(rows().record_count(), 1);
      EXPECT_EQ(at(0, "MOTIVO_REJEICAO"), c.expected) << "[" << c.field << "]";
    }
}

TEST_F(CaixaTest, LayoutItems) {
  ui::ScriptedDriver shown;
  importa_linhas(ImportaRetornoCobrancaCaixa, {kHeader, detail()}, 104, 0);
  EXPECT_EQ(rows().record_count(), 0);
  ASSERT_EQ(shown.shown().size(), 1u);
  EXPECT_EQ(shown.shown()[0].text, "Layout \"CNAB240\" não disponível para o banco Caixa.");
  importa_linhas(ImportaRetornoCobrancaCaixaV2, {kHeader, detail()}, 104, 2);
  EXPECT_EQ(rows().record_count(), 0);
  EXPECT_EQ(shown.shown().size(), 1u);
}

}  // namespace
