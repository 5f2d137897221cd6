// The Cruzeiro do Sul and TrendBank importers on lines built at their
// positions. Cruzeiro do Sul: company 21-37 with the account number at 32-36,
// account key 38-47, title key 48-62, nosso número 63-74, occurrence 109-110
// and its date 111-116 (also the credit date of occurrences 6, 7 and 8), the
// document number 117-126, expenses 176-188, paid 254-266. TrendBank: seu
// número 31-62 with the account key at 31-40 and the title key at 41-55,
// nosso número 63-72, occurrence 109-110 and its date 111-116, paid 253-265,
// credit date 279-284, motive 302-305. Both: sequence 395-400.
#include <gtest/gtest.h>

#include "importers/importer_routines.h"
#include "importers/retorno_fixture.h"

namespace {

using retorno_testing::record;
using Fields = std::vector<std::pair<int, std::string>>;

// Bank 229: account 73, title 871 ("000000000871", due 10/03/2024). Title 102
// of the base data is due 10/04/2024.
const char* const kBankSql = R"sql(
INSERT INTO tarvo_fin.banco (codigo_banco, nome) VALUES (229, 'Cruzeiro do Sul') ON CONFLICT DO NOTHING;
INSERT INTO tarvo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito)
VALUES (31, 229, '0001', '0');
INSERT INTO tarvo_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia,
  codigo_empresa, numero_conta, digito, ativa, cobranca_caucionada)
VALUES (73, 31, 5, '22900', '1', 'S', 0);
INSERT INTO tarvo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente,
  numero_titulo, sequencial_especie_titulo, id_especie_cobranca, codigo_banco,
  sequencial_conta_corrente, numero_titulo_banco, data_emissao, data_vencimento, valor)
VALUES (871, 5, 1, 'NF-871', 1, 1, 229, 73, '000000000871', '2024-02-10', '2024-03-10', 100);
)sql";

std::string cruzeiro(const Fields& changes = {}) {
  // The account key 73 is given but the title key at 48-62 is not, so the title has to be found by
  // the nosso número of title 871. The document number is the key of another title, 102, whose
  // different due date shows which of the two the completion used.
  std::string line = record({{1, "1"},
                             {38, "0000000073"},
                             {63, "000000000871"},
                             {109, "06"},
                             {111, "150324"},
                             {117, "0000000102"},
                             {176, "0000000000250"},
                             {254, "0000000010000"},
                             {395, "000002"}});
  // The changes are laid over the default line, so a case names only the positions in which it
  // differs.
  return retorno_testing::changed(line, changes);
}

std::string trend(const Fields& changes = {}) {
  // The seu número joins account key 0000000001 and title key 000000000000101. Positions 176-188
  // hold an amount although TrendBank has no expenses there: the tests expect 0 and so prove that
  // the field is not read.
  std::string line = record({{1, "1"},
                             {31, "0000000001000000000000101"},
                             {63, "0000000456"},
                             {109, "06"},
                             {111, "150324"},
                             {176, "0000000000250"},
                             {253, "0000000010000"},
                             {279, "190324"},
                             {395, "000002"}});
  return retorno_testing::changed(line, changes);
}

class CruzeiroTrendTest : public retorno_testing::RetornoTest {
 protected:
  // Set in the constructor because gtest runs it before SetUp, so the SQL is already in place when
  // the fixture is set up.
  CruzeiroTrendTest() { more_sql = kBankSql; }
};

// The title key in the row and the title used for the completion can differ. When the search fails
// the row keeps "0", yet the due date 10/04/2024 comes from title 102, named by the document
// number. If that is no number either, as with "ABC", the due date stays empty.
TEST_F(CruzeiroTrendTest, CruzeiroCompletesTheTitleFoundElseTheDocumentNumbers) {
  struct Case {
    const char* name;
    Fields changes;
    const char* title;  // found by the search
    const char* due;    // of the title the completion took
    const char* credit;
  } cases[] = {
      {"found", {}, "871", "10/03/2024", "15/03/2024"},
      {"not found", {{63, "999999999999"}}, "0", "10/04/2024", "15/03/2024"},
      {"document number no number",
       {{63, "999999999999"}, {117, "ABC       "}},
       "0",
       "",
       "15/03/2024"},
      {"occurrence 2", {{109, "02"}}, "871", "10/03/2024", ""},
      {"occurrence 7, no date", {{109, "07"}, {111, "000000"}}, "871", "10/03/2024", ""},
  };
  for (const auto& c : cases) {
    importa_cnab400(ImportaRetornoCobrancaCruzeiroDoSul, 229, {cruzeiro(c.changes)});
    ASSERT_EQ(rows().record_count(), 1) << c.name;
    EXPECT_EQ(at(0, "SEQUENCIAL_TITULO_RECEBER"), c.title) << c.name;
    EXPECT_EQ(at(0, "DATA_VENCIMENTO"), c.due) << c.name;
    // The credit date is the occurrence date for 06, empty for 02, which is no settlement, and
    // empty for 07 when the date is all zeros.
    EXPECT_EQ(at(0, "DATA_CREDITO"), c.credit) << c.name;
    EXPECT_EQ(at(0, "SEQUENCIAL_CONTA_CORRENTE"), "73") << c.name;
    EXPECT_EQ(at(0, "VALOR_DESPESA"), "2,5") << c.name;
    EXPECT_EQ(at(0, "MOTIVO_REJEICAO"), "") << c.name;
  }
  // Reads the row of the last case, which leaves positions 63-74 and 117-126 at their defaults. A
  // case added after it that changes either would break these two lines.
  EXPECT_EQ(at(0, "SEU_NUMERO"), "0000000102");
  EXPECT_EQ(at(0, "NOSSO_NUMERO"), "000000000871");
}

