// The Credit Partners importer on lines built at its positions (detail "1":
// company code 24-29, seu número 38-62, nosso número 63-79, occurrence
// 109-110 and its date 111-116, title number 117-126, due date 147-152, the
// title's identifier at the factoring company 189-197, discount 241-253, paid
// 254-266, credit date 296-301, motives 378-385, sequence 395-400).
#include <gtest/gtest.h>

#include "importers/importer_routines.h"
#include "importers/retorno_fixture.h"

namespace {

using retorno_testing::record;
using Fields = std::vector<std::pair<int, std::string>>;

// Title 831 (bank 341, bank number "00000000831") carries the identifier
// 555000831; title 201 of the base data is of bank 341 with bank number
// "00000000123".
const char* const kBankSql = R"sql(
UPDATE tarvo_fin.titulo_receber SET identificador_titulo_banco = '555000831'
 WHERE sequencial_titulo_receber = 201;
)sql";

std::string detail(const Fields& changes = {}) {
  std::string line = record({{1, "1"},
                             {24, "000777"},
                             {38, "SEU-201"},
                             {63, "99999999999999999"},
                             {109, "06"},
                             {111, "150324"},
                             {117, "NF-X"},
                             {147, "100324"},
                             {189, "555000831"},
                             {241, "0000000000100"},
                             {254, "0000000005000"},
                             {296, "180324"},
                             {395, "000002"}});
  return retorno_testing::changed(line, changes);
}

class CreditPartnersTest : public retorno_testing::RetornoTest {
 protected:
  CreditPartnersTest() { more_sql = kBankSql; }
};

TEST_F(CreditPartnersTest, TitleByIdentifierThenByNossoNumero) {
  struct Case {
    const char* name;
    Fields changes;
    const char* title;
  } cases[] = {
      {"identifier", {}, "201"},
      {"identifier unknown, nosso número of bank 341",
       {{189, "000000001"}, {63, "00000000123      "}},
       "201"},
      {"identifier blank", {{189, "         "}, {63, "00000000123      "}}, "201"},
      {"neither", {{189, "000000001"}}, "0"},
  };
  for (const auto& c : cases) {
    importa_cnab400(ImportaRetornoCobrancaCreditPartners, 237, {detail(c.changes)});
    ASSERT_EQ(rows().record_count(), 1) << c.name;
    EXPECT_EQ(at(0, "SEQUENCIAL_TITULO_RECEBER"), c.title) << c.name;
    EXPECT_EQ(at(0, "SEQUENCIAL_CONTA_CORRENTE"), "") << c.name;  // no account search
  }
  importa_cnab400(ImportaRetornoCobrancaCreditPartners, 237, {detail()});
  EXPECT_EQ(at(0, "CODIGO_EMPRESA_BANCO"), "777");
  EXPECT_EQ(at(0, "SEU_NUMERO"), "SEU-201");
  EXPECT_EQ(at(0, "IDENTIFICADOR_TITULO_BANCO"), "555000831");
  EXPECT_EQ(at(0, "DATA_MOVIMENTO"), "15/03/2024");
  EXPECT_EQ(at(0, "VALOR_PAGO"), "50");
  EXPECT_EQ(at(0, "DATA_CREDITO"), "18/03/2024");
  EXPECT_EQ(at(0, "LINHA"), "2");
}

TEST_F(CreditPartnersTest, TheIdentifierFindsOnlyATitleOfTheBankSearched) {
  // Title 101 (bank 237) shares the identifier of title 201 (bank 341); the
  // importer searches Itaú's titles.
  sql("UPDATE tarvo_fin.titulo_receber SET identificador_titulo_banco = '555000831' "
      "WHERE sequencial_titulo_receber = 101");
  importa_cnab400(ImportaRetornoCobrancaCreditPartners, 237, {detail()});
  EXPECT_EQ(at(0, "SEQUENCIAL_TITULO_RECEBER"), "201");
  // Of another bank alone: not found by the identifier, then by the nosso número.
  sql("UPDATE tarvo_fin.titulo_receber SET identificador_titulo_banco = NULL "
      "WHERE sequencial_titulo_receber = 201");
  importa_cnab400(ImportaRetornoCobrancaCreditPartners, 237, {detail()});
  EXPECT_EQ(at(0, "SEQUENCIAL_TITULO_RECEBER"), "0");
  importa_cnab400(ImportaRetornoCobrancaCreditPartners, 237, {detail({{63, "00000000123      "}})});
  EXPECT_EQ(at(0, "SEQUENCIAL_TITULO_RECEBER"), "201");
  // A correspondent bank counts as the title's bank.
  sql("UPDATE tarvo_fin.titulo_receber SET banco_correspondente = 341 "
      "WHERE sequencial_titulo_receber = 101");
  importa_cnab400(ImportaRetornoCobrancaCreditPartners, 237, {detail()});
  EXPECT_EQ(at(0, "SEQUENCIAL_TITULO_RECEBER"), "101");
}

TEST_F(CreditPartnersTest, FixedOccurrencesSettleAndMotivesByOccurrence) {
  struct Case {
    const char* occurrence;
    const char* codes;
    const char* settles;
    const char* motive;
  } cases[] = {
      {"05", "62", "1", "Baixa por ter sido Recomprado"},
      {"36", "", "1", ""},
      {"37", "", "1", ""},
      {"43", "", "1", ""},
      {"72", "", "1", ""},
      {"06", "", "", ""},  // settles for Bradesco's table, not here
      {"42", "5799", "", "Título Aceito"},
      {"42", "5758", "", "Título Aceito, Divergências na Mercadoria"},
      {"39", "06", "", "Nosso Número Inválido"},
      {"03", "06", "", ""},
      {"02", "5758", "", ""},
  };
  for (const auto& c : cases) {
    importa_cnab400(ImportaRetornoCobrancaCreditPartners, 237,
                    {detail({{109, c.occurrence}, {378, c.codes}})});
    ASSERT_EQ(rows().record_count(), 1);
    EXPECT_EQ(at(0, "EXECUTA_MOV_BANCARIO"), c.settles) << c.occurrence;
    EXPECT_EQ(at(0, "MOTIVO_REJEICAO"), c.motive) << c.occurrence << " " << c.codes;
  }
}

}  // namespace
