// The Safra CNAB 400 map and its versions 1, 2 and 3. Expected positions are
// worked out by hand from the record map; those named below agree with
// Safra's published CNAB 400 layout (safra-cnab400.txt): header 001-026
// (identification), 027-040 (código da empresa), 047-079, 095-100, 392-394
// (número do arquivo), 395-400; detail 001-071 (inscrição, código da empresa,
// uso da empresa, nosso número), 102-110, 111-160, 161-218, 219-351 (sacado,
// bairro X(10) and two blanks before the CEP), 389-391 (banco emitente),
// 392-400; trailer 369-376 (quantidade), 377-391 (valor total), 392-400.
#include <gtest/gtest.h>

#include "shared/errors.h"
#include "writers/detail_cases.h"
#include "writers/safra.h"

using testing_support::blanks;
using testing_support::cnab400_title;
using testing_support::DetailCase;
using testing_support::expect_fields;
using testing_support::RowValues;
using testing_support::with;
using testing_support::WriterHarness;
using testing_support::zeros;
namespace safra = writers::safra;

namespace {

// Base row for these tests, with values chosen to be traceable in the output: 1,5 and 0,33 add up
// to the 183 at 161-173 of the first map's detail, DATA_MULTA reaches 206-211 in V3, and the total
// of 18 becomes 1800 in the trailer. Changing one of them changes expected strings in several
// tests.
RowValues safra_title() {
  return with(cnab400_title(), {{"VALOR_MORA_DIARIA_S_FORMATO", "1,5"},
                                {"VALOR_MULTA_DIARIA", "0,33"},
                                {"CODIGO_BANCO", "422"},
                                {"DATA_MULTA", "210725"},
                                {"VALOR_TOTAL_TITULOS", "18"}});
}

// Passes safra_title() as the last argument on each call, whatever the rows are, so the helper
// still receives a full row when the list is empty, as in the empty-remittance test.
std::vector<std::string> write(const writers::Layout& layout, const std::vector<RowValues>& rows) {
  return testing_support::write_records(layout, rows, 1, nullptr, writers::write_file,
                                        safra_title());
}

// Ranges are one-based and inclusive, and in each of the three records they join without a gap
// from 1 to 400. A field that moves or changes width therefore fails here, even where it is only
// filler; keep the ranges contiguous when editing them.
TEST(Safra, HeaderDetailAndTrailer) {
  const auto recs = write(safra::safra(), {safra_title()});
  ASSERT_EQ(recs.size(), 3u);
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  // The last range covers two fields: remittance number 051 at 392-394 and record number 000001 at
  // 395-400. The detail and the trailer end the same way, with the record number going up by one.
  expect_fields(recs[0],
                {{1, 26, "01REMESSA01COBRANCA       "},
                 {27, 40, "00000050412345"},
                 {41, 46, blanks(6)},
                 {47, 76, "TARVO INDUSTRIA E COMERCIO DE "},
                 {77, 94, "422BANCO SAFRA    "},
                 {95, 100, "010725"},
                 {101, 391, blanks(291)},
                 {392, 400, "051000001"}},
                "header");
  // Several ranges span more than one field. In 102-108 the protest days 05 stand at 106-107 and
  // the wallet digit 2 at 108; in 121-139 a six-digit date is followed by the amount 180000. The
  // 183 at 161-173 is the sum of the two daily charges, 1.50 + 0.33, in cents.
  expect_fields(recs[1],
                {{1, 17, "10212345678000195"},
                 {18, 37, "00000050412345      "},
                 {38, 62, "0000003004000000000003001"},
                 {63, 71, "030010001"},
                 {72, 101, blanks(30)},
                 {102, 108, "009 052"},
                 {109, 120, "010000000300"},
                 {121, 139, "2007250000000180000"},
                 {140, 150, "4220000001A"},
                 {151, 160, "2006250110"},
                 {161, 173, "0000000000183"},
                 {174, 192, "000000" + zeros(13)},
                 {193, 205, zeros(13)},
                 {206, 218, "0000000012000"},
                 {219, 234, "0255666777000181"},
                 {235, 274, "JOSE DA CONCEICAO AVILA MOVEIS" + blanks(10)},
                 {275, 314, "RUA CONCEICAO 1870" + blanks(22)},
                 {315, 326, "VILA ADYAN  "},
                 {327, 351, "12245000SAO JOSE DOS CASP"},
                 {352, 391, blanks(40)},
                 {392, 400, "051000002"}},
                "detail");
  // The total is the row's VALOR_TOTAL_TITULOS, 18 written as 1800 cents. It is not added up from
  // the details: the single title carries 180000 at 127-139.
  expect_fields(recs[2],
                {{1, 368, "9" + blanks(367)},
                 {369, 376, "00000001"},
                 {377, 391, "000000000001800"},
                 {392, 400, "051000003"}},
                "trailer");
}

TEST(Safra, DetailEdgeCases) {
  // s is the first map. Each case names its map because the same columns land differently: both
  // daily charges are summed in s, for example, while V3 writes the interest alone at 161-173.
  const writers::Layout *s = &safra::safra(), *v1 = &safra::safra_v1(), *v2 = &safra::safra_v2(),
                        *v3 = &safra::safra_v3();
  // Each case gives a label, a map, the overrides on safra_title(), a position range and its
  // expected text. The negative charge works out as -1.50 + 0.33 = -1.17, written as 117 without a
  // sign. With a zero discount, V1 puts the abatement of 500 at 180-192 behind the date 200725. In
  // V2 and V3 the instruction code decides what 206-218 holds: V2 keeps the abatement there for
  // instruction 4 and writes zeros for 1, while V3 with instruction 1 writes the fine date, then
  // the rate times 100, so 2,5 becomes 0250.
  testing_support::check_detail_cases(
      safra_title(),
      {
          {"cash wallet", s, {{"TIPO_COBRANCA", "0"}}, 108, 108, "1"},
          {"wallet 4", s, {{"TIPO_COBRANCA", "4"}}, 108, 108, "2"},
          {"wallet 2", s, {{"TIPO_COBRANCA", "2"}}, 108, 108, "0"},
          {"wallet 3", s, {{"TIPO_COBRANCA", "3"}}, 108, 108, "0"},
          {"no protest", s, {{"DIAS_PROTESTO", std::nullopt}}, 106, 107, "00"},
          {"no protest, instruction", s, {{"DIAS_PROTESTO", "0"}}, 159, 160, "00"},
          {"lower-case acceptance", s, {{"ACEITE_COBRANCA", "s"}}, 150, 150, "N"},
          {"no daily charge",
           s,
           {{"VALOR_MORA_DIARIA_S_FORMATO", "0"}, {"VALOR_MULTA_DIARIA", std::nullopt}},
           161,
           173,
           zeros(13)},
          {"negative daily charge: its digits only",
           s,
           {{"VALOR_MORA_DIARIA_S_FORMATO", "-1,5"}},
           161,
           173,
           "0000000000117"},
          {"v1 reduction amount",
           v1,
           {{"VALOR_DESCONTO", "0000000000000"}, {"VALOR_ABATIMENTO", "0000000000500"}},
           174,
           218,
           "200725" + zeros(10) + "500" + zeros(26)},
          {"v1 without interest", v1, {{"VALOR_MORA_DIARIA_S_FORMATO", "0"}}, 157, 158, "08"},
          {"v1 without interest or fine",
           v1,
           {{"VALOR_MORA_DIARIA_S_FORMATO", "0"}, {"VALOR_MULTA_DIARIA", "0"}},
           157,
           173,
           "0810" + zeros(13)},
          // 0.015 is held a little below the half cent: rounded, it gives 1 cent.
          {"v1 daily charge rounded to the cent",
           v1,
           {{"VALOR_MORA_DIARIA_S_FORMATO", "0,015"}, {"VALOR_MULTA_DIARIA", "0"}},
           161,
           173,
           "0000000000001"},
          {"v2 daily charge rounded to the cent",
           v2,
           {{"VALOR_MORA_DIARIA_S_FORMATO", "0,015"}, {"VALOR_MULTA_DIARIA", "0"}},
           161,
           173,
           "0000000000001"},
          {"v1 title's bank", v1, {}, 352, 394, blanks(37) + "422051"},
          {"v1 bank below 100", v1, {{"CODIGO_BANCO", "33"}}, 389, 391, "033"},
          {"v2 discount date",
           v2,
           {{"VALOR_DESCONTO", "0000000000250"}},
           174,
           192,
           "200725" + zeros(10) + "250"},
          {"v2 no discount", v2, {{"VALOR_DESCONTO", "0000000000000"}}, 174, 179, "000000"},
          {"v2 instruction 4 keeps the abatement",
           v2,
           {{"CODIGO_INSTRUCAO_COBRANCA", "4"}},
           206,
           218,
           "0000000012000"},
          {"v2 instruction 1 sends it in record 6", v2, {}, 206, 218, zeros(13)},
          {"v3 fine data",
           v3,
           {},
           206,
           218,
           "210725"
           "0200"
           "000"},
          {"v3 fine of 2.5",
           v3,
           {{"PORCENTAGEM_MULTA", "2,5"}},
           206,
           218,
           "210725"
           "0250"
           "000"},
          {"v3 fine of 100",
           v3,
           {{"PORCENTAGEM_MULTA", "100"}},
           206,
           218,
           "210725"
           "1000"
           "000"},
          {"v3 interest alone", v3, {}, 161, 173, "0000000000150"},
          {"v3 instruction 2",
           v3,
           {{"CODIGO_INSTRUCAO_COBRANCA", "2"}, {"VALOR_ABATIMENTO", "0"}},
           157,
           160,
           "0000"},
          {"v3 instruction 2, no fine data",
           v3,
           {{"CODIGO_INSTRUCAO_COBRANCA", "2"}, {"VALOR_ABATIMENTO", "0"}},
           206,
           218,
           zeros(13)},
      });
}

// Version 3's instructions with instruction 1: wallet kind, interest, fine and protest.
TEST(Safra, Version3InstructionTable) {
  // The first four members are column texts: TIPO_COBRANCA, the daily interest, the fine
  // percentage and the protest days. The expected text is the two instruction pairs at 157-158 and
  // 159-160.
  struct Case {
    const char *kind, *interest, *fine, *protest, *expected;
  };
  // For kind 1 the pairs are independent: interest gives 01 in the first, a fine gives 16 in the
  // second, otherwise 00, and protest days leave no trace. For kind 0 protest takes the second
  // pair as 10, so with interest and fine 16 moves to the first pair and 01 drops out (1610).
  // Without interest the first pair is 08, even when there is a fine.
  const Case cases[] = {
      {"1", "1", "2", "5", "0116"}, {"1", "1", "0", "5", "0100"}, {"1", "0", "2", "0", "0016"},
      {"1", "0", "0", "5", "0000"}, {"0", "1", "2", "5", "1610"}, {"0", "1", "2", "0", "0116"},
      {"0", "1", "0", "5", "0110"}, {"0", "1", "0", "0", "0100"}, {"0", "0", "2", "5", "0810"},
      {"0", "0", "0", "0", "0800"},
  };
  for (const Case& c : cases) {
    const auto recs =
        write(safra::safra_v3(), {with(safra_title(), {{"TIPO_COBRANCA", c.kind},
                                                       {"VALOR_MORA_DIARIA_S_FORMATO", c.interest},
                                                       {"PORCENTAGEM_MULTA", c.fine},
                                                       {"DIAS_PROTESTO", c.protest}})});
    // Each row is written as its own one-title file, so recs[1] is the detail. The inputs are
    // printed on failure because the rows have no label.
    EXPECT_EQ(WriterHarness::at(recs[1], 157, 160), c.expected)
        << c.kind << " " << c.interest << " " << c.fine << " " << c.protest;
  }
}

TEST(Safra, RemittanceNumberAndTrailerTotal) {
  // A fourth digit of the remittance number: the first map stops the file, V1 cuts it.
  const RowValues long_number = with(safra_title(), {{"NUMERO_REMESSA", "1234"}});
  EXPECT_EQ(testing_support::refused(safra::safra(), {long_number}),
            "O valor \"1234\" de NUMERO_REMESSA não cabe nas posições 392-394 do registro 0. O "
            "arquivo não foi gerado.");
  const auto v1 = write(safra::safra_v1(), {long_number});
  // The number is repeated in the header, the detail and the trailer, so the cut has to show in
  // each record.
  for (const auto& r : v1) EXPECT_EQ(WriterHarness::at(r, 392, 394), "123") << r;
  // Three titles of 1.10, 2.20 and 0.01 reais.
  const RowValues three =
      with(safra_title(), {{"QTD_TITULOS", "3"}, {"VALOR_TOTAL_TITULOS", "3,31"}});
  // The same row is passed three times. The trailer total of 3,31 can only come from
  // VALOR_TOTAL_TITULOS, since the titles' own amounts are left as they were.
  const auto recs = write(safra::safra(), {three, three, three});
  ASSERT_EQ(recs.size(), 5u);
  // Eight digits of title count and fifteen of total are read as one string: 8 + 12 + 3 = 23
  // characters, positions 369-391.
  EXPECT_EQ(WriterHarness::at(recs[4], 369, 391), "00000003" + zeros(12) + "331");
}

TEST(Safra, Record6AndNumbering) {
  // The instruction code stays at safra_title()'s value, which is the one that sends the abatement
  // in record "6". The number 7 shows the padding to 007.
  const RowValues abated =
      with(safra_title(), {{"VALOR_ABATIMENTO", "0000000000050"}, {"NUMERO_REMESSA", "7"}});
  for (const writers::Layout* l : {&safra::safra_v2(), &safra::safra_v3()}) {
    const auto recs = write(*l, {abated});
    ASSERT_EQ(recs.size(), 4u);
    // The pieces add up to 400 characters. The abatement fills fifteen digits at 87-101, two more
    // than the thirteen it has in the detail at 206-218.
    EXPECT_EQ(recs[2],
              "6" + zeros(48) + blanks(37) + zeros(13) + "50" + blanks(290) + "007" + "000003");
    // Record "6" takes a number of its own, so the trailer moves from 3 to 4.
    EXPECT_EQ(WriterHarness::at(recs[3], 395, 400), "000004");
    // Instruction 4: no record "6".
    const auto kept = write(*l, {with(abated, {{"CODIGO_INSTRUCAO_COBRANCA", "4"}})});
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(WriterHarness::at(kept[1], 206, 218), zeros(11) + "50");
    EXPECT_EQ(WriterHarness::at(kept[2], 395, 400), "000003");
  }
  // Record "6" after the first of three titles only.
  const RowValues plain = with(safra_title(), {{"CODIGO_INSTRUCAO_COBRANCA", "2"}});
  // The plain rows still carry the base abatement, but instruction 2 gives them no record "6". The
  // instruction code matters, not just the amount.
  const auto recs = write(safra::safra_v2(), {abated, plain, plain});
  ASSERT_EQ(recs.size(), 6u);
  // Expected first characters in file order: header, first detail, its record "6", two more
  // details, trailer.
  const char* kinds = "016119";
  for (std::size_t i = 0; i < recs.size(); ++i) {
    EXPECT_EQ(recs[i].substr(0, 1), std::string(1, kinds[i]));
    // Five zeros plus the index make six characters only while the file has fewer than ten
    // records; a longer list needs real padding.
    EXPECT_EQ(WriterHarness::at(recs[i], 395, 400),
              testing_support::zeros(5) + std::to_string(i + 1));
  }
}

TEST(Safra, EmptyRemittanceAndEmptyAmounts) {
  for (const writers::Layout* l :
       {&safra::safra(), &safra::safra_v1(), &safra::safra_v2(), &safra::safra_v3()}) {
    const auto recs = write(*l, {});
    ASSERT_EQ(recs.size(), 2u);
    // Without titles the count, the total and the remittance number are zeros, yet the trailer is
    // still numbered 2, after the header.
    EXPECT_EQ(WriterHarness::at(recs[1], 369, 400), zeros(23) + "000" + "000002");
  }
  // An empty amount reads as 0; a text that is not a number stops the file.
  const auto recs = write(safra::safra_v1(), {with(safra_title(), {{"VALOR_ABATIMENTO", ""}})});
  EXPECT_EQ(WriterHarness::at(recs[1], 180, 192), zeros(13));
  // V2 is used because it reads VALOR_DESCONTO for 174-192. The conversion error leaves write() as
  // an exception, not as a returned message.
  EXPECT_THROW(write(safra::safra_v2(), {with(safra_title(), {{"VALOR_DESCONTO", "x"}})}),
               EConvertError);
}

}  // namespace
