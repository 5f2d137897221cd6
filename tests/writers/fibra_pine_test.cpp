// The Banco Fibra maps (first layout, V3, V4 and V5 with the fine block and the
// invoice record "4") and the Banco Pine map. Expected positions are worked out
// by hand from the record maps; those named below agree with Banco Fibra's
// published CNAB 400 layout (fibra-cnab400.txt): header 001-100 and 395-400;
// detail 001-037, 063-073 (nosso número), 074-086 (nosso número do banco
// correspondente), 087-089 (blanks), 090 (código da multa), 091-103 (taxa),
// 104-105 (dias), 106-107, 108-160, 161-218, 219-351 (sacado), 352-381
// (sacador), 392-393 (prazo de protesto), 395-400.
#include <gtest/gtest.h>

#include "writers/detail_cases.h"
#include "writers/fibra.h"

using testing_support::blanks;
using testing_support::cnab400_title;
using testing_support::expect_fields;
using testing_support::RowValues;
using testing_support::with;
using testing_support::WriterHarness;
using testing_support::zeros;
namespace fibra = writers::fibra;

namespace {

// The title the Fibra and Pine tests start from. Its bank, 237, differs from the 224 and 643 the
// maps put in their headers, so positions 140-142 show whether a map writes the title's bank or
// its own. It carries an invoice; a test that wants none sets NOTA_SAIDA to std::nullopt.
RowValues fibra_title() {
  return with(testing_support::invoiced(cnab400_title()),
              {{"CODIGO_BANCO", "237"},
               {"CARTEIRA_IMPRESSAO", "6"},
               {"TIPO_INSCRICAO_SACADOR2", "04"},
               {"INSCRICAO_EMPRESA_SACADOR", "33444555000181"},
               {"CODIGO_EMPRESA_BANCO", "7788"}});
}

// Returns the file cut into records: index 0 is the header, the last one the trailer, and between
// them each row's detail, followed by its record "4" where the map writes one.
std::vector<std::string> write(const writers::Layout& layout, const std::vector<RowValues>& rows) {
  return testing_support::write_records(layout, rows, 1, nullptr, writers::write_file,
                                        fibra_title());
}

// Detail positions 108-400 common to the Fibra maps, for the title above.
std::vector<testing_support::At> fibra_tail(const std::string& bank, const std::string& number) {
  // The bank is a parameter because the first layout writes 224 for any title while V4 writes the
  // title's own. The last entry joins three things in nine characters: protest days "05" at
  // 392-393, a fixed "0" at 394 and the six-digit record number at 395-400.
  return {{108, 120, "6010000000300"},
          {121, 139, "2007250000000180000"},
          {140, 150, bank + "00000DMA"},
          {151, 173, "2006250600" + std::string("0000000000059")},
          {174, 218, "000000" + zeros(26) + "0000000012000"},
          {219, 234, "0255666777000181"},
          {235, 274, "JOSE DA CONCEICAO AVILA MOVEIS" + blanks(10)},
          {275, 314, "RUA CONCEICAO 1870" + blanks(22)},
          {315, 351, "VILA ADYANA 12245000SAO JOSE DOS CASP"},
          {352, 391, "FUNDO OMEGA DE RECEBIVEIS" + blanks(15)},
          {392, 400, "050" + number}};
}

TEST(Fibra, FirstLayout) {
  const auto recs = write(fibra::fibra(), {fibra_title()});
  // Header, detail and trailer: the title has an invoice, yet this layout writes no record "4" for
  // it.
  ASSERT_EQ(recs.size(), 3u);
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  expect_fields(recs[0],
                {{1, 26, "01REMESSA01COBRANCA       "},
                 {27, 46, "000050412345" + blanks(8)},
                 {47, 76, "TARVO INDUSTRIA E COMERCIO DE "},
                 {77, 100, "224BANCO FIBRA S/A010725"},
                 {101, 400, blanks(294) + "000001"}},
                "header");
  // Here the nosso número takes twelve digits, 63-74, then nine zeros and 24 blanks up to 107. V4
  // divides the same 45 positions differently, so this part is kept out of fibra_tail.
  expect_fields(recs[1],
                {{1, 17, "10212345678000195"},
                 {18, 37, "000050412345" + blanks(8)},
                 {38, 62, "0000003004000000000003001"},
                 {63, 107, "000030010001" + zeros(9) + blanks(24)}},
                "detail");
  expect_fields(recs[1], fibra_tail("224", "000002"), "detail");
  EXPECT_EQ(recs[2], "9" + blanks(393) + "000003");
}

// The first row has an invoice and the second has none, so one file shows both that record "4"
// follows its own detail and that it is left out when NOTA_SAIDA is null.
TEST(Fibra, V4WithFineAndInvoiceRecord) {
  const auto recs = write(fibra::fibra_v4(),
                          {fibra_title(), with(fibra_title(), {{"NOTA_SAIDA", std::nullopt}})});
  ASSERT_EQ(recs.size(), 5u);
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  // The 45 characters from 63 are 11 digits of nosso número, 13 for the correspondent bank, 3
  // blanks, fine code "2", 13 digits of rate, days "01" and 2 blanks.
  expect_fields(
      recs[1],
      {{1, 37, "10212345678000195000050412345" + blanks(8)},
       {63, 107,
        "00030010001" + std::string("0000030010001") + "   " + "2" + "0000000020000" + "01  "}},
      "detail");
  expect_fields(recs[1], fibra_tail("237", "000002"), "detail");
  // Record "4" holds three invoice slots of 80 characters from position 2: number 15, total 13,
  // date 8, key 44. Only the first is filled; in the other two the total is zeros and the rest
  // blank, the 52 blanks being date and key together. Then 153 blanks reach 394.
  EXPECT_EQ(recs[2], "4" + std::string("123") + blanks(12) + "0000000150000" + "20062025" +
                         testing_support::invoice_key() + blanks(15) + zeros(13) + blanks(52) +
                         blanks(15) + zeros(13) + blanks(52) + blanks(153) + "000003");
  // The invoice record took number 3, so the second detail is 4: the count runs over records, not
  // over titles.
  EXPECT_EQ(WriterHarness::at(recs[3], 395, 400), "000004");
  EXPECT_EQ(recs[4], "9" + blanks(393) + "000005");
  // Without invoices the lines are numbered as the statement numbers them.
  const RowValues plain = with(fibra_title(), {{"NOTA_SAIDA", std::nullopt}});
  const auto two = write(fibra::fibra_v5(), {plain, plain});
  ASSERT_EQ(two.size(), 4u);
  EXPECT_EQ(WriterHarness::at(two[2], 395, 400), "000003");
  EXPECT_EQ(two[3], "9" + blanks(393) + "000004");
}

TEST(Fibra, WalletRulesAndVersionDifferences) {
  // Each case below gives a label, the layout, the columns changed in the title, the first and
  // last position read in the detail, and the text expected there.
  const writers::Layout *f = &fibra::fibra(), *v3 = &fibra::fibra_v3(), *v4 = &fibra::fibra_v4(),
                        *v5 = &fibra::fibra_v5();
  // Both fine columns must be zeroed together, as the title holds a fine in them. The expected
  // block then also has days "00", where the same title with its fine gives "01".
  const RowValues no_fine = {{"PORCENTAGEM_MULTA", "0"}, {"PORCENTAGEM_MULTA_4C", "0000000000000"}};
  // Short numbers get zeros in front and long ones lose their last digits: "123456789012" gives
  // "12345678901" in the 11 positions at 63 but "0123456789012" in the 13 at 74. The wallet that
  // fills 63-73 is 6 in V4 and D in V5; others tried give zeros. V5 also zeroes 74-86 when the
  // title's bank is 224.
  testing_support::check_detail_cases(
      fibra_title(),
      {
          {"lower-case acceptance", f, {{"ACEITE_COBRANCA", "s"}}, 150, 150, "N"},
          {"guarantor not printed", f, {{"IMPRIME_SACADOR_AVALISTA", "0"}}, 352, 381, blanks(30)},
          {"no protest term", f, {{"DIAS_PROTESTO", std::nullopt}}, 392, 393, "00"},
          {"CPF of the company",
           f,
           {{"INSCRICAO_EMPRESA", "12345678901"}},
           4,
           17,
           "12345678901   "},
          {"nosso número of five", f, {{"NOSSO_NUMERO", "12345"}}, 63, 74, "000000012345"},
          {"V3 nosso número of five",
           v3,
           {{"NOSSO_NUMERO", "12345"}},
           63,
           83,
           zeros(8) + "0000000012345"},
          {"V3 long nosso número",
           v3,
           {{"NOSSO_NUMERO", "12345678901234"}},
           71,
           83,
           "1234567890123"},
          {"V3 title of bank 33", v3, {{"CODIGO_BANCO", "33"}}, 140, 142, "033"},
          {"Fibra's bank for every title", f, {{"CODIGO_BANCO", "33"}}, 140, 142, "224"},
          {"V4 wallet 6, nosso número of 12",
           v4,
           {{"NOSSO_NUMERO", "123456789012"}},
           63,
           86,
           "12345678901" + std::string("0123456789012")},
          {"V4 another wallet", v4, {{"CARTEIRA_IMPRESSAO", "1"}}, 63, 73, zeros(11)},
          {"V5 wallet 6", v5, {}, 63, 73, zeros(11)},
          {"V5 wallet D", v5, {{"CARTEIRA_IMPRESSAO", "D"}}, 63, 73, "00030010001"},
          {"V5 title of bank 224", v5, {{"CODIGO_BANCO", "224"}}, 74, 86, zeros(13)},
          {"V5 title of bank 237", v5, {}, 74, 86, "0000030010001"},
          {"V5 guarantor at 2-17", v5, {}, 2, 17, "0433444555000181"},
          {"V5 company as text", v5, {}, 18, 37, "050412345" + blanks(11)},
          {"zero fine", v4, no_fine, 90, 107, "0" + zeros(13) + "00  "},
          {"fine not stored",
           v4,
           {{"PORCENTAGEM_MULTA", std::nullopt}, {"PORCENTAGEM_MULTA_4C", std::nullopt}},
           90,
           107,
           "0" + zeros(13) + "00  "},
      });
  // The V5 header writes the company as in its detail: nine characters and blanks, without the
  // zeros that widen it to twelve in the first layout.
  EXPECT_EQ(WriterHarness::at(write(*v5, {fibra_title()})[0], 27, 46), "050412345" + blanks(11));
}

TEST(Fibra, InvoiceRecordWithoutKeyOrTotal) {
  const auto recs = write(fibra::fibra_v4(),
                          {with(fibra_title(), {{"CHAVE_ACESSO_NFE", std::nullopt},
                                                {"VALOR_TOTAL_NOTA_FORMATADO", std::nullopt}})});
  // Four records mean the invoice record is still written without key and total; NOTA_SAIDA alone
  // was left in place.
  ASSERT_EQ(recs.size(), 4u);
  // A missing total becomes 13 zeros and a missing key 44 blanks, so the positions after them do
  // not shift.
  expect_fields(recs[2], {{17, 29, zeros(13)}, {38, 81, blanks(44)}}, "record 4");
}

TEST(Pine, HeaderDetailInvoiceAndTrailer) {
  // A number with a hyphen shows that Pine pads it as text: "3001-1" becomes "00003001-1" at
  // 111-120.
  const RowValues title = with(fibra_title(), {{"NUMERO_TITULO", "3001-1"}});
  const auto recs = write(fibra::pine(), {title, with(title, {{"NOTA_SAIDA", std::nullopt}})});
  ASSERT_EQ(recs.size(), 5u);
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  // The company code 7788 is filled to eight digits in the header, while the detail has it
  // unpadded at 18-37.
  expect_fields(recs[0],
                {{1, 26, "01REMESSA01COBRANCA       "},
                 {27, 46, "00007788" + blanks(12)},
                 {47, 76, "TARVO INDUSTRIA E COMERCIO DE "},
                 {77, 100, "643PINE S/A       010725"},
                 {101, 400, blanks(294) + "000001"}},
                "header");
  // Unlike Fibra V4, positions 74-89 are blank: no number for a correspondent bank stands between
  // the nosso número and the fine code at 90.
  expect_fields(recs[1],
                {{1, 17, "10212345678000195"},
                 {18, 37, "7788" + blanks(16)},
                 {38, 62, "0000003004000000000003001"},
                 {63, 107, "00030010001" + blanks(16) + "2" + "0000000020000" + "01  "},
                 {108, 120, "60100003001-1"},
                 {121, 139, "2007250000000180000"},
                 {140, 150, "2370000001A"},
                 {151, 173, "2006250600" + std::string("0000000000059")},
                 {174, 218, "000000" + zeros(26) + "0000000012000"},
                 {219, 351,
                  "0255666777000181" + std::string("JOSE DA CONCEICAO AVILA MOVEIS") + blanks(10) +
                      "RUA CONCEICAO 1870" + blanks(22) + "VILA ADYANA 12245000SAO JOSE DOS CASP"},
                 {352, 400, "FUNDO OMEGA DE RECEBIVEIS" + blanks(15) + "050000002"}},
                "detail");
  EXPECT_EQ(recs[2].substr(0, 4) + WriterHarness::at(recs[2], 395, 400), "4123000003");
  // The second and third invoice slots, 80 characters each, are empty in the same form as in
  // Fibra's record "4".
  EXPECT_EQ(WriterHarness::at(recs[2], 82, 241),
            blanks(15) + zeros(13) + blanks(52) + blanks(15) + zeros(13) + blanks(52));
  EXPECT_EQ(recs[4], "9" + blanks(393) + "000005");
}

TEST(Pine, EdgeCases) {
  const writers::Layout* p = &fibra::pine();
  const RowValues title = with(fibra_title(), {{"NUMERO_TITULO", "3001-1"}});
  // Pine takes a lower-case "s" as acceptance and writes "A", where Fibra's first layout writes
  // "N". The zero fine is tried with an empty PORCENTAGEM_MULTA_4C, which must still give 13
  // zeros.
  testing_support::check_detail_cases(
      title,
      {
          {"lower-case acceptance", p, {{"ACEITE_COBRANCA", "s"}}, 150, 150, "A"},
          {"no acceptance", p, {{"ACEITE_COBRANCA", "N"}}, 150, 150, "N"},
          {"zero fine",
           p,
           {{"PORCENTAGEM_MULTA", "0"}, {"PORCENTAGEM_MULTA_4C", ""}},
           90,
           107,
           "0" + zeros(13) + "00  "},
          {"nosso número of 12", p, {{"NOSSO_NUMERO", "123456789012"}}, 63, 73, "12345678901"},
          {"bank below 100", p, {{"CODIGO_BANCO", "33"}}, 140, 142, "033"},
      });
  // Without a code at the bank the identification stands in header and detail.
  const auto recs = write(*p, {with(title, {{"CODIGO_EMPRESA_BANCO", std::nullopt},
                                            {"IDENTIFICACAO_EMPRESA_COBRANCA", "4412345"}})});
  // Seven digits gain one zero to fill the header's eight; the detail keeps them as they come,
  // with blanks after.
  EXPECT_EQ(WriterHarness::at(recs[0], 27, 34), "04412345");
  EXPECT_EQ(WriterHarness::at(recs[1], 18, 37), "4412345" + blanks(13));
}

}  // namespace
