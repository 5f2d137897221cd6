// The Sofisa CNAB 400 map (and its 444 detail), V2 with the guarantor's record
// "5" and the V2, V3 and V4 "sacador" maps with the fine block. Expected
// positions are worked out by hand from the record map.
#include <gtest/gtest.h>

#include "writers/detail_cases.h"
#include "writers/sofisa.h"

using testing_support::blanks;
using testing_support::cnab400_title;
using testing_support::expect_fields;
using testing_support::RowValues;
using testing_support::with;
using testing_support::WriterHarness;
using testing_support::zeros;
namespace sofisa = writers::sofisa;

namespace {

// Runs the Sofisa layouts on rows held in memory and compares slices of the records written with
// literal text. One base title, built here, feeds the tests: they change single columns with
// with() and pass the rows to write(), which returns the records in file order, header first and
// trailer last. Single detail fields go through a table of cases instead. Because the base title
// is shared, changing a value in it can alter the text expected in several tests at once.
RowValues sofisa_title() {
  // The three registration kinds differ, so a map that takes the wrong one fails: the plain detail
  // expects 04 at 2-3, the V4 detail 03, and record "5" expects 02 at 122-123. The two bank
  // numbers differ for the same reason: 77123 and 999 land in neighbouring fields.
  return with(testing_support::invoiced(cnab400_title()),
              {{"NOSSO_NUMERO_BCOCORRESPONDENTE", "77123"},
               {"NUMERO_TITULO_BANCO", "999"},
               {"CODIGO_BANCO", "637"},
               {"TIPO_INSCRICAO_SACADOR", "04"},
               {"TIPO_INSCRICAO_SACADOR4", "03"},
               {"LAYOUT_REMESSA", "1"},
               {"TIPO_INSCRICAO_SAC_AVALISTA637", "02"},
               {"LOGRADOURO_SACADOR", "Av. Paulista, 1000"},
               {"BAIRRO_SACADOR", "Bela Vista"},
               {"CEP_SACADOR", "01310100"},
               {"CIDADE_SACADOR", "São Paulo"},
               {"ESTADO_SACADOR", "SP"},
               {"DESC_BANCO", "637BANCO SOFISA"},
               {"DESC_BANCO_CORRESPONDENTE", "246BANCO ABC"}});
}

// The base title goes along as the last argument even when rows is empty, as in the final test,
// which writes no titles and still expects a header and a trailer.
std::vector<std::string> write(const writers::Layout& layout, const std::vector<RowValues>& rows,
                               int item = 1) {
  return testing_support::write_records(layout, rows, item, nullptr, writers::write_file,
                                        sofisa_title());
}

TEST(Sofisa, HeaderDetailAndTrailer) {
  const auto recs = write(sofisa::sofisa(), {sofisa_title()});
  // An assertion that stops the test, because the records are indexed below.
  ASSERT_EQ(recs.size(), 3u);
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  expect_fields(recs[0],
                {{1, 26, "01REMESSA01COBRANCA       "},
                 {27, 46, "050412345" + blanks(11)},
                 {47, 76, "TARVO INDUSTRIA E COMERCIO DE "},
                 {77, 94, "637SOFISA S/A     "},
                 {95, 100, "010725"},
                 {101, 400, blanks(294) + "000001"}},
                "header");
  // The ranges are 1-based and inclusive and join without a gap from 1 to 400, so a field that
  // shifts is caught. In 315-351 the city is cut at 15 characters and the state follows directly,
  // hence "SAO JOSE DOS CA" + "SP".
  expect_fields(recs[1],
                {{1, 17, "10412345678000195"},
                 {18, 37, "050412345" + blanks(11)},
                 {38, 62, "0000003004000000000003001"},
                 {63, 70, "00077123"},
                 {71, 83, "0000030010001"},
                 {84, 107, blanks(24)},
                 {108, 120, "1010000000300"},
                 {121, 139, "2007250000000180000"},
                 {140, 150, "63700000DMA"},
                 {151, 160, "2006250600"},
                 {161, 173, "0000000000059"},
                 {174, 218, "000000" + zeros(26) + "0000000012000"},
                 {219, 234, "0255666777000181"},
                 {235, 274, "JOSE DA CONCEICAO AVILA MOVEIS" + blanks(10)},
                 {275, 314, "RUA CONCEICAO 1870" + blanks(22)},
                 {315, 351, "VILA ADYANA 12245000SAO JOSE DOS CASP"},
                 {352, 391, "FUNDO OMEGA DE RECEBIVEIS" + blanks(15)},
                 {392, 400, "059000002"}},
                "detail");
  EXPECT_EQ(recs[2], "9" + blanks(393) + "000003");
}

// Each case names a layout, the columns changed, a range and its expected text. A long
// correspondent number keeps its leading digits: 123456789012 gives 12345678 in the plain map and
// 12345678901 with the fine block. That field is 11 wide instead of 8, which moves the next number
// from 71-83 to 74-86.
TEST(Sofisa, FineBlockAndFamilyDifferences) {
  const writers::Layout *s = &sofisa::sofisa(), *v2 = &sofisa::sofisa_v2(),
                        *v2s = &sofisa::sofisa_v2_sacador(), *v4 = &sofisa::sofisa_v4_sacador();
  // With a fine, 90-105 hold "2", a 13-digit amount and "01"; a zero or null percentage turns all
  // 16 into zeros, not blanks. NOSSO_NUMERO 341, even with spaces around it, brings 999 into the
  // number field. Cleaning puts a space for punctuation, so "José, nº" becomes "JOSE  NO" with two
  // spaces, while the payer's name keeps its "&".
  testing_support::check_detail_cases(
      sofisa_title(),
      {
          {"fine block",
           v2s,
           {},
           63,
           107,
           "00000077123" + std::string("0000030010001") + "   " + "2" + "0000000020000" + "01  "},
          {"no fine", v2s, {{"PORCENTAGEM_MULTA", "0"}}, 87, 107, blanks(3) + zeros(16) + "  "},
          {"fine not stored",
           v2s,
           {{"PORCENTAGEM_MULTA", std::nullopt}},
           90,
           107,
           zeros(16) + "  "},
          {"no correspondent number",
           s,
           {{"NOSSO_NUMERO_BCOCORRESPONDENTE", std::nullopt}},
           63,
           70,
           zeros(8)},
          {"long correspondent number",
           s,
           {{"NOSSO_NUMERO_BCOCORRESPONDENTE", "123456789012"}},
           63,
           70,
           "12345678"},
          {"long correspondent number, fine block",
           v2s,
           {{"NOSSO_NUMERO_BCOCORRESPONDENTE", "123456789012"}},
           63,
           73,
           "12345678901"},
          {"nosso número 341", s, {{"NOSSO_NUMERO", "341"}}, 71, 83, "0000000000999"},
          {"nosso número 341, fine block",
           v2s,
           {{"NOSSO_NUMERO", " 341 "}},
           74,
           86,
           "0000000000999"},
          {"company when the guarantor is not printed",
           s,
           {{"IMPRIME_SACADOR_AVALISTA", "0"}},
           2,
           3,
           "02"},
          {"V2 guarantor's registration", v2, {}, 2, 17, "0433444555000181"},
          {"V2 company's registration",
           v2,
           {{"IMPRIME_SACADOR_AVALISTA", "0"}},
           4,
           17,
           "12345678000195"},
          {"V4 registration kind", v4, {}, 2, 3, "03"},
          {"street folded and cleaned",
           s,
           {{"ENDERECO_CLIENTE", "Rua José, nº 12"}},
           275,
           314,
           "RUA JOSE  NO 12" + blanks(25)},
          {"payer's name folded, not cleaned",
           s,
           {{"RAZAO_SOCIAL_CLIENTE", "Sá & Filhos"}},
           235,
           264,
           "SA & FILHOS" + blanks(19)},
          {"guarantor cleaned",
           s,
           {{"SACADOR_AVALISTA", "Fundo-Ômega"}},
           352,
           381,
           "FUNDO OMEGA" + blanks(19)},
      });
}

TEST(Sofisa, DetailOf444ByRow) {
  // Only the first row asks for the long detail, so the two lengths must be chosen row by row
  // within one file.
  const RowValues with_key = with(sofisa_title(), {{"LAYOUT_REMESSA", "2"}});
  for (int item : {1, 2}) {
    const auto recs = write(sofisa::sofisa_v2_sacador(), {with_key, sofisa_title()}, item);
    ASSERT_EQ(recs.size(), 4u) << item;
    EXPECT_EQ(recs[1].size(), 444u) << item;
    // The record number stays at 395-400 and the 44-character key follows it, giving 444.
    EXPECT_EQ(WriterHarness::at(recs[1], 395, 444), "000002" + testing_support::invoice_key())
        << item;
    EXPECT_EQ(recs[2].size(), 400u) << item;
    EXPECT_EQ(recs[0].size(), 400u) << item;
    EXPECT_EQ(recs[3], "9" + blanks(393) + "000004") << item;
  }
  // Item 3 is refused with the general message: an empty file.
  WriterHarness h(testing_support::cnab400_number_columns());
  h.add(sofisa_title());
  EXPECT_EQ(h.write(sofisa::sofisa(), 3), "");
  EXPECT_EQ(h.services.errors,
            std::vector<std::string>{"Layout não disponível para o Banco Sofisa."});
}

TEST(Sofisa, V2AddressRecordAndNumbering) {
  const auto recs = write(sofisa::sofisa_v2(), {sofisa_title(), sofisa_title()});
  ASSERT_EQ(recs.size(), 6u);
  // One character per record: header, then "1" and "5" for each of the two titles, then the
  // trailer.
  const char* kinds = "015159";
  for (std::size_t i = 0; i < recs.size(); ++i) {
    EXPECT_EQ(recs[i].substr(0, 1), std::string(1, kinds[i]));
    // Record "5" takes a number of its own. The five fixed zeros fit only while the count stays
    // below ten.
    EXPECT_EQ(WriterHarness::at(recs[i], 395, 400), zeros(5) + std::to_string(i + 1));
  }
  EXPECT_EQ(recs[2], "5" + blanks(120) + "02" + "33444555000181" + "AV  PAULISTA  1000" +
                         blanks(22) + "BELA VISTA  " + "01310100" + "SAO PAULO" + blanks(6) + "SP" +
                         blanks(180) + "000003");
  // A detail of 444 keeps its record "5" at 400.
  const auto wide = write(sofisa::sofisa_v2(), {with(sofisa_title(), {{"LAYOUT_REMESSA", "2"}})});
  EXPECT_EQ(wide[1].size(), 444u);
  EXPECT_EQ(wide[2].size(), 400u);
  // Without a printed guarantor no record "5" is written, so two titles end at number 4 instead of
  // 6.
  const RowValues not_printed = with(sofisa_title(), {{"IMPRIME_SACADOR_AVALISTA", "0"}});
  EXPECT_EQ(write(sofisa::sofisa_v2(), {not_printed, not_printed}).back(),
            "9" + blanks(393) + "000004");
  // Only V2 writes it.
  EXPECT_EQ(write(sofisa::sofisa_v2_sacador(), {sofisa_title(), sofisa_title()}).size(), 4u);
}

TEST(Sofisa, BankDescriptionOfV3AndV4) {
  struct Case {
    std::optional<std::string> correspondent, bank;
    std::string expected;
  };
  // The header takes the correspondent's description, then the bank's when that is empty, then a
  // fixed text when both are null. Each is filled to the 18 positions of 77-94.
  const Case cases[] = {
      {"246BANCO ABC", "637BANCO SOFISA", "246BANCO ABC      "},
      {"", "637BANCO SOFISA", "637BANCO SOFISA   "},
      {std::nullopt, std::nullopt, "637BANCO SOFISA SA"},
  };
  for (const writers::Layout* l : {&sofisa::sofisa_v3_sacador(), &sofisa::sofisa_v4_sacador()}) {
    for (const Case& c : cases) {
      const auto recs = write(
          *l, {with(sofisa_title(),
                    {{"DESC_BANCO_CORRESPONDENTE", c.correspondent}, {"DESC_BANCO", c.bank}})});
      EXPECT_EQ(WriterHarness::at(recs[0], 77, 94), c.expected);
    }
    // With no rows there is no description to read, so the fixed text appears and the trailer is
    // record 2.
    const auto empty = write(*l, {});
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_EQ(WriterHarness::at(empty[0], 77, 94), "637BANCO SOFISA SA");
    EXPECT_EQ(empty[1], "9" + blanks(393) + "000002");
  }
}

}  // namespace
