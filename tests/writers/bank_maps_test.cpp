// The banks with a CNAB 400 map of their own: Citibank, BIC, HSBC, Unibanco,
// and the writers of the older statements, Banco Real and the old Itaú map.
// Expected positions are worked out by hand from each record map; the HSBC
// detail positions named in its test agree with HSBC's published CNAB 400
// layout (hsbc-cnab400.txt).
#include "writers/bank_maps.h"

#include <gtest/gtest.h>

#include "shared/errors.h"
#include "writers/cnab400_rows.h"

using testing_support::At;
using testing_support::blanks;
using testing_support::cnab400_title;
using testing_support::expect_fields;
using testing_support::RowValues;
using testing_support::with;
using testing_support::WriterHarness;
using testing_support::zeros;
namespace maps = writers::bank_maps;

namespace {

// Item 1 is CNAB 400. The columns are given apart from the rows, so a test can write an empty
// statement whose columns are still known.
std::vector<std::string> write(const writers::Layout& layout, const std::vector<RowValues>& rows,
                               int item = 1, const RowValues& columns = cnab400_title()) {
  return testing_support::write_records(layout, rows, item, nullptr, writers::write_file, columns);
}

// One changed row's field of the detail.
struct Case {
  // Positions count from 1 and include both ends, as in the record maps: 63 to 64 is a field of
  // two characters.
  const char* what;
  RowValues changes;
  std::size_t from, to;
  std::string expected;
};

// Writes a separate file of one row for each case, so no case sees the changes of another. The
// base also supplies the columns, which is why the old Itaú test must pass its own row instead of
// the default title.
void expect_detail_cases(const writers::Layout& layout, const std::vector<Case>& cases,
                         const RowValues& base = cnab400_title()) {
  for (const Case& c : cases) {
    RowValues row = base;
    for (const auto& [k, v] : c.changes) row[k] = v;
    const auto recs = write(layout, {row}, 1, base);
    // Three is the minimum because the BIC map adds a second record for each title. A failure here
    // returns from this helper and skips the cases left, but the calling test goes on.
    ASSERT_GE(recs.size(), 3u) << c.what;
    EXPECT_EQ(WriterHarness::at(recs[1], c.from, c.to), c.expected) << c.what;
  }
}

// The payer block 219-351 of the base title in the 40-character maps.
const std::vector<At> kPayer = {
    {219, 234, "0255666777000181"},
    {235, 274, "JOSE DA CONCEICAO AVILA MOVEIS" + blanks(10)},
    {275, 314, "RUA CONCEICAO 1870" + blanks(22)},
    {315, 326, "VILA ADYANA "},
    {327, 351, "12245000SAO JOSE DOS CASP"},
};

// The second row has another wallet and another identification, yet its detail must repeat the
// code of the first. Forming the code again for each row would break the check on the third
// record.
TEST(Citibank, CompanyCodeFormedOnceFromTheFirstRow) {
  const auto recs = write(
      maps::citibank(),
      {cnab400_title(1, 2), with(cnab400_title(2, 2), {{"CARTEIRA_IMPRESSAO", "112"},
                                                       {"IDENTIFICACAO_EMPRESA_COBRANCA", "9"}})});
  ASSERT_EQ(recs.size(), 4u);
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  // Seventeen characters of identification, filled with zeros on the left, and then the three of
  // the wallet, 109. The header and both details share it.
  const std::string code = "00000000050412345109";
  expect_fields(recs[0],
                {{1, 26, "01REMESSA01COBRANCA       "},
                 {27, 46, code},
                 {47, 76, "TARVO INDUSTRIA E COMERCIO DE "},
                 {77, 100, "745CITIBANK       010725"},
                 {101, 394, "01600BPI" + blanks(286)},
                 {395, 400, "000001"}},
                "header");
  std::vector<At> detail = {{1, 17, "10212345678000195"},
                            {18, 37, code},
                            {38, 62, "0000003004000000000003001"},
                            {63, 64, "02"},
                            {65, 76, "000030010001"},
                            {77, 82, blanks(6)},
                            {83, 101, zeros(19)},
                            {102, 107, blanks(6)},
                            {108, 110, "101"},
                            {111, 120, "0000000300"},
                            {121, 139, "2007250000000180000"},
                            {140, 150, "7450000007S"},
                            {151, 160, "2006250605"},
                            {161, 173, "0000000000059"},
                            {174, 218, "000000" + zeros(26) + "0000000012000"},
                            {352, 393, blanks(42)},
                            {394, 400, "9000002"}};
  // Adds positions 219-351 to the list, which leaves them out between 218 and 352. With them the
  // list covers the whole record from 1 to 400.
  detail.insert(detail.end(), kPayer.begin(), kPayer.end());
  expect_fields(recs[1], detail, "detail");
  EXPECT_EQ(WriterHarness::at(recs[2], 18, 37), code);
  expect_fields(recs[3], {{1, 394, "9" + blanks(393)}, {395, 400, "000004"}}, "trailer");
}

TEST(Citibank, EdgeCases) {
  // The first three cases expect 00 at 63-64, where the base title gives 02. In the last one an
  // identification of 19 characters loses its final two, 8 and 9, because 17 are kept before
  // wallet 109.
  expect_detail_cases(
      maps::citibank(),
      {{"species DMI", {{"ESPECIE_BOLETO", "DMI"}}, 63, 64, "00"},
       {"species dm", {{"ESPECIE_BOLETO", "dm"}}, 63, 64, "00"},
       {"no species", {{"ESPECIE_BOLETO", std::nullopt}}, 63, 64, "00"},
       {"long nosso número", {{"NOSSO_NUMERO", "ABCDEFGHIJKLMN"}}, 65, 76, "ABCDEFGHIJKL"},
       {"print flag empty", {{"IMPRIME_BOLETO", std::nullopt}}, 148, 149, "01"},
       {"acceptance letter", {{"ACEITE_COBRANCA", "n"}}, 150, 150, "N"},
       {"19-character identification",
        {{"IDENTIFICACAO_EMPRESA_COBRANCA", "1234567890123456789"}},
        18,
        37,
        "12345678901234567109"}});
  // Without a first row there is nothing to form the company code from, so the header has twenty
  // zeros. The trailer still counts itself and the header, which gives 2.
  const auto empty = write(maps::citibank(), {});
  ASSERT_EQ(empty.size(), 2u);
  EXPECT_EQ(WriterHarness::at(empty[0], 27, 46), zeros(20));
  EXPECT_EQ(WriterHarness::at(empty[1], 395, 400), "000002");
}

TEST(Bic, DetailRecordTwoAndTheirNumbers) {
  const auto recs = write(maps::bic(), {cnab400_title()});
  ASSERT_EQ(recs.size(), 4u);
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  expect_fields(recs[0],
                {{1, 26, "01REMESSA02COBRANCA       "},
                 {27, 46, "0050412345" + blanks(7) + "050"},
                 {47, 76, "TARVO INDUSTRIA E COMERCIO DE "},
                 {77, 100, "320BICBANCO       010725"},
                 {101, 115, "01600BPI0000051"},
                 {116, 394, blanks(279)},
                 {395, 400, "000001"}},
                "header");
  // Fills positions 4-70 of both records of a title: 15 + 10 + 9 + 25 + 8 = 67 characters. The two
  // records must agree here, so one string serves both comparisons.
  const std::string identification =
      "012345678000195"
      "0050412345" +
      blanks(9) +
      "0000003004000000000003001"
      "30010001";
  // Positions 353-372 describe the fine: code 2, the date 200725 and thirteen digits with the
  // rate, where 200 is 2.00 %. The 120 at 161-173 is not the plain daily interest, as the fine
  // cases of the next test show.
  expect_fields(recs[1],
                {{1, 3, "102"},
                 {4, 70, identification},
                 {71, 107, blanks(37)},
                 {108, 110, "101"},
                 {111, 120, "0000000300"},
                 {121, 139, "2007250000000180000"},
                 {140, 150, "32000000DMA"},
                 {151, 160, "2006250600"},
                 {161, 173, "0000000000120"},
                 {174, 218, "000000" + zeros(26) + "0000000012000"},
                 {219, 235, "02055666777000181"},
                 {236, 275, "JOSE DA CONCEICAO AVILA MOVEIS" + blanks(10)},
                 {276, 315, "RUA CONCEICAO 1870" + blanks(22)},
                 {316, 352, "VILA ADYANA 12245000SAO JOSE DOS CASP"},
                 {353, 372,
                  "2200725"
                  "0000000000200"},
                 {373, 391, blanks(19)},
                 {392, 400, "059000002"}},
                "detail");
  // Each title has this record right after its detail, with a line number of its own. It repeats
  // the identification and holds no payer or amounts, only zeros at 148-164 and blanks around
  // them.
  expect_fields(recs[2],
                {{1, 3, "202"},
                 {4, 70, identification},
                 {71, 147, blanks(77)},
                 {148, 164, zeros(17)},
                 {165, 394, blanks(230)},
                 {395, 400, "000003"}},
                "record 2");
  expect_fields(recs[3], {{1, 394, "9" + blanks(393)}, {395, 400, "000004"}}, "trailer");
}

TEST(Bic, FineOverThirtyAndOtherEdgeCases) {
  // With a fine, 161-173 is the fine divided by thirty and rounded to cents: 20.00 / 30 = 0.667
  // gives 67, and 100.00 / 30 = 3.333 gives 333. With a fine of zero the 150 of VALOR_MORA_DIARIA
  // is used as it stands. A rate of zero turns 353 into 3 and clears the date together with the
  // rate. Wallet 09 shows its 9 only when the boleto is printed.
  expect_detail_cases(
      maps::bic(), {{"fine of 20.00", {{"VALOR_MULTA", "20"}}, 161, 173, "0000000000067"},
                    {"fine of 100.00", {{"VALOR_MULTA", "100"}}, 161, 173, "0000000000333"},
                    {"no fine: interest as it comes",
                     {{"VALOR_MULTA", "0"}, {"VALOR_MORA_DIARIA", "150"}},
                     161,
                     173,
                     "0000000000150"},
                    {"no fine rate", {{"PORCENTAGEM_MULTA", "0"}}, 353, 372, "3" + zeros(19)},
                    {"one-character wallet", {{"CARTEIRA_IMPRESSAO", "9"}}, 143, 147, "00000"},
                    {"wallet 09 printed", {{"CARTEIRA_IMPRESSAO", "09"}}, 143, 147, "00900"},
                    {"wallet 09 not printed",
                     {{"CARTEIRA_IMPRESSAO", "09"}, {"IMPRIME_BOLETO", "0"}},
                     143,
                     147,
                     "00000"},
                    {"no species", {{"ESPECIE_BOLETO", std::nullopt}}, 148, 149, "01"},
                    {"short species", {{"ESPECIE_BOLETO", "D"}}, 148, 149, "D "},
                    {"empty collection type", {{"TIPO_COBRANCA", std::nullopt}}, 108, 108, " "}});
  // Two records for each of three titles, plus header and trailer, make eight.
  std::vector<RowValues> rows;
  for (int i = 1; i <= 3; ++i) rows.push_back(cnab400_title(i, 3));
  const auto recs = write(maps::bic(), rows);
  ASSERT_EQ(recs.size(), 8u);
  // The index stays below nine, so five zeros and one digit always make the six characters of the
  // line number.
  for (std::size_t i = 0; i < recs.size(); ++i)
    EXPECT_EQ(WriterHarness::at(recs[i], 395, 400), "00000" + std::to_string(i + 1));
  EXPECT_EQ(WriterHarness::at(write(maps::bic(), {})[1], 395, 400), "000002");
}

TEST(Hsbc, AccountKeyHeaderAndDetail) {
  const auto recs = write(maps::hsbc(), {cnab400_title()});
  ASSERT_EQ(recs.size(), 3u);
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  // The account key at 27-46 is a zero, agency 0504, the constant 55, agency 0504 again, account
  // 12345, the check digit as 06 and two blanks. The detail repeats it at 18-37.
  expect_fields(recs[0],
                {{1, 26, "01REMESSA01COBRANCA       "},
                 {27, 46,
                  "0050455"
                  "05041234506"
                  "  "},
                 {47, 76, "TARVO INDUSTRIA E COMERCIO DE "},
                 {77, 100, "399HSBC" + blanks(11) + "010725"},
                 {101, 117, "01600BPI  LANCV08"},
                 {118, 394, blanks(277)},
                 {395, 400, "000001"}},
                "header");
  // The bank's layout: código de inscrição 002-003, inscrição 004-017, zero
  // 018, agência 019-022, subconta 023-024, conta 025-035, brancos 036-037,
  // controle 038-062, nosso número 063-073, carteira 108, ocorrência 109-110,
  // documento 111-120, vencimento 121-126, valor 127-139, banco 140-142,
  // espécie 148-149, aceite 150, emissão 151-156, pagador 219-351,
  // prazo de protesto 392-393, moeda 394.
  std::vector<At> detail = {{1, 17, "10212345678000195"},
                            {18, 37,
                             "0050455"
                             "05041234506"
                             "  "},
                            {38, 62, "0000003004000000000003001"},
                            {63, 73, "00030010001"},
                            {74, 107, zeros(34)},
                            {108, 110, "101"},
                            {111, 120, "0000000300"},
                            {121, 139, "2007250000000180000"},
                            {140, 150, "39900000DMA"},
                            {151, 160, "2006250600"},
                            {161, 218, "0000000000059000000" + zeros(26) + "0000000012000"},
                            {219, 234, "0255666777000181"},
                            {235, 274, "JOSE DA CONCEICAO AVILA MOVEIS" + blanks(10)},
                            {275, 314, "RUA CONCEICAO 1870" + blanks(20) + "  "},
                            {315, 351, "VILA ADYANA 12245000SAO JOSE DOS CASP"},
                            {352, 390, "FUNDO OMEGA DE RECEBIVEIS" + blanks(14)},
                            {391, 400, " 059000002"}};
  // The guarantor's name is compared over 39 characters, up to 390, because 391 is always expected
  // to be blank. The protest days 05 and the currency 9 follow at 392-394.
  expect_fields(recs[1], detail, "detail");
}

TEST(Hsbc, EdgeCases) {
  // Short values show the padding of each part: agency 12 becomes 0012 in both places, account 34
  // becomes 00034 and digit 5 becomes 05.
  const RowValues small =
      with(cnab400_title(),
           {{"PREFIXO_AGENCIA", "12"}, {"CONTA_CORRENTE", "34"}, {"DIGITO_CONTA_CORRENTE", "5"}});
  EXPECT_EQ(WriterHarness::at(write(maps::hsbc(), {small})[0], 27, 46),
            "0001255"
            "00120003405"
            "  ");
  // An account of seven digits keeps its first five, 12345. Payer type 2 is padded to 02, but 03
  // turns into 99. Address and guarantor stop short of their fields, at 38 of 40 and 39 of 40,
  // with blanks behind. Zero protest days give blanks and not 00.
  expect_detail_cases(maps::hsbc(),
                      {{"long account", {{"CONTA_CORRENTE", "1234567"}}, 25, 35, "05041234506"},
                       {"payer type 03", {{"TIPO_INSCRICAO_CLIENTE", "03"}}, 219, 220, "99"},
                       {"payer type 2", {{"TIPO_INSCRICAO_CLIENTE", "2"}}, 219, 220, "02"},
                       {"no protest", {{"DIAS_PROTESTO", "0"}}, 392, 393, blanks(2)},
                       {"empty protest", {{"DIAS_PROTESTO", std::nullopt}}, 392, 393, blanks(2)},
                       {"address of 45",
                        {{"ENDERECO_CLIENTE", std::string(45, 'a')}},
                        275,
                        314,
                        std::string(38, 'A') + "  "},
                       {"guarantor of 40",
                        {{"SACADOR_AVALISTA", std::string(40, 'g')}},
                        352,
                        391,
                        std::string(39, 'G') + " "}});
  // The payer type is converted to a number, so a letter raises the conversion error. It leaves
  // the writer as an exception, unlike a refused layout, which is reported through the services.
  EXPECT_THROW(write(maps::hsbc(), {with(cnab400_title(), {{"TIPO_INSCRICAO_CLIENTE", "x"}})}),
               EConvertError);
  // With no row the agency and account part of the key, 34-44, falls back to zeros.
  const auto empty = write(maps::hsbc(), {});
  EXPECT_EQ(WriterHarness::at(empty[0], 34, 44), zeros(11));
  EXPECT_EQ(WriterHarness::at(empty[1], 395, 400), "000002");
}

TEST(Unibanco, HeaderDetailAndTrailer) {
  const auto recs = write(maps::unibanco(), {cnab400_title()});
  ASSERT_EQ(recs.size(), 3u);
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  // This map fills with zeros where the other CNAB 400 maps here use blanks: after the account at
  // 38-46, after "01600BPI" and in the trailer. Copying an expected value from another bank's test
  // would therefore fail.
  expect_fields(recs[0],
                {{1, 26, "01REMESSA01COBRANCA       "},
                 {27, 46, "05040123456" + zeros(9)},
                 {47, 76, "TARVO INDUSTRIA E COMERCIO DE "},
                 {77, 100, "409UNIBANCO" + blanks(7) + "010725"},
                 {101, 394, "01600BPI" + zeros(286)},
                 {395, 400, "000001"}},
                "header");
  // The title's note takes 74-103, exactly thirty characters here with the blank at the end, and
  // the constant R$14 follows at 104-107. Position 394 is 0, where the BIC and HSBC details have
  // 9.
  expect_fields(recs[1],
                {{1, 17, "10212345678000195"},
                 {18, 37, "05040123456" + zeros(9)},
                 {38, 62, "0000003004000000000003001"},
                 {63, 73, "00030010001"},
                 {74, 107,
                  "Pedido 7788 - entrega parcial "
                  "R$14"},
                 {108, 120,
                  "101"
                  "0000000300"},
                 {121, 139, "2007250000000180000"},
                 {140, 150,
                  "40900000"
                  "01A"},
                 {151, 160,
                  "200625"
                  "0505"},
                 {161, 192,
                  "0000000000059"
                  "000000" +
                      zeros(13)},
                 {193, 205, blanks(13)},
                 {206, 234,
                  "0000000012000"
                  "02"
                  "55666777000181"},
                 {235, 264, "JOSE DA CONCEICAO AVILA MOVEIS"},
                 {265, 274, blanks(10)},
                 {275, 304, "RUA CONCEICAO 1870" + blanks(12)},
                 {305, 314, blanks(10)},
                 {315, 351, "VILA ADYANA 12245000SAO JOSE DOS CASP"},
                 {352, 381, blanks(30)},
                 {382, 400,
                  zeros(10) + "050"
                              "000002"}},
                "detail");
  expect_fields(recs[2], {{1, 394, "9" + zeros(393)}, {395, 400, "000003"}}, "trailer");
}

TEST(Unibanco, EdgeCases) {
  // The key is agency in four digits, account in six and the check digit: 12, 3456 and 7 give
  // 0012, 003456 and 7. An account of seven digits keeps the first six, and a missing digit leaves
  // a blank instead of a zero. The note is cut at thirty characters and left out when the boleto
  // is not printed.
  expect_detail_cases(
      maps::unibanco(),
      {{"agency, account and digit",
        {{"PREFIXO_AGENCIA", "12"}, {"CONTA_CORRENTE", "3456"}, {"DIGITO_CONTA_CORRENTE", "7"}},
        18,
        28,
        "0012"
        "003456"
        "7"},
       {"no digit", {{"DIGITO_CONTA_CORRENTE", std::nullopt}}, 28, 28, " "},
       {"account of 7", {{"CONTA_CORRENTE", "1234567"}}, 22, 27, "123456"},
       {"long note",
        {{"OBSERVACAO", "Observacao longa do titulo com mais de trinta letras"}},
        74,
        103,
        "Observacao longa do titulo com"},
       {"not printed", {{"IMPRIME_BOLETO", "0"}}, 74, 103, blanks(30)},
       {"lower-case s", {{"ACEITE_COBRANCA", "sim"}}, 150, 150, "A"},
       {"no acceptance", {{"ACEITE_COBRANCA", std::nullopt}}, 150, 150, "N"}});
  // The ten zeros are the empty agency and account; the blank after them is the missing check
  // digit, as in the case above.
  const auto empty = write(maps::unibanco(), {});
  EXPECT_EQ(WriterHarness::at(empty[0], 27, 37), zeros(10) + " ");
  EXPECT_EQ(empty[1], "9" + zeros(393) + "000002");
}

TEST(BankMapsRefusals, OnlyCnab400IsWritten) {
  // The second member holds the article as well as the name, since it is put straight into the
  // message before the full stop.
  const struct {
    const writers::Layout* layout;
    const char* whom;
  } writers_[] = {{&maps::citibank(), "o Banco CitiBank"},
                  {&maps::bic(), "o Banco BIC"},
                  {&maps::hsbc(), "o Banco HSBC"},
                  {&maps::unibanco(), "o Banco Unibanco"}};
  for (const auto& w : writers_)
    for (const int item : {0, 2, 3, -1}) {
      // A new harness for each layout and item keeps the error list to one entry, so the
      // comparison below also proves that the message is shown once.
      WriterHarness h(testing_support::cnab400_number_columns());
      h.add(cnab400_title());
      EXPECT_EQ(h.write(*w.layout, item), "");
      // Item 0 is the one case where the message names the layout, CNAB240. The others, including
      // the -1 of no choice, share the shorter text.
      const std::string expected = item == 0
                                       ? std::string("Layout \"CNAB240\" não disponível para ")
                                       : std::string("Layout não disponível para ");
      EXPECT_EQ(h.services.errors, std::vector<std::string>{expected + w.whom + "."});
    }
}

// A row of the Real statement.
RowValues real_row() {
  // The values come ready formatted as text: dates with six digits, amounts with leading zeros.
  // One row feeds two records, so it has two line numbers, 2 and 3. QUEBRA holds the line end
  // between them together with the 8 that starts the message record.
  return {{"AGENCIA", "0321"},
          {"CONTA", "7654321"},
          {"NOME_EMPRESA", "Tarvo Demonstração Indústria e"},
          {"CNPJ_EMPRESA", "12345678000195"},
          {"DATA_REMESSA", "010725"},
          {"SEQUENCIAL_TITULO_RECEBER", "S3010"},
          {"NUMERO_TITULO_BANCO", "3010001"},
          {"CARTEIRA", "9"},
          {"CODIGO_INSTRUCAO_COBRANCA", "01"},
          {"NUMERO_TITULO", "3010-1"},
          {"DATA_VENCIMENTO", "250725"},
          {"VALOR", "0000000150000"},
          {"DATA_EMISSAO", "250625"},
          {"MORA_DIARIA", "000000000050"},
          {"DATA_DESCONTO", "000000"},
          {"DESCONTO", "0000000000000"},
          {"ABATIMENTO", "0000000000000"},
          {"TIPO_INSCRICAO", "02"},
          {"CNPJ", "55666777000181"},
          {"RAZAO_SOCIAL", "ACAO COMERCIAL LTDA"},
          {"ENDERECO", "RUA CONCEICAO 245"},
          {"BAIRRO", "CENTRO"},
          {"CIDADE", "S J DOS CAMPOS"},
          {"UF", "SP"},
          {"CEP", "12245000"},
          {"MENSAGEM1", "JUROS POR UM DIA: *  R$ 0,50"},
          {"MENSAGEM2", "PROTESTO NO 03. DIA APOS VENCIMENTO"},
          {"QUEBRA", "\r\n8"},
          {"SEQUENCIAL_LINHA", "000002"},
          {"SEQUENCIAL_LINHA2", "000003"},
          {"QUANTIDADE_TITULOS", "000001"},
          {"VALOR_TOTAL", "0000000150000"},
          {"TOTAL_LINHAS", "000004"}};
}

// Declares the columns after adding the rows, so that the call with no rows works too. The error
// check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
std::vector<std::string> real(const std::vector<RowValues>& rows, int item = 1) {
  WriterHarness h;
  for (const auto& r : rows) h.add(r);
  h.declare(real_row());
  auto recs = WriterHarness::records(h.write(maps::real(), item));
  EXPECT_TRUE(h.services.errors.empty());
  return recs;
}

TEST(Real, DetailAndMessageRecordPerTitle) {
  const auto recs = real({real_row()});
  ASSERT_EQ(recs.size(), 4u);
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  // The company name is folded and upper-cased here, from "Demonstração Indústria" to
  // "DEMONSTRACAO INDUSTRIA". The payer's name in the detail is treated differently, as the next
  // test shows.
  expect_fields(recs[0],
                {{1, 26, "01REMESSA01COBRANCA" + blanks(7)},
                 {27, 46,
                  "003210"
                  "7654321" +
                      blanks(7)},
                 {47, 76, "TARVO DEMONSTRACAO INDUSTRIA E"},
                 {77, 100, "356BANCO REAL     010725"},
                 {101, 394, "01600BPI" + blanks(286)},
                 {395, 400, "000001"}},
                "header");
  // The company's registration is listed in its three parts, 12345678, 0001 and 95, and agency
  // 0321 gets a zero on each side before the account. A title number of six characters is filled
  // with blanks to ten, not with zeros.
  expect_fields(recs[1],
                {{1, 37,
                  "102"
                  "12345678"
                  "0001"
                  "95"
                  "00321"
                  "0"
                  "7654321" +
                      blanks(7)},
                 {38, 62, "S3010" + blanks(20)},
                 {63, 107,
                  "00"
                  "3010001"
                  "1000" +
                      zeros(13) + blanks(7) + zeros(9) + blanks(3)},
                 {108, 139,
                  "9"
                  "01"
                  "3010-1    "
                  "250725"
                  "0000000150000"},
                 {140, 160,
                  "3560000007A"
                  "250625"
                  "00  "},
                 {161, 218,
                  "0"
                  "000000000050"
                  "000000" +
                      zeros(13) + zeros(13) + zeros(13)},
                 {219, 234,
                  "02"
                  "55666777000181"},
                 {235, 274, "ACAO COMERCIAL LTDA" + blanks(21)},
                 {275, 351,
                  "RUA CONCEICAO 245" + blanks(23) +
                      "CENTRO      "
                      "12245000"
                      "S J DOS CAMPOS "
                      "SP"},
                 {352, 391, blanks(40)},
                 {392, 400,
                  "007"
                  "000002"}},
                "detail");
  // The messages use lines of 69 characters closed by a 3, but only two of them: 26-95 and 96-165.
  // The rest up to 391 is blank, without closing marks.
  expect_fields(recs[2],
                {{1, 25,
                  "810"
                  "0321"
                  "0"
                  "7654321"
                  "3010-1    "},
                 {26, 94, "JUROS POR UM DIA: *  R$ 0,50" + blanks(41)},
                 {95, 95, "3"},
                 {96, 164, "PROTESTO NO 03. DIA APOS VENCIMENTO" + blanks(34)},
                 {165, 165, "3"},
                 {166, 391, blanks(226)},
                 {392, 400,
                  "000"
                  "000003"}},
                "message record");
  // After the 9 come the number of titles in six digits and their total in thirteen: one title of
  // 1500.00.
  expect_fields(recs[3],
                {{1, 20,
                  "9000001"
                  "0000000150000"},
                 {21, 394, blanks(374)},
                 {395, 400, "000004"}},
                "trailer");
}

TEST(Real, EdgeCasesAndNoLayoutChoice) {
  // The payer is padded only: neither cut, upper-cased nor folded.
  auto recs = real({with(real_row(), {{"RAZAO_SOCIAL", "José da Silva"},
                                      {"NUMERO_TITULO_BANCO", std::nullopt},
                                      {"MORA_DIARIA", std::nullopt},
                                      {"MENSAGEM1", " "}})});
  ASSERT_EQ(recs.size(), 4u);
  // The é is one byte in the written file, so the name has 13 characters and needs 27 blanks to
  // fill 40. As two bytes it would push the record past the 400 checked below.
  EXPECT_EQ(WriterHarness::at(recs[1], 235, 274), "Jos\xe9 da Silva" + blanks(27));
  // An empty bank number leaves seven blanks, while the empty interest below gives twelve zeros:
  // the text and the amount have different fillers.
  EXPECT_EQ(WriterHarness::at(recs[1], 65, 71), blanks(7));
  EXPECT_EQ(WriterHarness::at(recs[1], 162, 173), zeros(12));
  EXPECT_EQ(WriterHarness::at(recs[2], 26, 94), blanks(69));
  EXPECT_EQ(recs[1].size(), 400u);
  // This writer does not look at the chosen item: the values that the four maps above refuse give
  // the same four records here.
  for (const int item : {0, 2, 3, -1}) EXPECT_EQ(real({real_row()}, item).size(), 4u) << item;
  recs = real({});
  ASSERT_EQ(recs.size(), 2u);
  // The nineteen zeros are the six digits of the title count and the thirteen of the total, both
  // zero without rows. The line number is still 2.
  EXPECT_EQ(recs[1], "9" + zeros(19) + blanks(374) + "000002");
}

// A row of the old Itaú statement, formatted as text like the Real row but with its own columns.
// It holds one line number, since a title has one record in this map.
RowValues itau_old_row() {
  return {{"NUMERO_CONTA", "12350"},
          {"DIGITO_CONTA_CORRENTE", "2"},
          {"NOME_EMPRESA", "Tarvo Demonstracao Industria e"},
          {"DATA_REMESSA", "010725"},
          {"NUMERO_INSCRICAO", "12345678000195"},
          {"PREFIXO_AGENCIA", "0504"},
          {"SEQUENCIAL_TITULO_RECEBER", "S3006"},
          {"NUMERO_TITULO_BANCO", "3006001"},
          {"CARTEIRA", "109"},
          {"TIPO_CARTEIRA", "I"},
          {"CODIGO_INSTRUCAO_COBRANCA", "01"},
          {"NUMERO_TITULO", "3006-1"},
          {"DATA_VENCIMENTO", "230725"},
          {"VALOR", "0000000064000"},
          {"DATA_EMISSAO", "230625"},
          {"DATA_DESCONTO", "200725"},
          {"DESCONTO", "0000000000500"},
          {"TIPO_INSCRICAO", "01"},
          {"CNPJ", "00052998224725"},
          {"RAZAO_SOCIAL", "MARIA DA CONCEICAO PIMENTA"},
          {"ENDERECO", "AVENIDA JK 1020"},
          {"BAIRRO", "SETOR CENTRO"},
          {"CIDADE", "CONCEICAO DO AR"},
          {"UF", "PA"},
          {"CEP", "68540000"},
          {"SEQUENCIAL_LINHA", "000002"},
          {"TOTAL_LINHAS", "000003"}};
}

TEST(ItauOld, HeaderDetailAndTrailer) {
  WriterHarness h;
  h.add(itau_old_row());
  // Item 0 is refused by the four CNAB 400 maps above but writes the file here.
  const auto recs = WriterHarness::records(h.write(maps::itau_old(), 0));
  ASSERT_EQ(recs.size(), 3u);
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  // The company name keeps its small letters, so this map does not upper-case it as the Real
  // header does.
  expect_fields(recs[0],
                {{1, 26, "01REMESSA01COBRANCA       "},
                 {27, 46,
                  "050400"
                  "12350"
                  "2" +
                      blanks(8)},
                 {47, 76, "Tarvo Demonstracao Industria e"},
                 {77, 100, "341BANCO ITAU SA  010725"},
                 {101, 400, blanks(294) + "000001"}},
                "header");
  // The bank's title number is filled with blanks to eight characters, then come thirteen zeros
  // and the wallet at 84-86. The wallet type has its own place at 108, just before the
  // instruction. Positions 161-173 stay blank, as this row has no daily interest.
  expect_fields(recs[1],
                {{1, 37,
                  "102"
                  "12345678000195"
                  "0504"
                  "00"
                  "12350"
                  "2" +
                      blanks(4) + "0000"},
                 {38, 62, "S3006" + blanks(20)},
                 {63, 107, "3006001 " + zeros(13) + "109" + blanks(21)},
                 {108, 139,
                  "I"
                  "01"
                  "3006-1    "
                  "230725"
                  "0000000064000"},
                 {140, 173,
                  "3410000001N"
                  "230625"
                  "8105" +
                      blanks(13)},
                 {174, 218,
                  "200725"
                  "0000000000500" +
                      zeros(26)},
                 {219, 274,
                  "01"
                  "00052998224725"
                  "MARIA DA CONCEICAO PIMENTA" +
                      blanks(14)},
                 {275, 351,
                  "AVENIDA JK 1020" + blanks(25) +
                      "SETOR CENTRO"
                      "68540000"
                      "CONCEICAO DO AR"
                      "PA"},
                 {352, 400,
                  blanks(40) + "05 "
                               "000002"}},
                "detail");
  expect_fields(recs[2], {{1, 394, "9" + blanks(393)}, {395, 400, "000003"}}, "trailer");
}

TEST(ItauOld, TheStatementsNumbersWithTheSignsBlankAreWrittenAsDigits) {
  // TO_CHAR leaves a blank for the sign before each number it formats.
  WriterHarness as_delivered, trimmed;
  // Each blank makes the value one character longer than its field: " 0000000064000" has 14
  // characters for the 13 of 127-139. If it were kept, the last digit would be lost or every later
  // field would move by one.
  as_delivered.add(with(itau_old_row(), {{"CODIGO_INSTRUCAO_COBRANCA", " 01"},
                                         {"VALOR", " 0000000064000"},
                                         {"DESCONTO", " 0000000000500"},
                                         {"DIGITO_CONTA_CORRENTE", " 2"},
                                         {"SEQUENCIAL_LINHA", " 000002"},
                                         {"TOTAL_LINHAS", " 000003"}}));
  trimmed.add(itau_old_row());
  const auto recs = WriterHarness::records(as_delivered.write(maps::itau_old(), 0));
  ASSERT_EQ(recs.size(), 3u);
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  expect_fields(recs[1],
                {{109, 110, "01"},
                 {127, 139, "0000000064000"},
                 {180, 192, "0000000000500"},
                 {395, 400, "000002"}},
                "detail");
  // Compares whole files, so it also covers the check digit and the trailer's number, which are
  // not in the list above.
  EXPECT_EQ(recs, WriterHarness::records(trimmed.write(maps::itau_old(), 0)));
}

TEST(ItauOld, EdgeCases) {
  const RowValues base = itau_old_row();
  // The first case reads 84-108 in one piece to show that wallet and type change together while
  // the 21 blanks between them stay. The row is passed as the base because its columns differ from
  // those of the CNAB 400 title.
  expect_detail_cases(
      maps::itau_old(),
      {{"wallet 358",
        {{"CARTEIRA", "358"}, {"TIPO_CARTEIRA", "D"}},
        84,
        108,
        "358" + blanks(21) + "D"},
       {"short title number", {{"NUMERO_TITULO", "123456"}}, 111, 120, "123456    "},
       {"no discount", {{"DESCONTO", std::nullopt}}, 180, 192, zeros(13)}},
      base);
  WriterHarness h;
  // Declaring gives the columns without adding a row. The TOTAL_LINHAS of 3 in that row must not
  // reach the trailer, which is expected to say 2. Item 2 is accepted here just as 0 is above.
  h.declare(base);
  const auto empty = WriterHarness::records(h.write(maps::itau_old(), 2));
  ASSERT_EQ(empty.size(), 2u);
  EXPECT_EQ(WriterHarness::at(empty[1], 395, 400), "000002");
}

}  // namespace
