// The importers on the Bradesco CNAB 400 return layout, each on lines built
// at the layout's positions (Bradesco's return layout, bradesco-cnab400:
// identification 21-37, seu número 38-62, nosso número 71-81 and its digit 82,
// occurrence 109-110 and its date 111-116, charges 176-188 and 189-201, paid
// 254-266, credit date 296-301, motives 319-338, sequence 395-400) and at the
// positions each member reads elsewhere.
#include <gtest/gtest.h>

#include <map>

#include "importers/importer_routines.h"
#include "importers/retorno_fixture.h"
#include "platform/ui/abort.h"

namespace {

using retorno_testing::header_line;
using retorno_testing::record;
using Importer = void (*)(TF_ArquivoRetornoDetalhe**);
using Fields = std::vector<std::pair<int, std::string>>;

// Banks of the members, and titles of some of them that carry the nosso
// número of title 101 of bank 237 (the title key of the lines names 101).
const char* const kMembersSql = R"sql(
INSERT INTO tarvo_fin.banco (codigo_banco, nome) VALUES
  (33, 'Banco Santander'), (107, 'Bocom BBM'), (274, 'BMP Money Plus'), (329, 'QI SCD'),
  (348, 'Sifra'), (457, 'UY3'), (94, 'Finaxis'), (712, 'Ouribank')
ON CONFLICT DO NOTHING;
INSERT INTO tarvo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente,
  numero_titulo, sequencial_especie_titulo, id_especie_cobranca, codigo_banco,
  sequencial_conta_corrente, numero_titulo_banco, data_emissao, data_vencimento, valor)
VALUES (301, 5, 1, 'NF-301', 1, 1, 274, 1, '00000000999', '2024-02-10', '2024-03-10', 10),
       (401, 5, 1, 'NF-401', 1, 1, 329, 1, '00000000123', '2024-02-10', '2024-03-10', 10),
       (402, 5, 1, 'NF-402', 1, 1, 33, 1, '000000001237', '2024-02-10', '2024-03-10', 10),
       (403, 5, 1, 'NF-403', 1, 1, 107, 1, '00000000456', '2024-02-10', '2024-03-10', 10);
INSERT INTO tarvo_fin.instrucao_banco (codigo_banco, codigo_instrucao_cobranca, codigo_instrucao,
  liquida_titulo)
VALUES (107, 2, 6, 1);
)sql";

// A detail of title 101 (seu número: account key 1, title key 101), occurrence
// 06 on 15/03/2024, charges 2.50 + 0.10, paid 100.00, interest 10.50 at
// 267-279, credit date 18/03/2024, another date 19/03/2024 at 386-391; with
// the fields given on top.
std::string detail(const Fields& changes = {}) {
  // Three dates differ on purpose: 15, 18 and 19 March at 111, 296 and 386, so the DATA_CREDITO a
  // case expects tells which position was read. The seu número is ten digits of account key, then
  // fifteen of title key. Sequence 000002 fits the detail's place right after the header.
  std::string line = record({
      {1, "1"},
      {21, "00090123400123456"},
      {38, "0000000001000000000000101"},
      {71, "00000000123"},
      {82, "7"},
      {109, "06"},
      {111, "150324"},
      {176, "0000000000250"},
      {189, "0000000000010"},
      {254, "0000000010000"},
      {267, "0000000001050"},
      {296, "180324"},
      {386, "190324"},
      {395, "000002"},
  });
  // The changes go on last and replace just the characters they cover: {38, "0000000002"} swaps
  // the account key at 38-47 and leaves title key 101 at 48-62. Blanking a date therefore takes
  // six spaces, not an empty string.
  return retorno_testing::changed(line, changes);
}

class BradescoLayoutTest : public retorno_testing::RetornoTest {
 protected:
  // Set in the constructor because GoogleTest constructs the fixture before it calls SetUp, so the
  // text is there for whatever SetUp does with it.
  BradescoLayoutTest() { more_sql = kMembersSql; }
  // Imports a file of a header and the lines with the importer.
  void run(Importer importer, int bank, const std::vector<std::string>& lines,
           const std::string& header = header_line(), int item = 1) {
    std::vector<std::string> all = {header};
    all.insert(all.end(), lines.begin(), lines.end());
    // Item 1, the default, is the layout choice under which the other tests here expect a row;
    // LayoutItemsAndMessages passes other items.
    importa_linhas(importer, all, bank, item);
  }
};

