// The ABC Brasil and Sofisa importers on lines built at their positions
// (detail "1", and "7" and "8" for Sofisa: company 18-37; seu número 38-62
// with the account key at 38-47 and the title key at 48-62; the
// correspondent's nosso número 63-70, 63-73 in Sofisa V2; nosso número
// 95-107; portfolio 108; occurrence 109-110 and its date 111-116; expenses
// 176-188; paid 254-266; charges 267-279; motives 378-385; credit date
// 386-391; sequence 395-400).
#include <gtest/gtest.h>

#include "importers/importer_routines.h"
#include "importers/retorno_fixture.h"

namespace {

using retorno_testing::record;
using Fields = std::vector<std::pair<int, std::string>>;
using Importer = void (*)(TF_ArquivoRetornoDetalhe**);

// Banks 246 and 637, each with an account (61, 62) and a title (811, 812)
// whose bank number is "0000000004321".
const char* const kBankSql = R"sql(
INSERT INTO tarvo_fin.banco (codigo_banco, nome)
VALUES (246, 'Banco ABC Brasil'), (637, 'Banco Sofisa') ON CONFLICT DO NOTHING;
INSERT INTO tarvo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito)
VALUES (21, 246, '0001', '0'), (22, 637, '0001', '0');
INSERT INTO tarvo_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia,
  codigo_empresa, numero_conta, digito, ativa, cobranca_caucionada)
VALUES (61, 21, 5, '24600', '1', 'S', 0), (62, 22, 5, '63700', '1', 'S', 0);
INSERT INTO tarvo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente,
  numero_titulo, sequencial_especie_titulo, id_especie_cobranca, codigo_banco,
  sequencial_conta_corrente, numero_titulo_banco, data_emissao, data_vencimento, valor)
VALUES (811, 5, 1, 'NF-811', 1, 1, 246, 61, '0000000004321', '2024-02-10', '2024-03-10', 100),
       (812, 5, 1, 'NF-812', 1, 1, 637, 62, '0000000004321', '2024-02-10', '2024-03-10', 100);
)sql";

// Occurrence 03 on 15/03/2024 with motives 03 and 04.
std::string detail(const std::string& account, const Fields& changes = {}) {
  // Builds a detail line from pairs of a 1-based position and the text that starts there. The
  // account key must be ten characters, as the fifteen zeros after it fill the title key at 48-62.
  // With that key zero, the title has to be found by the bank number at 95-107. Amounts have two
  // implied decimals: 0000000010000 is 100,00.
  std::string line = record({{1, "1"},
                             {18, "00000000000000012345"},
                             {38, account + "000000000000000"},
                             {63, "ABCDEFGHIJK"},
                             {95, "0000000004321"},
                             {108, "3"},
                             {109, "03"},
                             {111, "150324"},
                             {176, "0000000000250"},
                             {254, "0000000010000"},
                             {267, "0000000000150"},
                             {378, "0304"},
                             {386, "190324"},
                             {395, "000002"}});
  // The changes go over the finished line, so a test names only the positions it varies and keeps
  // the rest of a valid detail.
  return retorno_testing::changed(line, changes);
}

class AbcSofisaTest : public retorno_testing::RetornoTest {
 protected:
  // Set in the constructor because GoogleTest runs it before SetUp, so the statements are in place
  // by the time the fixture is set up.
  AbcSofisaTest() { more_sql = kBankSql; }
};