// The title key counts only for a title of the form's bank: 201 belongs to bank 341, so the search
// goes on to nosso número 0000000456 and finds 102. The account key has no such limit, since
// account 3 of another bank is accepted, but the inactive account 4 gives "0".
TEST_F(CruzeiroTrendTest, TrendBankTitlesOfTheFormsBankAndAccountsByKey) {
  struct Case {
    const char* name;
    Fields changes;
    const char* title;
    const char* account;
  } cases[] = {
      {"key of the bank's title", {}, "101", "1"},
      {"key of another bank's title: by nosso número", {{41, "000000000000201"}}, "102", "1"},
      {"account of another bank", {{31, "0000000003"}}, "101", "3"},
      {"inactive account", {{31, "0000000004"}}, "101", "0"},
  };
  for (const auto& c : cases) {
    importa_cnab400(ImportaRetornoCobrancaTrendBank, 237, {trend(c.changes)});
    ASSERT_EQ(rows().record_count(), 1) << c.name;
    EXPECT_EQ(at(0, "SEQUENCIAL_TITULO_RECEBER"), c.title) << c.name;
    EXPECT_EQ(at(0, "SEQUENCIAL_CONTA_CORRENTE"), c.account) << c.name;
    EXPECT_EQ(at(0, "VALOR_DESPESA"), "0") << c.name;
    EXPECT_EQ(at(0, "VALOR_PAGO"), "100") << c.name;
  }
  // The last case replaced only the ten characters of the account key, so the title key 101 still
  // follows it. The blanks up to position 62 are not kept in the row.
  EXPECT_EQ(at(0, "SEU_NUMERO"), "0000000004000000000000101");
  // All 32 characters of 31-62 reach the row.
  importa_cnab400(ImportaRetornoCobrancaTrendBank, 237,
                  {trend({{31, "0000000001000000000000101ABCDEFG"}})});
  EXPECT_EQ(at(0, "SEU_NUMERO"), "0000000001000000000000101ABCDEFG");
}

// The motive depends on occurrence and code together: 0009 has a text under 03 but none under 06.
// "3 " is the number 3 but not the text "03", so it gets no motive, which a numeric comparison
// would give it. Different codes may share a text, as 0106 under 27 and 0016 under 32 do.
TEST_F(CruzeiroTrendTest, TrendBankOccurrencesComparedAsText) {
  struct Case {
    const char* occurrence;
    const char* code;
    const char* motive;
    const char* settles;
  } cases[] = {
      {"03", "0009", "Nosso número duplicado", ""},
      {"06", "0009", "", "1"},
      {"3 ", "0009", "", ""},
      {"27", "0106", "Data de vencimento inválida", ""},
      {"32", "0016", "Data de vencimento inválida", ""},
      {"17", "", "", "1"},
      {"07", "", "", ""},
  };
  for (const auto& c : cases) {
    importa_cnab400(ImportaRetornoCobrancaTrendBank, 237,
                    {trend({{109, c.occurrence}, {302, c.code}})});
    ASSERT_EQ(rows().record_count(), 1);
    EXPECT_EQ(at(0, "MOTIVO_REJEICAO"), c.motive) << c.occurrence << " " << c.code;
    // Settlement follows the occurrence alone: 06 settles even with a motive code present and 17
    // without one, while 07 does not settle here.
    EXPECT_EQ(at(0, "EXECUTA_MOV_BANCARIO"), c.settles) << c.occurrence;
  }
}

}  // namespace