// One base line goes through the importers, and each case lists the columns where its importer is
// told apart. Two cases can share a change to show a contrast: occurrence 92 settles for SulInvest
// (EXECUTA_MOV_BANCARIO "1") and not for ValeCred (null). Amounts are in cents: 250 + 10 gives
// "2,6", while an importer that takes one charge gives "2,5".
TEST_F(BradescoLayoutTest, EachMemberReadsTheLineWithItsDifferences) {
  struct Case {
    const char* name;
    Importer importer;
    // Not always the bank whose titles are searched: Bocom BBM runs on 107, yet finds title 402 of
    // bank 33 by 00000000123 plus digit 7, that is 000000001237.
    int bank;  // the form's bank
    // Laid over the base line; an empty list sends it as it stands.
    Fields changes;
    // Columns left out of the map are not checked, so a new difference between importers needs its
    // own entry here.
    std::map<std::string, std::string> expected;  // "" is null
  } cases[] = {
      {"athena",
       ImportaRetornoCobrancaAthena,
       237,
       {},
       {{"CARTEIRA_BANCO", ""},
        {"DATA_OPERACAO", "15/03/2024"},
        {"VALOR_DESPESA", "2,6"},
        {"DATA_CREDITO", "18/03/2024"},
        {"EXECUTA_MOV_BANCARIO", "1"},
        {"SEQUENCIAL_TITULO_RECEBER", "101"}}},
      {"sulinvest",
       ImportaRetornoCobrancaSulInvest,
       237,
       {{109, "92"}},
       {{"CARTEIRA_BANCO", ""},
        {"DATA_OPERACAO", ""},
        {"DATA_MOVIMENTO", "15/03/2024"},
        {"EXECUTA_MOV_BANCARIO", "1"},
        {"SEQUENCIAL_TITULO_RECEBER", "101"}}},
      {"vale cred",
       ImportaRetornoCobrancaValeCred,
       237,
       {{109, "92"}},
       {{"DATA_OPERACAO", ""}, {"EXECUTA_MOV_BANCARIO", ""}}},
      {"red factoring",
       ImportaRetornoCobrancaRedFactoring,
       237,
       {},
       {{"CARTEIRA_BANCO", ""},
        {"DATA_OPERACAO", ""},
        {"VALOR_DESPESA", "2,6"},
        {"DATA_CREDITO", "15/03/2024"},
        {"EXECUTA_MOV_BANCARIO", "1"}}},
      {"generic on 237",
       ImportaRetornoCobrancaBradescoGenerica,
       237,
       {},
       {{"CARTEIRA_BANCO", "9"},
        {"DATA_OPERACAO", "15/03/2024"},
        {"EXECUTA_MOV_BANCARIO", "1"},
        {"SEQUENCIAL_TITULO_RECEBER", "101"}}},
      // Title key 101 is of bank 237: the nosso número finds 401 of bank 329.
      {"qi quata",
       ImportaRetornoCobrancaQIQuata,
       329,
       {},
       {{"CARTEIRA_BANCO", ""},
        {"SEQUENCIAL_TITULO_RECEBER", "401"},
        {"EXECUTA_MOV_BANCARIO", ""}}},
      {"uy3", ImportaRetornoCobrancaUY3, 457, {}, {{"SEQUENCIAL_TITULO_RECEBER", "0"}}},
      // Nosso número with its digit, titles of bank 33, settlement of bank 107.
      {"bocom bbm",
       ImportaRetornoCobrancaBocomBBM,
       107,
       {},
       {{"NOSSO_NUMERO", "000000001237"},
        {"SEQUENCIAL_TITULO_RECEBER", "402"},
        {"EXECUTA_MOV_BANCARIO", "1"},
        {"CARTEIRA_BANCO", ""}}},
      // Nosso número 63-79, one charge, credit date 296-301, settles on 5/36/37/53.
      {"factoring na",
       ImportaRetornoFactoringNa,
       237,
       {{63, "00000000000000555"}},
       {{"NOSSO_NUMERO", "00000000000000555"},
        {"VALOR_DESPESA", "2,5"},
        {"DATA_OPERACAO", ""},
        {"DATA_CREDITO", "18/03/2024"},
        {"EXECUTA_MOV_BANCARIO", ""},
        {"SEQUENCIAL_TITULO_RECEBER", "101"}}},
      // Identification 18-28, nosso número 127-141, no charges, credit = occurrence date.
      {"sifra",
       ImportaRetornoCobrancaSifraOpiniao,
       348,
       {{127, "000000000000777"}},
       {{"NOSSO_NUMERO", "000000000000777"},
        {"VALOR_DESPESA", ""},
        {"DATA_OPERACAO", ""},
        {"DATA_CREDITO", "15/03/2024"},
        {"VALOR_PAGO", "100"}}},
      // Seu número: the title key alone, 15 digits then blanks.
      {"bmp",
       ImportaRetornoCobrancaBMP,
       274,
       {{38, "000000000000301          "}},
       {{"SEU_NUMERO", "000000000000301"},
        {"SEQUENCIAL_TITULO_RECEBER", "301"},
        {"CARTEIRA_BANCO", ""}}},
      // Identification 18-37, nosso número 63-73, one charge, interest 267-279,
      // credit date 386-391.
      {"bocom bbm 107",
       ImportaRetornoCobrancaBocomBBM107,
       107,
       {{63, "00000000456"}},
       {{"IDENTIFICACAO_EMPRESA", "00090123400123456"},
        {"NOSSO_NUMERO", "00000000456"},
        {"VALOR_DESPESA", "2,5"},
        {"VALOR_ENCARGOS", "10,5"},
        {"DATA_CREDITO", "19/03/2024"},
        {"DATA_OPERACAO", "15/03/2024"},
        {"SEQUENCIAL_TITULO_RECEBER", "403"},
        {"EXECUTA_MOV_BANCARIO", "1"}}},
  };
  for (const auto& c : cases) {
    // A file of one detail for each case; the row count below also shows that rows of the previous
    // case do not pile up.
    run(c.importer, c.bank, {detail(c.changes)});
    // ASSERT, since row 0 is read next; a failure ends the test and the remaining cases do not
    // run.
    ASSERT_EQ(rows().record_count(), 1) << c.name;
    for (const auto& [column, value] : c.expected)
      EXPECT_EQ(at(0, column.c_str()), value) << c.name << " " << column;
  }
}

