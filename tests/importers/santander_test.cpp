// The importers on Santander's detail map on lines built at their positions,
// which the bank's CNAB 400 return layout (santander-cnab400, "Registro
// Movimento - Retorno") gives alike: company 18-37 with the movement account at
// 22-29; participant's control 38-62 (account key 38-47, title key 48-62);
// nosso número 63-70; occurrence 109-110 and its date 111-116; fee 176-188
// and other expenses 189-201; total received 254-266; interest 267-279;
// credit date 296-301; sequence 395-400. The Autbank correspondents read
// motives at 378-385 and the credit date at 386-391.
#include <gtest/gtest.h>

#include "importers/importer_routines.h"
#include "importers/retorno_fixture.h"
#include "platform/ui/abort.h"

namespace {

using retorno_testing::record;
using Fields = std::vector<std::pair<int, std::string>>;
using Importer = void (*)(TF_ArquivoRetornoDetalhe**);

// Bank 33: account 63 numbered 13000123 (identification "3300"), title 821
// with bank number "33000001". Bank 633 (an Autbank correspondent): account 64
// and title 822 with the same bank number. Santander's occurrence 06 settles.
const char* const kBankSql = R"sql(
INSERT INTO tarvo_fin.banco (codigo_banco, nome)
VALUES (33, 'Banco Santander'), (633, 'Banco Rendimento') ON CONFLICT DO NOTHING;
INSERT INTO tarvo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito)
VALUES (23, 33, '3300', '0'), (24, 633, '0001', '0');
INSERT INTO tarvo_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia,
  codigo_empresa, numero_conta, digito, ativa, cobranca_caucionada)
VALUES (63, 23, 5, '1300012', '3', 'S', 0), (64, 24, 5, '63300', '1', 'S', 0);
INSERT INTO tarvo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente,
  numero_titulo, sequencial_especie_titulo, id_especie_cobranca, codigo_banco,
  sequencial_conta_corrente, numero_titulo_banco, data_emissao, data_vencimento, valor)
VALUES (821, 5, 1, 'NF-821', 1, 1, 33, 63, '33000001', '2024-02-10', '2024-03-10', 100),
       (822, 5, 1, 'NF-822', 1, 1, 633, 64, '33000001', '2024-02-10', '2024-03-10', 100);
INSERT INTO tarvo_fin.instrucao_banco (codigo_banco, codigo_instrucao_cobranca, codigo_instrucao,
  liquida_titulo)
VALUES (33, 2, 6, 1);
)sql";

// One line serves all the importers, so fields that only some of them read hold telling values:
// the credit date is 18/03 at 296 but 19/03 at 386. The keys at 38-62 are zeros, which leaves the
// title to be found by its bank number at 63-70.
std::string detail(const Fields& changes = {}) {
  // The company field opens with "3300" at 18-21, then "13000123" at 22-29, the number and check
  // digit of account 63.
  std::string line = record({{1, "1"},
                             {18, "3300130001230000000"},
                             {38, "0000000000000000000000000"},
                             {63, "33000001"},
                             {109, "06"},
                             {111, "150324"},
                             {176, "0000000000250"},
                             {189, "0000000000100"},
                             {254, "0000000010000"},
                             {267, "0000000000150"},
                             {296, "180324"},
                             {378, "03"},
                             {386, "190324"},
                             {395, "000002"}});
  // Changes are laid over the sound line by position, so a test names only the fields it is about.
  return retorno_testing::changed(line, changes);
}

class SantanderTest : public retorno_testing::RetornoTest {
 protected:
  // Set in the constructor, which gtest runs before SetUp and the test body.
  SantanderTest() { more_sql = kBankSql; }
};

