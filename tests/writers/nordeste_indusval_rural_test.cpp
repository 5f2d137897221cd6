// Banco do Nordeste, Indusval and Banco Rural: CNAB 400 maps numbered by the
// statement. Expected positions are worked out by hand from the record maps;
// those of Banco do Nordeste named below agree with the bank's published
// CNAB 400 layout (bnb-cnab400.txt): header 001-026, 047-100 and 395-400;
// detail 001-017, 032-033 (taxa de multa), 034-062, 063-070 (nosso número and
// its digit), 071-107, 108-139, 140-146 (no collecting branch: zeros), 147-160,
// 161-351, 352-391, 392-393, 394 (moeda), 395-400; trailer 001-400.
#include <gtest/gtest.h>

#include "writers/correspondent_rows.h"
#include "writers/nordeste_indusval.h"
#include "writers/rural.h"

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

namespace {

// Covers 219-351 in one piece: type and CNPJ 16, name 40, street 40, district 12, CEP 8, city 15
// and UF 2 make 133 characters. The Rural detail can't use it, since it leaves the district blank.
const std::string kPayer = "0255666777000181JOSE DA CONCEICAO AVILA MOVEIS" + blanks(10) +
                           "RUA CONCEICAO 1870" + blanks(22) + "VILA ADYANA 12245000" +
                           "SAO JOSE DOS CASP";

RowValues title() {
  return with(correspondent_title(), {{"NUMERO_TITULO", "3001-1"}, {"CODIGO_BANCO", "4"}});
}

TEST(BancoNordeste, HeaderDetailAndTrailer) {
  // The fine of 2,75 must come out as 02 at 32-33, which has room for whole percent and no
  // decimals.
  const auto recs = write_for_bank(writers::nordeste::layout(),
                                   {with(title(), {{"PORCENTAGEM_MULTA", "2,75"}})}, "4");
  ASSERT_EQ(recs.size(), 3u);
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  expect_fields(recs[0],
                {{1, 26, "01REMESSA01COBRANCA       "},
                 {27, 46, "050412345" + blanks(11)},
                 {47, 76, "TARVO INDUSTRIA E COMERCIO DE "},
                 {77, 100, "004B.DO NORDESTE  010725"},
                 {101, 400, blanks(294) + "000001"}},
                "header");
  // Some entries join neighbouring fields: 121-139 is the due date 200725 followed by the amount
  // in thirteen digits, and 392-394 is the protest period 05 followed by the currency 9.
  expect_fields(recs[1],
                {{1, 17, "1" + blanks(16)},
                 {18, 31, "050412345" + blanks(5)},
                 {32, 33, "02"},
                 {34, 37, blanks(4)},
                 {38, 62, "0000003004000000000003001"},
                 {63, 70, "30010001"},
                 {71, 99, zeros(29)},
                 {100, 107, blanks(8)},
                 {108, 120, "9013001-1    "},
                 {121, 139, "2007250000000180000"},
                 {140, 147, zeros(7) + " "},
                 {148, 150, "DMA"},
                 {151, 160, "2006250600"},
                 {161, 173, "0000000000059"},
                 {174, 218, zeros(32) + "0000000012000"},
                 {219, 351, kPayer},
                 {352, 391, "FUNDO OMEGA DE RECEBIVEIS" + blanks(15)},
                 {392, 394, "059"},
                 {395, 400, "000002"}},
                "detail");
  // Comparing the whole record checks its length as well: 1 + 393 + 6 = 400.
  EXPECT_EQ(recs[2], "9" + blanks(393) + "000003");
}

TEST(BancoNordeste, FineAcceptanceAndOtherEdgeCases) {
  struct Case {
    const char* what;
    RowValues changes;
    std::size_t from, to;
    std::string expected;
  };
  // The fine is cut and not rounded: 2,75 gives 02 and 12,5 gives 12, while 100 keeps its first
  // two digits and goes as 10. Null gives 00 for the fine and the protest period alike. Acceptance
  // N, lower-case s and null give B, where the base title gives A. The identification loses what
  // lies beyond its fourteenth character.
  const Case cases[] = {
      {"fine 2.75 %", {{"PORCENTAGEM_MULTA", "2,75"}}, 32, 33, "02"},
      {"fine 12.5 %", {{"PORCENTAGEM_MULTA", "12,5"}}, 32, 33, "12"},
      {"fine 0", {{"PORCENTAGEM_MULTA", "0"}}, 32, 33, "00"},
      {"fine empty", {{"PORCENTAGEM_MULTA", std::nullopt}}, 32, 33, "00"},
      {"fine 100 %: its first two digits", {{"PORCENTAGEM_MULTA", "100"}}, 32, 33, "10"},
      {"acceptance N", {{"ACEITE_COBRANCA", "N"}}, 150, 150, "B"},
      {"acceptance s", {{"ACEITE_COBRANCA", "s"}}, 150, 150, "B"},
      {"acceptance empty", {{"ACEITE_COBRANCA", std::nullopt}}, 150, 150, "B"},
      {"identification of 16",
       {{"IDENTIFICACAO_EMPRESA_COBRANCA", "1234567890123456"}},
       18,
       31,
       "12345678901234"},
      {"no guarantor", {{"IMPRIME_SACADOR_AVALISTA", "0"}}, 352, 391, blanks(40)},
      {"protest 5", {{"DIAS_PROTESTO", "5"}}, 392, 393, "05"},
      {"protest empty", {{"DIAS_PROTESTO", std::nullopt}}, 392, 393, "00"},
      {"currency 0", {{"MOEDA", "0"}}, 394, 394, "0"},
  };
  for (const Case& c : cases) {
    const auto recs =
        write_for_bank(writers::nordeste::layout(), {changed(title(), c.changes)}, "4");
    EXPECT_EQ(WriterHarness::at(recs[1], c.from, c.to), c.expected) << c.what;
  }
  // The header field has twenty positions and could hold all sixteen characters, yet the
  // identification is cut to fourteen as in the detail and then padded with six blanks.
  const auto header = write_for_bank(
      writers::nordeste::layout(),
      {with(title(), {{"IDENTIFICACAO_EMPRESA_COBRANCA", "1234567890123456"}})}, "4");
  EXPECT_EQ(WriterHarness::at(header[0], 27, 46), "12345678901234" + blanks(6));
}

TEST(BancoNordeste, EmptyRemittanceAndRefusals) {
  // Each entry is the record type followed by the six-digit number, so a file without titles is
  // header 1 and trailer 2.
  EXPECT_EQ(line_numbers(write_for_bank(writers::nordeste::layout(), {}, "4")),
            (std::vector<std::string>{"0000001", "9000002"}));
  WriterHarness h(testing_support::cnab400_number_columns());
  EXPECT_TRUE(write_for_bank(writers::nordeste::layout(), {title()}, "4", &h, 0).empty());
  EXPECT_EQ(h.services.errors, std::vector<std::string>{
                                   "Layout \"CNAB240\" não disponível para o Banco do Nordeste."});
}

// Indusval ----------------------------------------------------------------------

TEST(Indusval, HeaderDetailAndTrailer) {
  // The three columns are set to show what becomes of them: the remittance number goes as 00012 at
  // 390-394, the percentage as a plain 3 at 161-173, and the instruction code 6 has no effect,
  // since 109-110 stays 01.
  const RowValues row = with(title(), {{"NUMERO_REMESSA", "12"},
                                       {"PORCENTAGEM_MORA_DIARIA", "3"},
                                       {"CODIGO_INSTRUCAO_COBRANCA", "6"}});
  const auto recs = write_for_bank(writers::indusval::layout(), {row}, "653");
  ASSERT_EQ(recs.size(), 3u);
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  expect_fields(recs[0],
                {{1, 26, "01REMESSA01COBRANCA       "},
                 {27, 46, "050412345" + blanks(11)},
                 {47, 76, "TARVO INDUSTRIA E COMERCIO DE "},
                 {77, 100, "653BANCO INDUSVAL 010725"},
                 {101, 389, blanks(289)},
                 {390, 400, "00012000001"}},
                "header");
  // The nosso número takes twelve digits, 000030010001, behind eight blanks, against eight digits
  // at 63-70 in the nordeste layout. 157-158 is 07 because the title has an abatement at 206-218.
  expect_fields(recs[1],
                {{1, 17, "10212345678000195"},
                 {18, 37, "050412345" + blanks(11)},
                 {38, 62, "0000003004000000000003001"},
                 {63, 82, blanks(8) + "000030010001"},
                 {83, 107, blanks(10) + "2" + blanks(14)},
                 {108, 120, "5013001-1    "},
                 {121, 139, "2007250000000180000"},
                 {140, 150, "0370000001A"},
                 {151, 160, "2006250700"},
                 {161, 173, "0000000000003"},
                 {174, 205, zeros(32)},
                 {206, 218, "0000000012000"},
                 {219, 351, kPayer},
                 {352, 391, "FUNDO OMEGA DE RECEBIVEIS" + blanks(15)},
                 {392, 394, "051"},
                 {395, 400, "000002"}},
                "detail");
  EXPECT_EQ(recs[2], "9" + blanks(393) + "000003");
}

TEST(Indusval, AbatementInstructionAndOtherEdgeCases) {
  struct Case {
    const char* what;
    RowValues changes;
    std::size_t from, to;
    std::string expected;
  };
  // The first two cases span 157-218 because the abatement changes both ends: 07 and the amount
  // with one, 00 and zeros without, while the 3 at 173 stays. A remittance number of seven digits
  // keeps its first five. The guarantor is trimmed, stripped of accents, put in upper case and cut
  // at forty characters, which ends it at "CREDIT".
  const Case cases[] = {
      {"abatement of 15.00",
       {{"VALOR_ABATIMENTO", "0000000001500"}},
       157,
       218,
       "07000000000000003" + zeros(32) + "0000000001500"},
      {"no abatement",
       {{"VALOR_ABATIMENTO", "0000000000000"}},
       157,
       218,
       "00000000000000003" + zeros(45)},
      {"due-date change still goes as 01", {{"CODIGO_INSTRUCAO_COBRANCA", "6"}}, 109, 110, "01"},
      {"remittance number of 7 digits", {{"NUMERO_REMESSA", "1234567"}}, 0, 0, "12345"},
      {"guarantor longer than 40",
       {{"SACADOR_AVALISTA", "  Fundo de Investimento em Direitos Creditórios Ômega"}},
       352,
       391,
       "FUNDO DE INVESTIMENTO EM DIREITOS CREDIT"},
      {"no guarantor", {{"IMPRIME_SACADOR_AVALISTA", "0"}}, 352, 391, blanks(40)},
      {"acceptance s", {{"ACEITE_COBRANCA", "s"}}, 150, 150, "N"},
  };
  for (const Case& c : cases) {
    const auto recs =
        write_for_bank(writers::indusval::layout(), {changed(title(), c.changes)}, "653");
    // Positions count from 1, so from == 0 can't be a real field; it marks the case whose result
    // stands in the header, at 390-394.
    if (c.from == 0)
      EXPECT_EQ(WriterHarness::at(recs[0], 390, 394), c.expected) << c.what;
    else
      EXPECT_EQ(WriterHarness::at(recs[1], c.from, c.to), c.expected) << c.what;
  }
}

// Rural -------------------------------------------------------------------------

// The bank settings and the company's parameters of the form.
void rural_statements(WriterHarness& h) {
  // These answers must be in place before the writer runs. The header takes the company name from
  // Q_Parametros and not from the titles, which is why the name here differs from the one the
  // other two banks' headers show.
  h.services.rows["Q_Banco"] = {{"CODIGO_BANCO", "453"}};
  h.services.rows["Q_Parametros"] = {{"RAZAO_SOCIAL", "Tarvo Demonstração Indústria e Comércio"}};
}

TEST(Rural, HeaderDetailAndTrailer) {
  WriterHarness h(testing_support::cnab400_number_columns());
  rural_statements(h);
  const RowValues row = with(title(), {{"PREFIXO_AGENCIA", "815"}, {"MOEDA", "0"}});
  const auto recs = write_for_bank(writers::rural::layout(), {row}, "453", &h);
  ASSERT_EQ(recs.size(), 3u);
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  // The name loses its accents, goes to upper case and is cut to thirty characters, which ends it
  // at the "E". The identification is filled with zeros to fourteen digits, where the nordeste and
  // indusval layouts write it at the left without zeros.
  expect_fields(recs[0],
                {{1, 26, "09REMESSA01COBRANCA       "},
                 {27, 46, "00000050412345" + blanks(6)},
                 {47, 76, "TARVO DEMONSTRACAO INDUSTRIA E"},
                 {77, 94, "453RURAL          "},
                 {95, 115, blanks(15) + "CD0V01"},
                 {116, 400, blanks(279) + "000001"}},
                "header");
  // 18-37 is given in pieces: the identification in fourteen digits, then the protest period 05 at
  // 32-33, where the nordeste layout has the fine, then 00 and "2 ". The district at 315-326 is
  // blank, and from 352 a "1" and blanks stand where the other two maps have the guarantor.
  expect_fields(
      recs[1],
      {{1, 17, "1" + blanks(16)},
       {18, 37,
        "00000050412345"
        "05"
        "00"
        "2 "},
       {38, 62, "0000003004000000000003001"},
       {63, 70, "30010001"},
       {71, 107, "0008001001" + blanks(2) + "02" + zeros(14) + blanks(9)},
       {108, 120, "9013001-1    "},
       {121, 139, "2007250000000180000"},
       {140, 150, "4530815 01A"},
       {151, 160, "2006250000"},
       {161, 173, "0000000000059"},
       {174, 218, zeros(32) + "0000000012000"},
       {219, 234, "0255666777000181"},
       {235, 314,
        "JOSE DA CONCEICAO AVILA MOVEIS" + blanks(10) + "RUA CONCEICAO 1870" + blanks(22)},
       {315, 351, blanks(12) + "12245000SAO JOSE DOS CASP"},
       {352, 394, "1" + blanks(42)},
       {395, 400, "000002"}},
      "detail");
  EXPECT_EQ(recs[2], "9" + blanks(393) + "000003");
}

TEST(Rural, NossoNumeroAndOtherEdgeCases) {
  struct Case {
    const char* what;
    RowValues changes;
    std::size_t from, to;
    std::string expected;
  };
  // The nosso número keeps its last eight characters, so 123456789 becomes 23456789; a shorter one
  // gets zeros on the left. 148-149 changes from 01 to 21 when the boleto flag is 0 or null.
  // Branch 815 is filled to 0815 behind the bank code 453.
  const Case cases[] = {
      {"nosso número of 9: its last 8", {{"NOSSO_NUMERO", "123456789"}}, 63, 70, "23456789"},
      {"nosso número of 8", {{"NOSSO_NUMERO", "12345678"}}, 63, 70, "12345678"},
      {"nosso número of 4", {{"NOSSO_NUMERO", "1234"}}, 63, 70, "00001234"},
      {"lower-case letter", {{"NOSSO_NUMERO", "1234567x"}}, 63, 70, "1234567X"},
      {"acceptance N", {{"ACEITE_COBRANCA", "N"}}, 150, 150, "B"},
      {"acceptance s", {{"ACEITE_COBRANCA", "s"}}, 150, 150, "B"},
      {"the bank prints", {{"IMPRIME_BOLETO", "0"}}, 148, 149, "21"},
      {"no boleto flag", {{"IMPRIME_BOLETO", std::nullopt}}, 148, 149, "21"},
      {"protest empty", {{"DIAS_PROTESTO", std::nullopt}}, 32, 33, "00"},
      {"branch of three digits", {{"PREFIXO_AGENCIA", "815"}}, 140, 146, "4530815"},
  };
  for (const Case& c : cases) {
    // A new harness has no statement answers yet, so rural_statements is called again for each
    // case.
    WriterHarness h(testing_support::cnab400_number_columns());
    rural_statements(h);
    const auto recs =
        write_for_bank(writers::rural::layout(), {changed(title(), c.changes)}, "453", &h);
    EXPECT_EQ(WriterHarness::at(recs[1], c.from, c.to), c.expected) << c.what;
  }
}

TEST(Rural, EmptyRemittanceKeepsTheFormsNameAndBank) {
  WriterHarness h(testing_support::cnab400_number_columns());
  rural_statements(h);
  const auto recs = write_for_bank(writers::rural::layout(), {}, "453", &h);
  ASSERT_EQ(recs.size(), 2u);
  // With no title to supply it, the identification is fourteen zeros, while the name and the bank
  // code 453 still appear because they don't depend on a row.
  expect_fields(recs[0], {{27, 40, zeros(14)}, {47, 79, "TARVO DEMONSTRACAO INDUSTRIA E453"}},
                "header");
  EXPECT_EQ(recs[1], "9" + blanks(393) + "000002");
}

}  // namespace