// Codes are two characters each, and their texts are joined by ", ": "AAZU" is AA then ZU and
// gives two texts. The occurrence picks the meaning: "0612" gives two texts for Factoring NA under
// 39, one under 03 and none under 02. A code without a text adds nothing, not even a separator.
TEST_F(BradescoLayoutTest, MotiveTexts) {
  struct Case {
    Importer importer;
    const char* occurrence;
    // 378 for Bocom BBM 107 and 319 for the others. The case that puts "AA" at 319 for Bocom BBM
    // 107 expects no text, which shows that it does not read motives there.
    int at;  // the motive field
    const char* codes;
    const char* expected;
  } cases[] = {
      {ImportaRetornoCobrancaFinaxis, "27", 319, "42",
       "Código para baixa/devolução via Telefinaxis inválido"},
      {ImportaRetornoCobrancaUY3, "27", 319, "42",
       "Código para baixa/devolução via Telebradesco inválido"},
      {ImportaRetornoFactoringNa, "39", 319, "0612",
       "Nosso Número Inválido, Código da Instrução/Ocorrência Inválido"},
      {ImportaRetornoFactoringNa, "03", 319, "0612", "Código de Ocorrência Inválido"},
      {ImportaRetornoFactoringNa, "02", 319, "0612", ""},
      {ImportaRetornoCobrancaBMP, "17", 319, "00", "Crédito Indisponível"},
      {ImportaRetornoCobrancaBMP, "10", 319, "00", "Baixado Conforme Instruções da Agência"},
      {ImportaRetornoCobrancaBMP, "28", 319, "1213", "Tarifa de registro"},
      {ImportaRetornoCobrancaBMP, "06", 319, "1516", "Crédito Indisponível"},
      {ImportaRetornoCobrancaBMP, "30", 319, "01", "Código do Banco inválido"},
      {ImportaRetornoCobrancaBMP, "02", 319, "39", ""},
      {ImportaRetornoCobrancaBocomBBM107, "03", 378, "AAZU",
       "Serviço de cobrança inválido, Chave de Acesso NF inválida"},
      {ImportaRetornoCobrancaBocomBBM107, "03", 378, "02", ""},
      {ImportaRetornoCobrancaBocomBBM107, "16", 378, "1419",
       "Data de desconto inválida ou maior que a data de vencimento"},
      {ImportaRetornoCobrancaBocomBBM107, "27", 378, "42",
       "Código para baixa/devolução via Telebradesco inválido"},
      {ImportaRetornoCobrancaBocomBBM107, "03", 319, "AA", ""},
      {ImportaRetornoCobrancaBradesco, "03", 319, "AA", ""},
  };
  for (const auto& c : cases) {
    // The form's bank stays 237 for all cases, so the differing texts come from the importer: code
    // 42 names Telefinaxis for Finaxis and Telebradesco for UY3.
    run(c.importer, 237, {detail({{109, c.occurrence}, {c.at, c.codes}})});
    ASSERT_EQ(rows().record_count(), 1) << c.occurrence << " " << c.codes;
    EXPECT_EQ(at(0, "MOTIVO_REJEICAO"), c.expected) << c.occurrence << " " << c.codes;
  }
}

