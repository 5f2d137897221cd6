// The Santander CNAB 400 map and its V2.0 and Banespa variants. Expected
// positions are worked out by hand from the record map; those named below agree
// with Santander's published CNAB 400 layout (santander-cnab400.txt): header
// 001-100 and 395-400; detail 001-017, 038-070 (controle do participante,
// nosso número), 077-082 (multa 4 and its percentage), 108-160, 161-218,
// 219-351 (pagador), 383-385 (complemento), 392-393 (dias de protesto), 395-400.
#include <gtest/gtest.h>

#include "shared/errors.h"
#include "writers/cnab400_rows.h"
#include "writers/santander.h"

using testing_support::At;
using testing_support::blanks;
using testing_support::cnab400_title;
using testing_support::expect_fields;
using testing_support::RowValues;
using testing_support::with;
using testing_support::WriterHarness;
using testing_support::zeros;
namespace santander = writers::santander;

namespace {

// Item 1 is the CNAB 400 choice and the default. The harness pointer is needed only by the test
// that reads refusal messages; the others leave it null.
std::vector<std::string> write(const writers::Layout& layout, const std::vector<RowValues>& rows,
                               int item = 1, WriterHarness* refusals = nullptr) {
  return testing_support::write_records(layout, rows, item, refusals);
}

TEST(Santander, HeaderDetailAndTrailer) {
  // As in the detail and trailer below, the ranges are one-based, inclusive and contiguous up to
  // 400, so a shifted field cannot go unnoticed between two of them.
  const auto recs = write(santander::santander(), {cnab400_title()});
  ASSERT_EQ(recs.size(), 3u);
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  expect_fields(recs[0],
                {{1, 26, "01REMESSA01COBRANCA       "},
                 {27, 46, "00000000000050412345"},
                 {47, 76, "TARVO INDUSTRIA E COMERCIO DE "},
                 {77, 94, "033SANTANDER      "},
                 {95, 100, "010725"},
                 {101, 116, zeros(16)},
                 {117, 391, blanks(275)},
                 {392, 400, "000000001"}},
                "header");
  // In 78-82 the 4 marks a fine and 0200 is 2 % with two decimals. The company code is split here
  // into 18-29 and 30-37, where V2.0 and banespa() write one twenty-digit identification instead.
  expect_fields(recs[1],
                {{1, 17, "10212345678000195"},
                 {18, 29, "000050412345"},
                 {30, 37, "00001234"},
                 {38, 62, "0000003004000000000003001"},
                 {63, 70, "30010001"},
                 {71, 77, "000000 "},
                 {78, 82, "40200"},
                 {83, 97, zeros(15)},
                 {98, 101, blanks(4)},
                 {102, 107, zeros(6)},
                 {108, 110, "101"},
                 {111, 120, "0000000300"},
                 {121, 126, "200725"},
                 {127, 139, "0000000180000"},
                 {140, 142, "033"},
                 {143, 147, "05047"},
                 {148, 150, "DMA"},
                 {151, 156, "200625"},
                 {157, 160, "0600"},
                 {161, 173, "0000000000059"},
                 {174, 179, "000000"},
                 {180, 205, zeros(26)},
                 {206, 218, "0000000012000"},
                 {219, 234, "0255666777000181"},
                 {235, 274, "JOSE DA CONCEICAO AVILA MOVEIS" + blanks(10)},
                 {275, 314, "RUA CONCEICAO 1870" + blanks(22)},
                 {315, 326, "VILA ADYANA "},
                 {327, 334, "12245000"},
                 {335, 351, "SAO JOSE DOS CASP"},
                 {352, 381, "FUNDO OMEGA DE RECEBIVEIS" + blanks(5)},
                 {382, 391, blanks(10)},
                 {392, 394, "05 "},
                 {395, 400, "000002"}},
                "detail");
  // The 000003 at 2-7 counts records, header and trailer included, not titles: one title gives 3.
  // The total follows with two implied decimals.
  expect_fields(
      recs[2],
      {{1, 7, "9000003"}, {8, 20, "0000000180000"}, {21, 394, zeros(374)}, {395, 400, "000003"}},
      "trailer");
}

TEST(Santander, DetailEdgeCases) {
  // One case changes a few columns of cnab400_title() and checks a single range of the detail. The
  // bounds from and to are one-based and inclusive.
  struct Case {
    const char* what;
    const writers::Layout* layout;
    RowValues changes;
    std::size_t from, to;
    std::string expected;
  };
  const writers::Layout* s = &santander::santander();
  const writers::Layout* b = &santander::banespa();
  // The account's last digit is left out of 30-37. When account and check digit together make nine
  // characters, the complement carries them: account 12345678 with digit 9 gives 01234567 at 30-37
  // and I89 at 383-385, upper-casing a letter digit. With eight characters the complement is
  // blank. VALOR_MULTA decides whether 78-82 is filled, but PORCENTAGEM_MULTA supplies the rate,
  // so 2,5 gives 40250, and a zero or null amount clears all five positions. The agency is written
  // only when the bank prints the slip.
  const Case cases[] = {
      {"account of 8", s, {{"CONTA_CORRENTE", "12345678"}}, 30, 37, "01234567"},
      {"account of 9", s, {{"CONTA_CORRENTE", "123456789"}}, 30, 37, "12345678"},
      {"complement of 9",
       s,
       {{"CONTA_CORRENTE", "12345678"}, {"DIGITO_CONTA_CORRENTE", "9"}},
       383,
       385,
       "I89"},
      {"Banespa complement",
       b,
       {{"CONTA_CORRENTE", "12345678"}, {"DIGITO_CONTA_CORRENTE", "9"}},
       383,
       385,
       "i89"},
      {"complement letter digit",
       s,
       {{"CONTA_CORRENTE", "12345678"}, {"DIGITO_CONTA_CORRENTE", "x"}},
       383,
       385,
       "I8X"},
      {"complement of 8",
       s,
       {{"CONTA_CORRENTE", "1234567"}, {"DIGITO_CONTA_CORRENTE", "8"}},
       383,
       385,
       blanks(3)},
      {"nosso número 012", s, {{"NOSSO_NUMERO", "012"}}, 63, 70, "00000012"},
      {"Banespa nosso número 012", b, {{"NOSSO_NUMERO", "012"}}, 63, 70, "00000012"},
      {"nosso número of 9", s, {{"NOSSO_NUMERO", "123456789"}}, 63, 70, "12345678"},
      {"agency 1234-5",
       s,
       {{"PREFIXO_AGENCIA", "1234"}, {"DIGITO_AGENCIA", "5"}},
       143,
       147,
       "12345"},
      {"agency 123-4", s, {{"PREFIXO_AGENCIA", "123"}, {"DIGITO_AGENCIA", "4"}}, 143, 147, "01234"},
      {"bank does not print", s, {{"IMPRIME_BOLETO", "0"}}, 143, 147, "00000"},
      {"Banespa agency", b, {}, 143, 147, "00000"},
      {"no fine amount", s, {{"VALOR_MULTA", "0"}}, 78, 82, "00000"},
      {"empty fine amount", s, {{"VALOR_MULTA", std::nullopt}}, 78, 82, "00000"},
      {"fine of 2.5 %", s, {{"PORCENTAGEM_MULTA", "2,5"}}, 78, 82, "40250"},
      {"lower-case acceptance", s, {{"ACEITE_COBRANCA", "s"}}, 150, 150, "N"},
      {"no protest term", s, {{"DIAS_PROTESTO", std::nullopt}}, 392, 393, "00"},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh row, so overrides do not carry over to the next one.
    RowValues row = cnab400_title();
    for (const auto& [k, v] : c.changes) row[k] = v;
    const auto recs = write(*c.layout, {row});
    // Stops before recs[1] is indexed, since a refused file may hold no records.
    ASSERT_EQ(recs.size(), 3u) << c.what;
    EXPECT_EQ(WriterHarness::at(recs[1], c.from, c.to), c.expected) << c.what;
    EXPECT_EQ(recs[1].size(), 400u) << c.what;
  }
  // Values one digit too long for their fields stop the file.
  const struct {
    const writers::Layout* layout;
    RowValues changes;
    std::string message;
  } longer[] = {
      {s,
       {{"PORCENTAGEM_MULTA", "100"}},
       "\"10000\" de PORCENTAGEM_MULTA não cabe nas posições 79-82"},
      {s, {{"DIAS_PROTESTO", "100"}}, "\"100\" de DIAS_PROTESTO não cabe nas posições 392-393"},
      {b,
       {{"NOSSO_NUMERO", "123456789"}},
       "\"123456789\" de NOSSO_NUMERO não cabe nas posições 63-70"}};
  for (const auto& c : longer) {
    RowValues row = cnab400_title();
    for (const auto& [k, v] : c.changes) row[k] = v;
    // The whole file is refused for one bad title, and the message names the record type and the
    // title so that the user can find it.
    EXPECT_EQ(testing_support::refused(*c.layout, {row}),
              "O valor " + c.message +
                  " do registro 1 do título 00000003001-1. O arquivo não foi gerado.");
  }
}

TEST(Santander, NossoNumeroMustBeA32BitInteger) {
  // An empty text, letters, a decimal and 2147483648, one above the largest signed 32-bit value.
  // Unlike the empty amounts of other maps, an empty number is not read as 0 here.
  for (const char* bad : {"", "abc", "2147483648", "12.5"}) {
    EXPECT_THROW(write(santander::santander(), {with(cnab400_title(), {{"NOSSO_NUMERO", bad}})}),
                 EConvertError)
        << bad;
    EXPECT_THROW(
        write(santander::santander_v2_0(), {with(cnab400_title(), {{"NOSSO_NUMERO", bad}})}),
        EConvertError)
        << bad;
  }
  // The largest accepted value has ten digits and still fits the integer check; only then is it
  // cut to its first eight. The check applies to the full number, not to the part that is written.
  EXPECT_EQ(WriterHarness::at(write(santander::santander(),
                                    {with(cnab400_title(), {{"NOSSO_NUMERO", "2147483647"}})})[1],
                              63, 70),
            "21474836");
}

TEST(Santander, VariantsDifferences) {
  // The identification has sixteen digits, so the twenty-character fields show four leading zeros,
  // and its digits differ from the agency and account ones that the first map writes at 18-37.
  const RowValues row =
      with(cnab400_title(),
           {{"IDENTIFICACAO_EMPRESA_COBRANCA", "4410013001234567"}, {"QTD_TITULOS", "1"}});
  const auto v2 = write(santander::santander_v2_0(), {row});
  expect_fields(v2[1], {{18, 37, "00004410013001234567"}, {38, 40, "000"}}, "V2.0 detail");
  const auto banespa = write(santander::banespa(), {row});
  // banespa() differs from the first map in fillers too: 01600BPI and blanks where the other has
  // zeros from 101, and blanks instead of zeros in the trailer from 21.
  expect_fields(banespa[0],
                {{27, 46, "00004410013001234567"}, {101, 108, "01600BPI"}, {109, 394, blanks(286)}},
                "Banespa header");
  expect_fields(banespa[1], {{4, 17, "12345678000195"}, {18, 37, "00004410013001234567"}},
                "Banespa detail");
  // Positions 2-7 hold the number of titles here, 000001, where the first map writes 000003 for
  // the same single-title file.
  expect_fields(banespa[2], {{1, 7, "9000001"}, {8, 20, "0000000180000"}, {21, 394, blanks(374)}},
                "Banespa trailer");
  // A 21-character identification: Santander cuts it, Banespa stops the file.
  const RowValues long_id =
      with(cnab400_title(), {{"IDENTIFICACAO_EMPRESA_COBRANCA", "123456789012345678901"}});
  // The record length is the point: a cut that failed would push the later fields along and give
  // 401 characters.
  EXPECT_EQ(write(santander::santander(), {long_id})[0].size(), 400u);
  EXPECT_EQ(testing_support::refused(santander::banespa(), {long_id}),
            "O valor \"123456789012345678901\" de IDENTIFICACAO_EMPRESA_COBRANCA não cabe nas "
            "posições 27-46 do registro 0. O arquivo não foi gerado.");
  // A short company registration is padded with blanks in Banespa.
  EXPECT_EQ(WriterHarness::at(write(santander::banespa(),
                                    {with(cnab400_title(), {{"INSCRICAO_EMPRESA", "123"}})})[1],
                              4, 17),
            "123" + blanks(11));
}

TEST(Santander, TrailerTotalsAndEmptyRemittance) {
  // Only the first row has the total of 1,5, and the trailer shows it as 150. The amounts of the
  // three titles are not summed.
  const auto recs =
      write(santander::santander(), {with(cnab400_title(1, 3), {{"VALOR_TOTAL_TITULOS", "1,5"}}),
                                     cnab400_title(2, 3), cnab400_title(3, 3)});
  ASSERT_EQ(recs.size(), 5u);
  // Header, three details and trailer make the five records counted at 2-7, the same figure as the
  // trailer's own number at 395-400.
  expect_fields(recs[4], {{1, 20, "9000005" + zeros(10) + "150"}, {395, 400, "000005"}}, "trailer");
  for (const writers::Layout* l : {&santander::santander(), &santander::banespa()}) {
    const auto empty = write(*l, {});
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_EQ(WriterHarness::at(empty[1], 395, 400), "000002");
    EXPECT_EQ(WriterHarness::at(empty[1], 8, 20), zeros(13));
  }
  // Checked for banespa() alone, because its count is of titles and so is zero here; the first map
  // counts records at that place.
  EXPECT_EQ(WriterHarness::at(write(santander::banespa(), {})[1], 2, 7), zeros(6));
}

TEST(Santander, OnlyCnab400IsWritten) {
  // Item 0 has a message that names its layout; the other refused items, a negative one included,
  // share a general one. Item 1 is missing because it is the one that gets written.
  const struct {
    int item;
    const char* message;
  } cases[] = {{0, "Layout \"CNAB240\" não disponível para o Banco Santander Banespa."},
               {2, "Layout não disponível para o Banco Santander Banespa."},
               {3, "Layout não disponível para o Banco Santander Banespa."},
               {-1, "Layout não disponível para o Banco Santander Banespa."}};
  for (const writers::Layout* l :
       {&santander::santander(), &santander::santander_v2_0(), &santander::banespa()})
    for (const auto& c : cases) {
      // A new harness for each case, so the error list must hold exactly one message and nothing
      // left from an earlier refusal.
      WriterHarness errors;
      EXPECT_TRUE(write(*l, {cnab400_title()}, c.item, &errors).empty());
      EXPECT_EQ(errors.services.errors, std::vector<std::string>{c.message});
    }
}

}  // namespace
