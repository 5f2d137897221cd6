// The Votorantim importer on lines built at its positions (detail "1":
// seu número 38-62 with the account key at 38-47 and the title key at 48-62;
// nosso número 63-72; occurrence 101-102, not 109-110; occurrence date
// 111-116; expenses 176-188 plus 189-201; paid 254-266; credit date 296-301,
// or the occurrence date for a caucionada account; motives 367-374; sequence
// 395-400).
#include <gtest/gtest.h>

#include "importers/importer_routines.h"
#include "importers/retorno_fixture.h"

namespace {

using retorno_testing::record;
using Fields = std::vector<std::pair<int, std::string>>;

// Bank 655: account 69, caucionada account 70; title 851 numbered
// "0000000851". Occurrence 06 settles.
const char* const kBankSql = R"sql(
INSERT INTO tarvo_fin.banco (codigo_banco, nome) VALUES (655, 'Votorantim') ON CONFLICT DO NOTHING;
INSERT INTO tarvo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito)
VALUES (28, 655, '0001', '0');
INSERT INTO tarvo_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia,
  codigo_empresa, numero_conta, digito, ativa, cobranca_caucionada)
VALUES (69, 28, 5, '65500', '1', 'S', 0), (70, 28, 5, '65501', '1', 'S', 1);
INSERT INTO tarvo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente,
  numero_titulo, sequencial_especie_titulo, id_especie_cobranca, codigo_banco,
  sequencial_conta_corrente, numero_titulo_banco, data_emissao, data_vencimento, valor)
VALUES (851, 5, 1, 'NF-851', 1, 1, 655, 69, '0000000851', '2024-02-10', '2024-03-10', 100);
INSERT INTO tarvo_fin.instrucao_banco (codigo_banco, codigo_instrucao_cobranca, codigo_instrucao,
  liquida_titulo)
VALUES (655, 2, 6, 1);
)sql";

// Occurrence 06 at 101-102 (02 at 109-110) on 15/03/2024, account 69.
std::string detail(const Fields& changes = {}) {
  // The ten digits at 38 are account key 69 and the fifteen after them a zero title key, so only
  // the nosso número at 63 leads to title 851. Occurrence 02 at 109 and the differing dates at 111
  // and 296 are there on purpose: a field read from the wrong place gives another value instead of
  // passing by chance.
  std::string line = record({{1, "1"},
                             {38, "0000000069000000000000000"},
                             {63, "0000000851"},
                             {101, "06"},
                             {109, "02"},
                             {111, "150324"},
                             {176, "0000000000250"},
                             {189, "0000000000100"},
                             {254, "0000000010000"},
                             {296, "180324"},
                             {395, "000002"}});
  return retorno_testing::changed(line, changes);
}

class VotorantimTest : public retorno_testing::RetornoTest {
 protected:
  // GoogleTest constructs the fixture before it calls SetUp, so the extra SQL is already in place
  // by then.
  VotorantimTest() { more_sql = kBankSql; }
};

TEST_F(VotorantimTest, ReadsTheOccurrenceAt101AndTheCaucionadaCredit) {
  // The second line replaces only the account key at 38-47. It keeps the same credit date at 296,
  // so any difference in DATA_CREDITO comes from the account.
  importa_cnab400(ImportaRetornoCobrancaVotorantim, 655, {detail(), detail({{38, "0000000070"}})});
  ASSERT_EQ(rows().record_count(), 2);
  EXPECT_EQ(at(0, "CODIGO_OCORRENCIA"), "6");
  // The bank's seeded instruction 6 has liquida_titulo 1; occurrence 02 has no such row here.
  EXPECT_EQ(at(0, "EXECUTA_MOV_BANCARIO"), "1");
  EXPECT_EQ(at(0, "SEU_NUMERO"), "0000000069000000000000000");
  EXPECT_EQ(at(0, "NOSSO_NUMERO"), "0000000851");
  EXPECT_EQ(at(0, "SEQUENCIAL_TITULO_RECEBER"), "851");
  EXPECT_EQ(at(0, "SEQUENCIAL_CONTA_CORRENTE"), "69");
  EXPECT_EQ(at(0, "CODIGO_EMPRESA_BANCO"), "");
  EXPECT_EQ(at(0, "DATA_MOVIMENTO"), "15/03/2024");
  EXPECT_EQ(at(0, "DATA_OPERACAO"), "");
  // Both expense fields are added, 2.50 + 1.00, and the paid amount stays at 100 without them.
  EXPECT_EQ(at(0, "VALOR_DESPESA"), "3,5");
  EXPECT_EQ(at(0, "VALOR_PAGO"), "100");
  EXPECT_EQ(at(0, "DATA_CREDITO"), "18/03/2024");
  EXPECT_EQ(at(0, "LINHA"), "2");
  EXPECT_EQ(at(1, "SEQUENCIAL_CONTA_CORRENTE"), "70");
  // Account 70 has cobranca_caucionada 1, so 150324 at 111 is taken over 180324 at 296.
  EXPECT_EQ(at(1, "DATA_CREDITO"), "15/03/2024");
}

// The occurrence decides how the eight characters are split. Under 25, "13391404" is the two codes
// 1339 and 1404; under 17, "0511" is 05 and 11, giving two motives. Blanks add nothing, and a code
// or occurrence without a text leaves the motive empty.
TEST_F(VotorantimTest, MotivesReadAsTwoAndAsFourCharacterCodes) {
  struct Case {
    const char* occurrence;
    const char* codes;
    const char* motive;
  } cases[] = {
      {"24", "3111    ", "SUSTAÇÃO SOLICITADA AG. CEDENTE"},
      {"25", "13391404", "NÃO RECEBEU A MERCADORIA, NÃO RECEBEU A FATURA"},
      {"17", "0511    ", "DATA DE VENCIMENTO INVÁLIDA OU COM O MESMO CONTEÚDO, CEP INVÁLIDO"},
      {"18", "16      ",
       "ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADOS"},
      {"18", "01      ", ""},
      {"06", "0511    ", ""},
  };
  for (const auto& c : cases) {
    importa_cnab400(ImportaRetornoCobrancaVotorantim, 655,
                    {detail({{101, c.occurrence}, {367, c.codes}})});
    // One row after each import shows that the rows of the previous case do not pile up.
    ASSERT_EQ(rows().record_count(), 1);
    EXPECT_EQ(at(0, "MOTIVO_REJEICAO"), c.motive) << c.occurrence << " " << c.codes;
  }
}

}  // namespace