// Covers which date stands in when the usual one is missing. Zeros and blanks are not the same:
// for Factoring NA, zeros at 296-301 fall to the occurrence date (15/03) and, without that, to the
// header's (20/03), while blanks go straight to the header's. Bocom BBM 107 leaves the date null
// on zeros.
TEST_F(BradescoLayoutTest, CreditDates) {
  // Header dates: 380-385 for most, 126-131 for Sifra, 296-301 for Factoring NA.
  const std::string header = record(
      {{1, "02RETORNO"}, {126, "140324"}, {296, "200324"}, {380, "210324"}, {395, "000001"}});
  struct Case {
    const char* name;
    Importer importer;
    // Positions here are those of the detail; the header is the same for all cases.
    Fields changes;
    const char* expected;
  } cases[] = {
      {"factoring na, zeros", ImportaRetornoFactoringNa, {{296, "000000"}}, "15/03/2024"},
      {"factoring na, blank", ImportaRetornoFactoringNa, {{296, "      "}}, "20/03/2024"},
      {"factoring na, zeros and no occurrence date",
       ImportaRetornoFactoringNa,
       {{296, "000000"}, {111, "      "}},
       "20/03/2024"},
      {"sifra, blank occurrence date",
       ImportaRetornoCobrancaSifraOpiniao,
       {{111, "      "}},
       "14/03/2024"},
      {"red factoring, blank occurrence date",
       ImportaRetornoCobrancaRedFactoring,
       {{111, "      "}},
       "21/03/2024"},
      {"bocom bbm 107, zeros", ImportaRetornoCobrancaBocomBBM107, {{386, "000000"}}, ""},
      {"athena, blank", ImportaRetornoCobrancaAthena, {{296, "      "}}, "21/03/2024"},
      {"generic, blank", ImportaRetornoCobrancaBradescoGenerica, {{296, "      "}}, "21/03/2024"},
  };
  for (const auto& c : cases) {
    // The header carries a different date at each position, 14, 20 and 21 March, none of them used
    // in the detail, so a result names its source.
    run(c.importer, 237, {detail(c.changes)}, header);
    ASSERT_EQ(rows().record_count(), 1) << c.name;
    EXPECT_EQ(at(0, "DATA_CREDITO"), c.expected) << c.name;
  }
  // A caucionada account (2, credits account 1): Factoring NA takes the
  // occurrence date whatever 296-301 holds.
  run(ImportaRetornoFactoringNa, 237, {detail({{38, "0000000002"}})}, header);
  // The row keeps the key read from the line, 2, as the original account; this confirms that the
  // caucionada case was really reached before the date is checked.
  EXPECT_EQ(at(0, "SEQUENCIAL_CONTA_ORIGINAL"), "2");
  // The detail still holds 18/03 at 296-301 and the header 20/03, so 15/03 can only be the
  // occurrence date.
  EXPECT_EQ(at(0, "DATA_CREDITO"), "15/03/2024");
}