// Feeds the same line, apart from the account key, to all three importers, so a differing result
// comes from the importer and not from the data. The differences are the company's identification,
// the length of the correspondent's number and the charges.
TEST_F(AbcSofisaTest, EachImporterReadsTheDetail) {
  struct Case {
    const char* name;
    Importer importer;
    int bank;
    const char* account;
    const char* title;
    const char* company;        // as typed, or its number
    const char* correspondent;  // 63-70 or 63-73
    const char* charges;        // 267-279 by ABC Brasil only
  } cases[] = {
      {"abc", ImportaRetornoCobrancaAbcBrasil, 246, "61", "811", "00000000000000012345", "ABCDEFGH",
       "1,5"},
      {"sofisa", ImportaRetornoCobrancaSofisa, 637, "62", "812", "12345", "ABCDEFGH", ""},
      {"sofisa v2", ImportaRetornoCobrancaSofisaV2, 637, "62", "812", "12345", "ABCDEFGHIJK", ""},
  };
  for (const auto& c : cases) {
    // Eight zeros and the two-digit account make up the ten characters detail expects:
    // "0000000061" for account 61.
    importa_cnab400(c.importer, c.bank, {detail("00000000" + std::string(c.account))});
    // One row after each import, also for the second and third case, shows that the rows of the
    // import before are gone.
    ASSERT_EQ(rows().record_count(), 1) << c.name;
    EXPECT_EQ(at(0, "IDENTIFICACAO_EMPRESA"), c.company) << c.name;
    EXPECT_EQ(at(0, "NOSSO_NUMERO"), "0000000004321") << c.name;
    EXPECT_EQ(at(0, "NOSSO_NUMERO_CORRESPONDENTE"), c.correspondent) << c.name;
    EXPECT_EQ(at(0, "SEQUENCIAL_TITULO_RECEBER"), c.title) << c.name;
    EXPECT_EQ(at(0, "SEQUENCIAL_CONTA_CORRENTE"), c.account) << c.name;
    EXPECT_EQ(at(0, "CARTEIRA_BANCO"), "3") << c.name;
    EXPECT_EQ(at(0, "DATA_MOVIMENTO"), "15/03/2024") << c.name;
    EXPECT_EQ(at(0, "DATA_OPERACAO"), "15/03/2024") << c.name;
    EXPECT_EQ(at(0, "DATA_CREDITO"), "19/03/2024") << c.name;
    // Amounts come back as text without trailing zeros and with a decimal comma: 10000 in the line
    // reads "100", and the 150 of the charges reads "1,5".
    EXPECT_EQ(at(0, "VALOR_PAGO"), "100") << c.name;
    EXPECT_EQ(at(0, "VALOR_ENCARGOS"), c.charges) << c.name;
    // The codes at 378 are read two digits at a time, so "0304" gives the texts of 03 and 04, in
    // that order, joined by ", ".
    EXPECT_EQ(at(0, "MOTIVO_REJEICAO"),
              "CEP inválido - Não temos cobrador - Cobrador não Localizado, Sigla do Estado "
              "inválida")
        << c.name;
  }
}

TEST_F(AbcSofisaTest, SofisaReadsRecords178AndKeepsLongIdentificationsWhole) {
  // Four lines go in and three rows come out, as the record starting with "2" is skipped. The
  // first identification has twenty digits and is larger than a 64-bit integer can hold, so it
  // must survive as text.
  importa_cnab400(ImportaRetornoCobrancaSofisa, 637,
                  {detail("0000000062", {{18, "98765432109876543210"}}),
                   detail("0000000062", {{1, "7"}, {18, "ABC"}}), detail("0000000062", {{1, "8"}}),
                   detail("0000000062", {{1, "2"}})});
  ASSERT_EQ(rows().record_count(), 3);
  EXPECT_EQ(at(0, "IDENTIFICACAO_EMPRESA"), "98765432109876543210");
  // Letters in the field keep it from reading as a number, and the result is "0", not the text
  // itself.
  EXPECT_EQ(at(1, "IDENTIFICACAO_EMPRESA"), "0");
  // The same "7" record that Sofisa reads is passed over by ABC Brasil, which takes only records
  // starting with "1".
  importa_cnab400(ImportaRetornoCobrancaAbcBrasil, 246,
                  {detail("0000000061"), detail("0000000061", {{1, "7"}})});
  EXPECT_EQ(rows().record_count(), 1);
}

TEST_F(AbcSofisaTest, MotiveTexts) {
  // The text depends on the importer, the occurrence and the code together. Code 99 has none for
  // ABC Brasil's occurrence 03 and is dropped without a separator, while "3999" under occurrence
  // 16 gives two texts in Sofisa V2. Occurrence 17 explains nothing, even with the codes 03 and 04
  // that occurrence 03 explains.
  struct Case {
    Importer importer;
    int bank;
    const char* occurrence;
    const char* codes;
    const char* motive;
  } cases[] = {
      {ImportaRetornoCobrancaAbcBrasil, 246, "03", "0399",
       "CEP inválido - Não temos cobrador - Cobrador não Localizado"},
      {ImportaRetornoCobrancaAbcBrasil, 246, "03", "42",
       "Título já existente em nossos registros. Nosso número não aceito"},
      {ImportaRetornoCobrancaSofisa, 637, "03", "42",
       "Título já existente em nossos registros. Nosso número não aceito "},
      {ImportaRetornoCobrancaSofisaV2, 637, "16", "3999",
       "Título em cartório, Ocorrência desconhecida na remessa"},
      {ImportaRetornoCobrancaAbcBrasil, 246, "15", "08",
       "Solicitação de baixa para título em float"},
      {ImportaRetornoCobrancaSofisa, 637, "17", "0304", ""},
  };
  for (const auto& c : cases) {
    // The eight blanks come before the codes because the base line already holds "0304" at 378:
    // writing "42" straight over it would leave "4204", a second motive. The account key is all
    // zeros here, as only the motive is checked.
    importa_cnab400(
        c.importer, c.bank,
        {detail("0000000000", {{109, c.occurrence}, {378, "        "}, {378, c.codes}})});
    ASSERT_EQ(rows().record_count(), 1) << c.codes;
    EXPECT_EQ(at(0, "MOTIVO_REJEICAO"), c.motive) << c.occurrence << " " << c.codes;
  }
}

}  // namespace