TEST_F(SantanderTest, EachMemberReadsTheDetailWithItsDifferences) {
  // The expected texts follow from the amounts in cents: 250 + 100 gives "3,5" where both expenses
  // are added, 250 alone gives "2,5", and interest of 150 gives "1,5". Values that an importer
  // does not read are expected empty, except the account, which is "0" when none is found.
  struct Case {
    const char* name;
    Importer importer;
    int bank;
    const char* title;
    const char* account;    // Santander by the number at 22-29; the others find none
    const char* expenses;   // 176-188 with 189-201 added by Santander and Banespa
    const char* operation;  // Santander only
    const char* charges;    // Autbank only
    const char* credit;     // 296-301, or 386-391 for Autbank
  } cases[] = {
      {"santander", ImportaRetornoCobrancaSantander, 33, "821", "63", "3,5", "15/03/2024", "",
       "18/03/2024"},
      {"banespa", ImportaRetornoCobrancaBanespa, 33, "821", "0", "3,5", "", "", "18/03/2024"},
      {"autbank", ImportaRetornoCobrancaCorrespondenteAutBank, 633, "822", "0", "2,5", "", "1,5",
       "19/03/2024"},
  };
  for (const auto& c : cases) {
    // Titles 821 and 822 have the same bank number, so the bank passed here decides which one is
    // found: 33 gives 821 and 633 gives 822.
    importa_cnab400(c.importer, c.bank, {detail()});
    // One row on every pass also shows that an import does not add to the rows of the one before.
    ASSERT_EQ(rows().record_count(), 1) << c.name;
    EXPECT_EQ(at(0, "IDENTIFICACAO_EMPRESA"), "3300130001230000000") << c.name;
    EXPECT_EQ(at(0, "NOSSO_NUMERO"), "33000001") << c.name;
    EXPECT_EQ(at(0, "SEQUENCIAL_TITULO_RECEBER"), c.title) << c.name;
    EXPECT_EQ(at(0, "SEQUENCIAL_CONTA_CORRENTE"), c.account) << c.name;
    EXPECT_EQ(at(0, "VALOR_DESPESA"), c.expenses) << c.name;
    EXPECT_EQ(at(0, "VALOR_PAGO"), "100") << c.name;
    EXPECT_EQ(at(0, "VALOR_ENCARGOS"), c.charges) << c.name;
    EXPECT_EQ(at(0, "DATA_MOVIMENTO"), "15/03/2024") << c.name;
    EXPECT_EQ(at(0, "DATA_OPERACAO"), c.operation) << c.name;
    EXPECT_EQ(at(0, "DATA_CREDITO"), c.credit) << c.name;
    EXPECT_EQ(at(0, "CARTEIRA_BANCO"), "") << c.name;
    // The line does carry "03" at 378, but no motive is expected under occurrence 06, not even
    // from Autbank, which reads that position.
    EXPECT_EQ(at(0, "MOTIVO_REJEICAO"), "") << c.name;
  }
}

// Santander and Banespa share bank 33 and still differ on occurrence 15, so settlement depends on
// the importer and not on the bank number alone. An occurrence that does not settle leaves the
// field empty, not "0".
TEST_F(SantanderTest, SettlementByMember) {
  struct Case {
    Importer importer;
    int bank;
    const char* occurrence;
    const char* settles;
  } cases[] = {
      {ImportaRetornoCobrancaSantander, 33, "06", "1"},
      {ImportaRetornoCobrancaSantander, 33, "15", ""},
      {ImportaRetornoCobrancaBanespa, 33, "15", "1"},
      {ImportaRetornoCobrancaBanespa, 33, "09", ""},
      {ImportaRetornoCobrancaCorrespondenteAutBank, 633, "08", "1"},
      {ImportaRetornoCobrancaCorrespondenteAutBank, 633, "17", ""},
  };
  for (const auto& c : cases) {
    // Only the occurrence changes from case to case, so a different result can come from nothing
    // else in the line.
    importa_cnab400(c.importer, c.bank, {detail({{109, c.occurrence}})});
    ASSERT_EQ(rows().record_count(), 1);
    EXPECT_EQ(at(0, "EXECUTA_MOV_BANCARIO"), c.settles) << c.bank << " " << c.occurrence;
  }
}