// Items are 0 for CNAB 240, 2 for 444 and 3 for Autbank. A layout an importer does not take ends
// with no rows, either silently or with a message, and Athena does import under 444. The message's
// name may follow the bank: the generic importer on 457 says UY3, while QI Quata on 329 says
// Bradesco.
TEST_F(BradescoLayoutTest, LayoutItemsAndMessages) {
  struct Case {
    const char* name;
    Importer importer;
    int bank;
    int item;
    int rows;
    // Null means that no message may be shown.
    const char* message;
  } cases[] = {
      {"sul invest, 444", ImportaRetornoCobrancaSulInvest, 237, 2, 0, nullptr},
      {"vale cred, 240", ImportaRetornoCobrancaValeCred, 237, 0, 0,
       "Layout \"CNAB240\" não disponível para a ValeCred."},
      {"qi quata, 240", ImportaRetornoCobrancaQIQuata, 329, 0, 0,
       "Layout \"CNAB240\" não disponível para o Bradesco."},
      {"athena, 444", ImportaRetornoCobrancaAthena, 237, 2, 1, nullptr},
      {"generic, 240", ImportaRetornoCobrancaBradescoGenerica, 457, 0, 0,
       "Layout \"CNAB240\" não disponível para o UY3."},
      {"bocom 107, autbank", ImportaRetornoCobrancaBocomBBM107, 107, 3, 0, nullptr},
      {"red factoring, 444", ImportaRetornoCobrancaRedFactoring, 237, 2, 0, nullptr},
  };
  for (const auto& c : cases) {
    // A new driver for each case, so that its list of messages starts empty and the count below is
    // the case's own.
    ui::ScriptedDriver shown;
    run(c.importer, c.bank, {detail()}, header_line(), c.item);
    EXPECT_EQ(rows().record_count(), c.rows) << c.name;
    // ASSERT, because the first message is indexed right after; without one, shown()[0] would read
    // past the end.
    ASSERT_EQ(shown.shown().size(), c.message ? 1u : 0u) << c.name;
    // A null message must not reach the comparison: comparing a string with a null char pointer is
    // undefined.
    if (c.message) {
      EXPECT_EQ(shown.shown()[0].text, c.message) << c.name;
    }
  }
}

// The refusal names either the importer's own title or the form's bank: on 348 the generic
// importer says "Sifra", and the Sifra/Opinião one says "Banco Sifra/Opinião".
TEST_F(BradescoLayoutTest, NameRefusalsNameTheBank) {
  // Turns the name check on for account 1, the key that prepara is given below.
  sql("UPDATE tarvo_fin.conta_corrente SET valida_prefixo_ext_retorno = 1 WHERE "
      "sequencial_conta_corrente = 1");
  const std::string tail = ".\rVerifique os prefixos e extensões de retorno, cadastrados no Banco.";
  struct Case {
    Importer importer;
    int bank;
    // A std::string rather than a char pointer, because each text is joined with the shared tail
    // at run time.
    std::string expected;
  } cases[] = {
      {ImportaRetornoCobrancaQIQuata, 329,
       "Nome do arquivo fora do padrão para o Banco QI SCD" + tail},
      {ImportaRetornoCobrancaValeCred, 237,
       "Nome do arquivo fora do padrão para o Factoring ValeCred" + tail},
      {ImportaRetornoCobrancaBradescoGenerica, 348,
       "Nome do arquivo fora do padrão para o Sifra" + tail},
      {ImportaRetornoCobrancaBocomBBM107, 107,
       "Nome do arquivo fora do padrão para o Bocom BBM" + tail},
      {ImportaRetornoCobrancaSifraOpiniao, 348,
       "Nome do arquivo fora do padrão para o Banco Sifra/Opinião" + tail},
  };
  for (const auto& c : cases) {
    ui::ScriptedDriver shown;
    // The path does not exist, and opening a missing file throws std::system_error, as
    // BradescoTest shows. Getting ui::Abort instead proves that the name is checked before the
    // file is opened.
    prepara("/nao/existe/RETORNO.TXT", c.bank, 1);
    EXPECT_THROW(importa(c.importer), ui::Abort) << c.expected;
    // Exactly one message: the refusal is shown once, before the abort leaves the importer.
    ASSERT_EQ(shown.shown().size(), 1u) << c.expected;
    EXPECT_EQ(shown.shown()[0].text, c.expected);
  }
}

}  // namespace
