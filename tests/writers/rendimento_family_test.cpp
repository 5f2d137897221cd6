// The Rendimento map and its V2 and INTERCAP variants, formed with
// FormataCampo: values trimmed, padded and cut to their fields. Expected
// positions are worked out by hand from the record maps.
#include <gtest/gtest.h>

#include "writers/correspondent_rows.h"
#include "writers/rendimento.h"

using testing_support::At;
using testing_support::blanks;
using testing_support::changed;
using testing_support::correspondent_title;
using testing_support::expect_fields;
using testing_support::line_numbers;
using testing_support::RowValues;
using testing_support::with;
using testing_support::write_for_bank;
using testing_support::WriterHarness;
using testing_support::zeros;
namespace rendimento = writers::rendimento;

namespace {

// The row every case below starts from: the shared correspondent title with its number and bank
// replaced. It is returned by value, so what one case changes does not reach the next.
RowValues title() {
  return with(correspondent_title(), {{"NUMERO_TITULO", "3001-1"}, {"CODIGO_BANCO", "633"}});
}

TEST(Rendimento, HeaderDetailAndTrailer) {
  const auto recs = write_for_bank(rendimento::rendimento(), {title()}, "633");
  ASSERT_EQ(recs.size(), 3u);
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  // The ranges run from 1 to 400 without a gap (26 + 20 + 30 + 24 + 300 positions), so a field
  // that moves or changes width shows up here.
  expect_fields(recs[0],
                {{1, 26, "01REMESSA01COBRANCA       "},
                 {27, 46, "050412345" + blanks(11)},
                 {47, 76, "TARVO INDUSTRIA E COMERCIO DE "},
                 {77, 100, "633BCO RENDIMENTO 010725"},
                 {101, 400, blanks(294) + "000001"}},
                "header");
  // Again no position is left out, and some strings span neighbouring fields: 392-400 is the
  // protest days 05, the currency 1 and the record number 000002.
  expect_fields(recs[1],
                {{1, 17, "10212345678000195"},
                 {18, 37, "050412345" + blanks(11)},
                 {38, 62, "0000003004000000000003001"},
                 {63, 107, blanks(8) + "0000030010001" + blanks(24)},
                 {108, 120, "4013001-1    "},
                 {121, 139, "2007250000000180000"},
                 {140, 150,
                  "23700000"
                  "01A"},
                 {151, 160, "2006250600"},
                 {161, 173, "0000000000059"},
                 {174, 218, zeros(32) + "0000000012000"},
                 {219, 234, "0255666777000181"},
                 {235, 274, "JOSE DA CONCEICAO AVILA MOVEIS" + blanks(10)},
                 {275, 326, "RUA CONCEICAO 1870" + blanks(22) + "VILA ADYANA "},
                 // City and state neither upper-cased nor folded (Windows-1252 bytes).
                 {327, 351, "12245000S\xe3o Jos\xe9 dos Casp"},
                 {352, 391, "FUNDO OMEGA DE RECEBIVEIS" + blanks(15)},
                 {392, 400, "051000002"}},
                "detail");
  // One digit of record type, 393 blanks and the six-digit record number make up the 400
  // characters.
  EXPECT_EQ(recs[2], "9" + blanks(393) + "000003");
}

TEST(Rendimento, DetailEdgeCases) {
  // Positions count from 1 and include both ends. A case with empty changes checks the title as it
  // stands.
  struct Case {
    const char* what;
    RowValues changes;
    std::size_t from, to;
    std::string expected;
  };
  // An unlisted species and a NULL one share the code 99, and a lower-case s gives N where the
  // unchanged title has A. The title number is trimmed before it is padded or cut to ten: "
  // 3001-1 " becomes "3001-1" and four blanks, while twelve letters lose their last two.
  const Case cases[] = {
      {"species DM", {}, 148, 149, "01"},
      {"species NP", {{"ESPECIE_BOLETO", "NP"}}, 148, 149, "02"},
      {"species DS", {{"ESPECIE_BOLETO", "DS"}}, 148, 149, "99"},
      {"species empty", {{"ESPECIE_BOLETO", std::nullopt}}, 148, 149, "99"},
      {"acceptance s", {{"ACEITE_COBRANCA", "s"}}, 150, 150, "N"},
      {"currency 9", {}, 394, 394, "1"},
      {"currency 0", {{"MOEDA", "0"}}, 394, 394, "2"},
      {"title number of 12", {{"NUMERO_TITULO", "ABCDEFGHIJKL"}}, 111, 120, "ABCDEFGHIJ"},
      {"title number between blanks", {{"NUMERO_TITULO", "  3001-1 "}}, 111, 120, "3001-1    "},
      {"protest empty", {{"DIAS_PROTESTO", std::nullopt}}, 392, 393, "00"},
  };
  for (const Case& c : cases) {
    const auto recs =
        write_for_bank(rendimento::rendimento(), {changed(title(), c.changes)}, "633");
    EXPECT_EQ(WriterHarness::at(recs[1], c.from, c.to), c.expected) << c.what;
    // A longer or missing value must not shift the fields after it, so the width is checked again
    // for each change.
    EXPECT_EQ(recs[1].size(), 400u) << c.what;
  }
}

TEST(RendimentoV2, DetailDifferences) {
  struct Case {
    const char* what;
    RowValues changes;
    std::size_t from, to;
    std::string expected;
  };
  // The long case covers 46 positions: the nosso número stands in 74-86, the fine's code in 90,
  // its amount in 91-103 and 01 in 104-105. Without a fine, 90-105 are all zeros. The title of 237
  // goes into a file still written for 633, its ten digits filled to thirteen with zeros in front.
  const Case cases[] = {
      {"guarantor's registration", {}, 2, 17, "0433444555000181"},
      {"nosso número and fine",
       {},
       63,
       108,
       zeros(11) + "0000030010001" + blanks(3) + "2" + "0000000020000" + "01" + blanks(2) + "9"},
      {"title of 237: the Bradesco nosso número",
       {{"CODIGO_BANCO", "237"}, {"NOSSO_NUMERO_BRADESCO", "0930001000"}},
       74,
       86,
       "0000930001000"},
      {"no fine",
       {{"PORCENTAGEM_MULTA", "0"}, {"PORCENTAGEM_MULTA_CHAR", "0000"}},
       90,
       105,
       "0" + zeros(13) + "00"},
      {"title's bank", {}, 140, 142, "633"},
  };
  for (const Case& c : cases) {
    // With no invoice and the guarantor switched off, the title yields its detail alone, hence
    // three records. The case's own changes are applied last.
    const auto recs = write_for_bank(
        rendimento::rendimento_v2(),
        {changed(with(title(), {{"NOTA_SAIDA", std::nullopt}, {"IMPRIME_SACADOR_AVALISTA", "0"}}),
                 c.changes)},
        "633");
    ASSERT_EQ(recs.size(), 3u) << c.what;
    EXPECT_EQ(WriterHarness::at(recs[1], c.from, c.to), c.expected) << c.what;
    EXPECT_EQ(recs[1].size(), 400u) << c.what;
  }
}

TEST(RendimentoV2, RecordsFiveAndFourAreNumberedWithTheDetails) {
  const RowValues second = with(title(), {{"NOTA_SAIDA", std::nullopt}});
  const auto recs = write_for_bank(rendimento::rendimento_v2(), {title(), second}, "633");
  // Each string is the record type followed by its six-digit number. The first title gives records
  // 1, 5 and 4; the second, without an invoice, gives only 1 and 5. The count runs on through them
  // to the trailer, 000007.
  EXPECT_EQ(line_numbers(recs),
            (std::vector<std::string>{"0000001", "1000002", "5000003", "4000004", "1000005",
                                      "5000006", "9000007"}));
  // Record 5 carries the registration that the plain map puts in positions 2-17 of its detail,
  // where V2 has the guarantor's.
  EXPECT_EQ(WriterHarness::at(recs[2], 122, 137), "0212345678000195");
  // The empty invoice slots carry blanks in their date and key.
  EXPECT_EQ(WriterHarness::at(recs[3], 82, 161), blanks(15) + zeros(13) + blanks(52));
  // Without guarantor and invoices the numbering is the statement's.
  const RowValues plain =
      with(title(), {{"NOTA_SAIDA", std::nullopt}, {"IMPRIME_SACADOR_AVALISTA", "0"}});
  EXPECT_EQ(line_numbers(write_for_bank(rendimento::rendimento_v2(), {plain, plain}, "633")),
            (std::vector<std::string>{"0000001", "1000002", "1000003", "9000004"}));
}

TEST(Intercap, HeaderAndDetailDifferences) {
  // Both titles' SEU_NUMERO begin with 0000003004 and differ only at the end, so the ten
  // characters expected in 111-120 are the same for both details.
  const RowValues second = with(title(), {{"SEU_NUMERO", "0000003004000000000003002"}});
  const auto recs = write_for_bank(rendimento::intercap(), {title(), second}, "630");
  ASSERT_EQ(recs.size(), 4u);
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  expect_fields(recs[0], {{27, 46, "00000000000008001001"}, {77, 100, "630INTERCAP       010725"}},
                "header");
  // One set of expectations serves both details because the record number, which differs, is left
  // out. Unlike the plain map, this one writes the city in capitals without accents, and 38-62 are
  // blank.
  for (const std::size_t i : {1u, 2u})
    expect_fields(recs[i],
                  {{18, 37, "8001001" + blanks(13)},
                   {38, 107, blanks(25) + zeros(8) + blanks(37)},
                   {108, 110, "101"},
                   {111, 120, "0000003004"},
                   {140, 142, "630"},
                   {327, 351, "12245000SAO JOSE DOS CASP"},
                   {392, 394, "050"}},
                  "detail");
  // The harness is created here and passed in so that its errors can be read after the call. With
  // 0 as the last argument no records come back, and the one error names the layout refused.
  WriterHarness h(testing_support::cnab400_number_columns());
  EXPECT_TRUE(write_for_bank(rendimento::intercap(), {title()}, "630", &h, 0).empty());
  EXPECT_EQ(h.services.errors,
            std::vector<std::string>{"Layout \"CNAB240\" não disponível para o Banco INTERCAP."});
}

}  // namespace