TEST_F(SantanderTest, AutbankMotivesAndMessagesNameTheFormsBank) {
  // Codes are read two characters at a time and their texts joined with a comma: "0304AG" gives
  // three motives for 03, 04 and AG, and the blanks after them add nothing. The last case repeats
  // 03 and 04 under occurrence 06 and expects no motive, so the occurrence decides whether the
  // codes count.
  struct Case {
    const char* occurrence;
    const char* codes;
    const char* motive;
  } cases[] = {
      {"03", "0304AG  ",
       "CEP inválido - Não temos cobrador - Cobrador não Localizado, Sigla do Estado inválida, "
       "Movimento não permitido - Título à vista ou contra apresentação"},
      {"16", "9901    ", "Ocorrência desconhecida na remessa"},
      {"06", "0304    ", ""},
  };
  for (const auto& c : cases) {
    importa_cnab400(ImportaRetornoCobrancaCorrespondenteAutBank, 633,
                    {detail({{109, c.occurrence}, {378, c.codes}})});
    ASSERT_EQ(rows().record_count(), 1);
    EXPECT_EQ(at(0, "MOTIVO_REJEICAO"), c.motive) << c.occurrence;
  }
  // Declared after the loop, so it holds only the message of the import that follows.
  ui::ScriptedDriver shown;
  // The last argument of 0 leads to the answer that CNAB240 is not available, in place of an
  // import of the line.
  importa_cnab400(ImportaRetornoCobrancaCorrespondenteAutBank, 633, {detail()}, 0);
  ASSERT_EQ(shown.shown().size(), 1u);
  EXPECT_EQ(shown.shown()[0].text, "Layout \"CNAB240\" não disponível para este banco.");
}

TEST_F(SantanderTest, TheReturnHeaderMustCarrySantandersCode) {
  // Santander's return header (santander-cnab400, "Registro Header - Retorno")
  // fixes 77-79 at 353 or 033; the Autbank correspondents' header carries
  // each bank's own code, which is not checked.
  struct Case {
    Importer importer;
    int bank;
    const char* header_bank;
    // True expects one row and no message; false expects ui::Abort, no row and one message.
    bool read;
  } cases[] = {
      {ImportaRetornoCobrancaSantander, 33, "033", true},
      {ImportaRetornoCobrancaSantander, 33, "353", true},
      {ImportaRetornoCobrancaBanespa, 33, "033", true},
      {ImportaRetornoCobrancaBanespa, 33, "353", true},
      {ImportaRetornoCobrancaSantander, 33, "341", false},
      {ImportaRetornoCobrancaBanespa, 33, "237", false},
      {ImportaRetornoCobrancaSantander, 33, "   ", false},
      {ImportaRetornoCobrancaCorrespondenteAutBank, 633, "341", true},
  };
  for (const auto& c : cases) {
    ui::ScriptedDriver shown;
    // The header is built here because its bank code is what varies; importa_linhas takes the
    // header as the first of its lines. The detail is the same sound one in every case, so only
    // the header can cause a refusal.
    const std::vector<std::string> lines{record({{1, "02RETORNO01COBRANCA"}, {77, c.header_bank}}),
                                         detail()};
    if (c.read) {
      importa_linhas(c.importer, lines, c.bank);
      EXPECT_EQ(rows().record_count(), 1) << c.header_bank;
      EXPECT_EQ(shown.shown().size(), 0u) << c.header_bank;
      // The accepted cases end here; the checks below are for refused headers only.
      continue;
    }
    // The refusal comes before any detail is turned into a row, as the empty row set below
    // confirms.
    EXPECT_THROW(importa_linhas(c.importer, lines, c.bank), ui::Abort) << c.header_bank;
    EXPECT_EQ(rows().record_count(), 0) << c.header_bank;
    ASSERT_EQ(shown.shown().size(), 1u) << c.header_bank;
    // The code found is quoted as it stands in the header, so three blanks appear as three blanks.
    // The accepted codes are listed as numbers: "033" in a header counts as bank 33. Banespa's
    // message lists the same two banks as Santander's.
    EXPECT_EQ(shown.shown()[0].text,
              std::string("O arquivo \"CB150301.RET\" é retorno de outro banco: o cabeçalho traz o "
                          "banco \"") +
                  c.header_bank +
                  "\" na posição 77, e este importador lê os bancos 33, 353. Nada foi importado.");
  }
}

}  // namespace
