// The maps of Cruzeiro do Sul, Prosper and C6 Bank (company code at 18-29,
// wallet at 107-108, due date again at 386-391) and the Votorantim map.
// Expected positions are worked out by hand from the record maps.
#include "writers/cruzeiro_like.h"

#include <gtest/gtest.h>

#include "shared/errors.h"
#include "writers/detail_cases.h"

using testing_support::blanks;
using testing_support::cnab400_title;
using testing_support::expect_fields;
using testing_support::RowValues;
using testing_support::with;
using testing_support::WriterHarness;
using testing_support::zeros;
namespace maps = writers::cruzeiro_like;

namespace {

// SEQUENCIAL_TITULO_RECEBER has twelve digits for a field of ten, so Cruzeiro do Sul's detail
// shows where the number is cut: 123456789012 becomes 1234567890 at 111-120. The company code 7788
// is short instead, and shows how a field is filled up.
RowValues title() {
  return with(cnab400_title(), {{"CODIGO_EMPRESA_BANCO", "7788"},
                                {"SEQUENCIAL_TITULO_RECEBER", "123456789012"},
                                {"USO_BANCO_COBRANCA", "7"},
                                {"VALOR_MULTA_FORMATADO", "0000003600"},
                                {"DATA_MULTA", "210725"}});
}

// Hands over title() as the declared columns, so rows built from the plain cnab400_title(), which
// has no CODIGO_EMPRESA_BANCO, still meet a statement that has that column. With nullptr each call
// gets a harness of its own, and no rows or errors carry over from one write to the next.
std::vector<std::string> write(const writers::Layout& layout, const std::vector<RowValues>& rows,
                               int item = 1) {
  return testing_support::write_records(layout, rows, item, nullptr, writers::write_file, title());
}

// The payer block at 219-351 of three of the maps: kind and number (16), name (40), street (40),
// district (12), postal code (8), city (15) and state (2), 133 characters in all. The accents are
// folded, the city is cut to SAO JOSE DOS CA and sp is raised to SP. Whoever changes one part must
// keep the sum, because expect_fields compares the length with the positions first.
const std::string kPayer40 = "0255666777000181" + std::string("JOSE DA CONCEICAO AVILA MOVEIS") +
                             blanks(10) + "RUA CONCEICAO 1870" + blanks(22) +
                             "VILA ADYANA 12245000SAO JOSE DOS CASP";

// The fields listed for the header and for the detail join without a gap from 1 to 400, so a value
// that slips into a neighbouring position fails as well.
TEST(CruzeiroDoSul, HeaderDetailAndTrailer) {
  const auto recs = write(maps::cruzeiro_do_sul(), {title()});
  ASSERT_EQ(recs.size(), 3u);
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  // Numbers are filled with zeros on the left: 7788 becomes 000000007788 at 27-38 and 050412345
  // becomes 000050412345 at 109-120. The name is cut at 30 characters, which leaves the blank
  // after DE.
  expect_fields(recs[0],
                {{1, 46, "0" + blanks(25) + "000000007788" + blanks(8)},
                 {47, 76, "TARVO INDUSTRIA E COMERCIO DE "},
                 {77, 100, blanks(18) + "010725"},
                 {101, 120, blanks(8) + "000050412345"},
                 {121, 400, blanks(274) + "000001"}},
                "header");
  // At 107-110 stand the wallet 109 cut to 10 and the instruction code 1 as 01. The stored
  // acceptance S comes out as A at 150, the instructions 6 and null as 0600 at 157-160, and the
  // protest term 5 as 05 at 392-393.
  expect_fields(recs[1],
                {{1, 17, "1  12345678000195"},
                 {18, 37, "000000007788" + blanks(8)},
                 {38, 62, "0000003004000000000003001"},
                 {63, 106, "000030010001" + blanks(8) + "237" + blanks(21)},
                 {107, 120, "10011234567890"},
                 {121, 139, "2007250000000180000"},
                 {140, 156, blanks(8) + "DMA200625"},
                 {157, 173, "0600" + std::string("0000000000059")},
                 {174, 192, "000000" + zeros(13)},
                 {193, 205, blanks(13)},
                 {206, 218, "0000000012000"},
                 {219, 351, kPayer40},
                 {352, 385, "FUNDO OMEGA DE RECEBIVEIS" + blanks(9)},
                 {386, 400, "20072505 000002"}},
                "detail");
  EXPECT_EQ(recs[2], "9" + blanks(393) + "000003");
  // Two rows: the statement's numbers.
  const auto two = write(maps::cruzeiro_do_sul(), {cnab400_title(1, 2), cnab400_title(2, 2)});
  EXPECT_EQ(WriterHarness::at(two[2], 395, 400), "000003");
  EXPECT_EQ(two[3], "9" + blanks(393) + "000004");
}

TEST(Prosper, HeaderDetailAndTrailer) {
  const RowValues row = with(title(), {{"CARTEIRA_IMPRESSAO", "1"}});
  const auto recs = write(maps::prosper(), {row});
  ASSERT_EQ(recs.size(), 3u);
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  expect_fields(recs[0],
                {{1, 46, "0" + blanks(25) + "000000007788" + blanks(8)},
                 {47, 100, "TARVO INDUSTRIA E COMERCIO DE " + blanks(18) + "010725"},
                 {101, 122, blanks(8) + "07" + zeros(12)},
                 {123, 400, blanks(272) + "000001"}},
                "header");
  // Unlike Cruzeiro do Sul, this map left-aligns the number at 63-74, writes 000 at 83-85, takes
  // 111-120 from NUMERO_TITULO (00000003001-1 cut to 0000000300), keeps the acceptance S, and
  // leaves the guarantor's 34 positions blank.
  expect_fields(recs[1],
                {{1, 17, "1  12345678000195"},
                 {18, 62, "000000007788" + blanks(8) + "0000003004000000000003001"},
                 {63, 106, "30010001    " + blanks(8) + "000" + blanks(21)},
                 {107, 120, "01010000000300"},
                 {121, 139, "2007250000000180000"},
                 {140, 160, blanks(8) + "01S2006250000"},
                 {161, 192, "0000000000059" + std::string("000000") + zeros(13)},
                 {193, 218, blanks(13) + "0000000012000"},
                 {219, 351, kPayer40},
                 {352, 400, blanks(34) + "20072505 000002"}},
                "detail");
  // Each case starts again from the base row, so the changes do not add up. A CPF of 11 digits is
  // filled to the 14 positions of a CNPJ.
  testing_support::check_detail_cases(
      row,
      {
          {"acceptance as stored", &maps::prosper(), {{"ACEITE_COBRANCA", "n"}}, 150, 150, "N"},
          {"no acceptance", &maps::prosper(), {{"ACEITE_COBRANCA", ""}}, 150, 150, " "},
          {"no protest term", &maps::prosper(), {{"DIAS_PROTESTO", std::nullopt}}, 392, 393, "00"},
          {"company CPF",
           &maps::prosper(),
           {{"INSCRICAO_EMPRESA", "12345678901"}},
           4,
           17,
           "00012345678901"},
      });
  // This field stands in the header, which check_detail_cases does not read, so the row is written
  // here and record 0 is taken. Null gives 00 where the 7 of title() gives 07.
  EXPECT_EQ(
      WriterHarness::at(
          write(maps::prosper(), {with(row, {{"USO_BANCO_COBRANCA", std::nullopt}})})[0], 109, 110),
      "00");
}

// Wallet 20 brings 336 at 83-85 of the detail; with wallet 2 the same positions hold 000.
RowValues c6_title() {
  return with(title(), {{"CARTEIRA_IMPRESSAO", "20"}});
}

TEST(C6Bank, HeaderDetailAndTrailer) {
  const RowValues row = c6_title();
  const auto recs = write(maps::c6bank(), {row});
  ASSERT_EQ(recs.size(), 3u);
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  // The company's name keeps its case here, and the company code comes from
  // IDENTIFICACAO_EMPRESA_COBRANCA instead of the 7788 of the other two maps. Remittance 51 fills
  // eight digits at 387-394.
  expect_fields(recs[0],
                {{1, 46, "01REMESSA01COBRANCA       000050412345" + blanks(8)},
                 {47, 76, "Tarvo Industria e Comercio de "},
                 {77, 100, "336" + blanks(15) + "010725"},
                 {101, 386, blanks(286)},
                 {387, 400, "00000051000001"}},
                "header");
  // The fine uses places that differ from Cruzeiro do Sul's: its date at 193-198 and, after a
  // guarantor of only 30 positions, the flag 2 at 382 and the rate 02 at 383-384.
  expect_fields(recs[1],
                {{1, 37, "10212345678000195000050412345" + blanks(8)},
                 {38, 62, "0000003004000000000003001"},
                 {63, 106, "000030010001" + blanks(8) + "336" + blanks(21)},
                 {107, 120, "20010000000300"},
                 {121, 139, "2007250000000180000"},
                 {140, 160, blanks(8) + "DMA2006250600"},
                 {161, 192, "0000000000059" + std::string("000000") + zeros(13)},
                 {193, 218, "210725" + blanks(7) + "0000000012000"},
                 {219, 351, kPayer40},
                 {352, 385, "FUNDO OMEGA DE RECEBIVEIS" + blanks(5) + "202 "},
                 {386, 400, "20072505 000002"}},
                "detail");
  EXPECT_EQ(recs[2], "9" + blanks(393) + "000003");
}

TEST(C6Bank, FineWalletAnd444) {
  const writers::Layout* c6 = &maps::c6bank();
  // The fine date follows the formatted amount and the flag follows VALOR_MULTA, so each is
  // switched off by its own column. The rate has two digits and loses its fraction: 2,5 gives 02.
  // The acceptance is compared with its case, so a small s counts as N.
  testing_support::check_detail_cases(
      c6_title(),
      {
          {"wallet 2", c6, {{"CARTEIRA_IMPRESSAO", "2"}}, 83, 85, "000"},
          {"no fine",
           c6,
           {{"VALOR_MULTA_FORMATADO", "0000000000"}, {"VALOR_MULTA", std::nullopt}},
           193,
           198,
           "000000"},
          {"no fine flag", c6, {{"VALOR_MULTA", "0"}}, 382, 382, "0"},
          {"fine of 2.5 %", c6, {{"PORCENTAGEM_MULTA", "2,5"}}, 383, 384, "02"},
          {"fine of 10 %", c6, {{"PORCENTAGEM_MULTA", "10"}}, 383, 384, "10"},
          {"no fine rate", c6, {{"PORCENTAGEM_MULTA", std::nullopt}}, 383, 384, "00"},
          {"empty fine amount", c6, {{"VALOR_MULTA_FORMATADO", ""}}, 193, 198, "000000"},
          {"lower-case acceptance", c6, {{"ACEITE_COBRANCA", "s"}}, 150, 150, "N"},
          {"short title number", c6, {{"NUMERO_TITULO", "A-12"}}, 111, 120, "000000A-12"},
      });
  // CNAB 444: the key after the line number; 44 zeros for a title without one.
  const auto recs =
      write(*c6,
            {c6_title(), with(with(cnab400_title(2, 2), {{"CARTEIRA_IMPRESSAO", "20"}}),
                              {{"CHAVE_ACESSO_NFE", std::nullopt}})},
            2);
  ASSERT_EQ(recs.size(), 4u);
  // Only the details grow to 444 characters; header and trailer stay at 400.
  EXPECT_EQ(recs[0].size(), 400u);
  EXPECT_EQ(WriterHarness::at(recs[1], 395, 444), "000002" + testing_support::invoice_key());
  EXPECT_EQ(WriterHarness::at(recs[2], 395, 444), "000003" + zeros(44));
  EXPECT_EQ(recs[3].size(), 400u);
  // The company's name keeps its accents (Windows-1252); the payer's is folded.
  const auto accented = write(*c6, {with(c6_title(), {{"NOME_EMPRESA", "Tarvo Indústria"},
                                                      {"RAZAO_SOCIAL_CLIENTE", "Indústria"}})});
  // The accented letter is one byte, so the 15 letters take 15 positions and 15 blanks complete
  // the field. In UTF-8 it would take two bytes and shift the rest.
  EXPECT_EQ(WriterHarness::at(accented[0], 47, 76), "Tarvo Ind\xFAstria" + blanks(15));
  EXPECT_EQ(WriterHarness::at(accented[1], 235, 244), "INDUSTRIA ");
  // Item 3 is refused.
  WriterHarness h(testing_support::cnab400_number_columns());
  h.add(c6_title());
  // An item the map does not have ends without an exception: the written text is empty and the one
  // message is in the services' errors.
  EXPECT_EQ(h.write(*c6, 3), "");
  EXPECT_EQ(h.services.errors,
            std::vector<std::string>{"Layout não disponível para o Banco C6Bank."});
}

TEST(Votorantim, HeaderDetailAndTrailer) {
  const auto recs = write(maps::votorantim(), {title()});
  ASSERT_EQ(recs.size(), 3u);
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  // The bank's name has 20 positions here, so the date stands at 100-105 and not at 95-100 as in
  // the other maps.
  expect_fields(recs[0],
                {{1, 46, "01REMESSA01COBRANCA       " + blanks(20)},
                 {47, 76, "TARVO INDUSTRIA E COMERCIO DE "},
                 {77, 105, "655BANCO VOTORANTIM S/A010725"},
                 {106, 389, blanks(284)},
                 {390, 400, "CL001000001"}},
                "header");
  // The fields after the company's number have places of their own in this map: the company code
  // is left-aligned at 30-37, the due date stands at 88-93 and the payer begins at 196, so
  // kPayer40 cannot be used as one block.
  expect_fields(
      recs[1],
      {{1, 17, "10212345678000195"},
       {18, 37, blanks(12) + "7788    "},
       {38, 62, "0000003004000000000003001"},
       {63, 77, "003001000110901"},
       {78, 106, "0000000300" + std::string("200725") + "0000000180000"},
       {107, 127, "6550000101S2006250581"},
       {128, 137, blanks(10)},
       {138, 195, "0000000000059" + std::string("000000") + zeros(26) + "0000000012000"},
       {196, 211, "0255666777000181"},
       {212, 251, "JOSE DA CONCEICAO AVILA MOVEIS" + blanks(10)},
       {252, 328, "RUA CONCEICAO 1870" + blanks(22) + "VILA ADYANA 12245000SAO JOSE DOS CASP"},
       {329, 377, blanks(40) + "200725059"},
       {378, 400, blanks(17) + "000002"}},
      "detail");
  EXPECT_EQ(recs[2], "9" + blanks(393) + "000003");
}

TEST(Votorantim, ProtestDaysAtThreePlaces) {
  const writers::Layout* v = &maps::votorantim();
  struct Case {
    std::optional<std::string> days;
    std::string instructions, days_field;
  };
  // A term of 5 changes both places, 0581 at 124-127 and 05 at 375-376. Null and 0 must give the
  // same result, 0505 and 00.
  const Case cases[] = {{"5", "0581", "05"}, {std::nullopt, "0505", "00"}, {"0", "0505", "00"}};
  for (const Case& c : cases) {
    const auto recs = write(*v, {with(title(), {{"DIAS_PROTESTO", c.days}})});
    EXPECT_EQ(WriterHarness::at(recs[1], 124, 127), c.instructions) << c.days.value_or("null");
    EXPECT_EQ(WriterHarness::at(recs[1], 375, 376), c.days_field) << c.days.value_or("null");
  }
  // A short title number keeps its case and is filled with blanks on the right, where C6 Bank puts
  // zeros on the left. A number of twelve digits keeps its first ten.
  testing_support::check_detail_cases(
      title(),
      {
          {"lower-case title number", v, {{"NUMERO_TITULO", "ab-12"}}, 78, 87, "ab-12     "},
          {"long nosso número", v, {{"NOSSO_NUMERO", "123456789012"}}, 63, 72, "1234567890"},
      });
}

}  // namespace
