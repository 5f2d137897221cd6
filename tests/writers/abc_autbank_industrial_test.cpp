// ABC Brasil, the Autbank correspondent layout and Industrial do Brasil: one
// detail skeleton with each writer's differences, the company's address record
// "5" and the invoice record "4". Expected positions are worked out by hand from
// the banks' record maps; the header and detail positions named below agree with
// the published correspondent CNAB 400 layout (rendimento-autbank-cnab400.txt):
// header 001-026, 027-046 (código da empresa), 047-100, 101-400; detail 001-062,
// 063-073 (nosso número), 074-086 (nosso número do correspondente), 087-089,
// 090-107 (código, taxa e dias da multa), 108-160, 161-218, 219-351, 352-381
// (sacador), 382-391, 392-394 (prazo, moeda), 395-400.
#include "writers/abc_autbank_industrial.h"

#include <gtest/gtest.h>

#include "writers/correspondent_rows.h"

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
namespace abc = writers::abc_brasil;
namespace autbank = writers::autbank;
namespace industrial = writers::industrial_brasil;

namespace {

// Fills the 25 positions 38-62 of the detail exactly.
const std::string kSeuNumero = "0000003004000000000003001";
// Fills positions 219-351, 133 characters: registration type and number 16, name 40, address 40,
// district 12, postal code 8, city 15 and state 2. The city is cut at its fifteenth character,
// which is why the state follows "CA" directly.
const std::string kPayer = "0255666777000181JOSE DA CONCEICAO AVILA MOVEIS" + blanks(10) +
                           "RUA CONCEICAO 1870" + blanks(22) + "VILA ADYANA 12245000" +
                           "SAO JOSE DOS CASP";

// The ranges of the header and of the detail join without a gap from 1 to 400, so a field that is
// one position too wide or too narrow shows up as a mismatch in those after it.
TEST(AbcBrasil, HeaderDetailAndTrailer) {
  const auto recs = write_for_bank(abc::v1(), {correspondent_title()});
  ASSERT_EQ(recs.size(), 3u);
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  expect_fields(recs[0],
                {{1, 26, "01REMESSA01COBRANCA       "},
                 {27, 46, "00000000000050412345"},
                 {47, 76, "TARVO INDUSTRIA E COMERCIO DE "},
                 {77, 94, "246BANCO ABCBRASIL"},
                 {95, 100, "010725"},
                 {101, 394, blanks(294)},
                 {395, 400, "000001"}},
                "header");
  // Amounts are written in cents without a separator: 121-139 is the due date 200725 followed by
  // 0000000180000, that is 1800.00, and the interest of 0.59 ends in 59. The title number
  // 00000003001-1 is cut to its first ten characters, 0000000300.
  expect_fields(recs[1],
                {{1, 17, "10212345678000195"},
                 {18, 37, "00000000000050412345"},
                 {38, 62, kSeuNumero},
                 {63, 73, zeros(11)},
                 {74, 86, zeros(13)},
                 {87, 89, blanks(3)},
                 {90, 107, "2000000002000001  "},
                 {108, 110, "901"},
                 {111, 120, "0000000300"},
                 {121, 139, "2007250000000180000"},
                 {140, 142, "246"},
                 {143, 150, "0000001A"},
                 {151, 160, "2006250000"},
                 {161, 173, "0000000000059"},
                 {174, 205, zeros(32)},
                 {206, 218, "0000000012000"},
                 {219, 351, kPayer},
                 {352, 381, "FUNDO OMEGA DE RECEBIVEIS     "},
                 {382, 391, blanks(10)},
                 {392, 394, "059"},
                 {395, 400, "000002"}},
                "detail");
  expect_fields(recs[2], {{1, 394, "9" + blanks(393)}, {395, 400, "000003"}}, "trailer");
}

// Nosso números, wallet, bank code and currency by the remittance's bank and
// the title's: V1 and V2 side by side.
TEST(AbcBrasil, BanksWalletsAndFineOfBothWriters) {
  // The two texts for 63-107 are 45 characters long: 11 and 13 for the two forms of the nosso
  // número, 3 blanks, and 18 for the fine. Leaving the first one empty skips that comparison for
  // the case.
  struct Case {
    const char* what;
    std::string remittance_bank;
    RowValues changes;
    std::string v1_63_107, v2_63_107, v1_140, v2_140;
    std::string at_108, at_394;
  };
  // Code 2, the rate in 13 digits with four decimals, the days 01 and two blanks: 2 % is
  // 0000000020000 and 2.5 % is 0000000025000.
  const std::string fine = "2000000002000001  ";
  // V1 and V2 agree for banks 341 and 237, where the nosso número goes to 74-86, padded with zeros
  // to 13. They part elsewhere: the correspondent's number, put in upper case, goes to 63-73 in V1
  // and to 74-86 in V2, and without a fine V1 leaves 90-107 blank while V2 writes 16 zeros and two
  // blanks.
  const Case cases[] = {
      {"remittance of 341",
       "341",
       {{"CODIGO_BANCO", "341"}},
       zeros(11) + "0000030010001" + blanks(3) + fine,
       zeros(11) + "0000030010001" + blanks(3) + fine,
       "341",
       "341",
       "A",
       "1"},
      {"341: only 8 characters of the nosso número",
       "341",
       {{"CODIGO_BANCO", "341"}, {"NOSSO_NUMERO", "1234567890"}},
       zeros(11) + "0000012345678" + blanks(3) + fine,
       zeros(11) + "0000012345678" + blanks(3) + fine,
       "341",
       "341",
       "A",
       "1"},
      {"title of 237",
       "246",
       {{"CODIGO_BANCO", "237"}},
       zeros(11) + "0000030010001" + blanks(3) + fine,
       zeros(11) + "0000030010001" + blanks(3) + fine,
       "237",
       "237",
       "9",
       "9"},
      {"wallet 6",
       "246",
       {{"CARTEIRA_IMPRESSAO", "6"}},
       "00030010001" + zeros(13) + blanks(3) + fine,
       "00030010001" + blanks(13) + blanks(3) + fine,
       "246",
       "246",
       "6",
       "9"},
      {"correspondent's nosso número",
       "246",
       {{"NOSSO_NUMERO_BCOCORRESPONDENTE", "ab123"}},
       "000000AB123" + zeros(13) + blanks(3) + fine,
       zeros(11) + "00000000AB123" + blanks(3) + fine,
       "246",
       "246",
       "9",
       "9"},
      {"no fine",
       "246",
       {{"PORCENTAGEM_MULTA", "0"}},
       zeros(24) + blanks(21),
       zeros(11) + blanks(16) + zeros(16) + blanks(2),
       "246",
       "246",
       "9",
       "9"},
      {"fine of 2.5 %",
       "246",
       {{"PORCENTAGEM_MULTA", "2,5"}, {"PORCENTAGEM_MULTA_4C", "0000000025000"}},
       zeros(24) + blanks(3) + "2000000002500001  ",
       zeros(11) + blanks(16) + "2000000002500001  ",
       "246",
       "246",
       "9",
       "9"},
      {"bank code under 100", "341", {{"CODIGO_BANCO", "33"}}, "", "", "033", "033", "A", "1"},
  };
  for (const Case& c : cases) {
    const RowValues row = changed(correspondent_title(), c.changes);
    const auto v1 = write_for_bank(abc::v1(), {row}, c.remittance_bank);
    // Without a printed guarantor and an invoice, V2 adds no records "5" and "4", so both writers
    // give header, detail and trailer and the detail is at index 1 in both.
    const auto v2 = write_for_bank(
        abc::v2(), {with(row, {{"IMPRIME_SACADOR_AVALISTA", "0"}, {"NOTA_SAIDA", std::nullopt}})},
        c.remittance_bank);
    ASSERT_EQ(v1.size(), 3u) << c.what;
    ASSERT_EQ(v2.size(), 3u) << c.what;
    // The case with bank code 33 is there for its padding to 033, so it leaves these positions
    // unchecked.
    if (!c.v1_63_107.empty()) {
      EXPECT_EQ(WriterHarness::at(v1[1], 63, 107), c.v1_63_107) << c.what;
      EXPECT_EQ(WriterHarness::at(v2[1], 63, 107), c.v2_63_107) << c.what;
    }
    // The wallet and the currency are compared for V1 alone; the case table has no column for
    // V2's.
    EXPECT_EQ(WriterHarness::at(v1[1], 108, 108), c.at_108) << c.what;
    EXPECT_EQ(WriterHarness::at(v1[1], 140, 142), c.v1_140) << c.what;
    EXPECT_EQ(WriterHarness::at(v2[1], 140, 142), c.v2_140) << c.what;
    EXPECT_EQ(WriterHarness::at(v1[1], 394, 394), c.at_394) << c.what;
    EXPECT_EQ(v1[1].size(), 400u) << c.what;
  }
}

TEST(AbcBrasil, WalletOf06IsNotWallet6) {
  // Blank-padded, the one position of the wallet (108) never takes "06": the file stops.
  WriterHarness h(testing_support::cnab400_number_columns());
  // refused is given no bank, so the remittance's bank is put into the harness by hand, under the
  // key of the query that reads it.
  h.services.rows["PARAMETROS_DA_CONSULTA|"] = {{"CODIGO_BANCO", "246"}};
  // The refusal names the value, its column, the positions, the record type and the title, so a
  // person can find the row to correct.
  EXPECT_EQ(testing_support::refused(
                abc::v1(), {with(correspondent_title(), {{"CARTEIRA_IMPRESSAO", "06"}})}, 1, &h),
            "O valor \"06\" de CARTEIRA_IMPRESSAO não cabe nas posições 108-108 do registro 1 do "
            "título 00000003001-1. O arquivo não foi gerado.");
}

// The first title prints a guarantor and has an invoice, the second has neither, so the optional
// records have to follow the first detail only.
TEST(AbcBrasilV2, StandingInstructionsAndTheRecordsFiveAndFour) {
  const RowValues first = with(correspondent_title(), {{"INSTRUCAO_2", "7"}});
  const RowValues second = with(correspondent_title(),
                                {{"IMPRIME_SACADOR_AVALISTA", "0"}, {"NOTA_SAIDA", std::nullopt}});
  const auto recs = write_for_bank(abc::v2(), {first, second});
  EXPECT_EQ(line_numbers(recs), (std::vector<std::string>{"0000001", "1000002", "5000003",
                                                          "4000004", "1000005", "9000006"}));
  // Two instructions of two digits each; the single 7 is padded to 07.
  EXPECT_EQ(WriterHarness::at(recs[1], 157, 160), "0607");
  // Carries the company's own registration and address. The district is cut to 12 characters, as
  // the payer's is in the detail.
  expect_fields(recs[2],
                {{1, 121, "5" + blanks(120)},
                 {122, 137, "0212345678000195"},
                 {138, 177, "AV. DAS NACOES UNIDAS 1000" + blanks(14)},
                 {178, 189, "JARDIM SAO L"},
                 {190, 197, "04578000"},
                 {198, 212, "SAO PAULO      "},
                 {213, 214, "SP"},
                 {215, 394, blanks(180)}},
                "record 5");
  // An invoice slot is 80 positions long: number 15, amount 13, date 8 and 44 more. The first
  // starts at 2 and holds 3001, 1800.00 and 20062025; the second starts at 82 and is empty, with a
  // blank number and zeros in the rest.
  expect_fields(recs[3],
                {{1, 16, "43001           "},
                 {17, 37, "000000018000020062025"},
                 {82, 96, blanks(15)},
                 {97, 117, zeros(21)},
                 {118, 161, zeros(44)}},
                "record 4");
  EXPECT_EQ(recs[2].size(), 400u);
  EXPECT_EQ(recs[3].size(), 400u);
}

TEST(AbcBrasilV2, EmptyRemittanceCountsHeaderAndTrailer) {
  const auto recs = write_for_bank(abc::v2(), {});
  EXPECT_EQ(line_numbers(recs), (std::vector<std::string>{"0000001", "9000002"}));
}

// Item 1, which the other tests use, is the CNAB 400 layout. Item 0 gets a message naming CNAB240,
// and the other numbers a general one.
TEST(AbcBrasil, RefusesItemsOtherThanCnab400) {
  for (const auto& [item, message] : std::vector<std::pair<int, std::string>>{
           {0, "Layout \"CNAB240\" não disponível para o Banco ABC Brasil."},
           {2, "Layout não disponível para o Banco ABC Brasil."},
           {3, "Layout não disponível para o Banco ABC Brasil."}}) {
    // A new harness per item, so that the error list holds just the message of that item.
    WriterHarness h(testing_support::cnab400_number_columns());
    // A refused item must give no records at all, not a file that stops halfway.
    EXPECT_TRUE(write_for_bank(abc::v1(), {correspondent_title()}, "246", &h, item).empty());
    EXPECT_EQ(h.services.errors, std::vector<std::string>{message}) << item;
  }
}

// Autbank: banks 212, 623 and 341 change the records; any other bank takes
// the variant B of 63-107.
TEST(Autbank, RecordsByTheRemittancesBank) {
  // Each case lists just the positions its bank or changed values affect; the loop adds the length
  // check.
  struct Case {
    const char* what;
    std::string bank;
    RowValues changes;
    std::vector<At> fields;
  };
  // Positions 63-107 come in two arrangements. Banks 212 and 623 take 11 positions for the nosso
  // número, 16 blanks and 18 for the fine; the others take 8 and 13 for two forms of the number
  // and then 24 blanks, so no fine is written. The acceptance is compared exactly: a lower-case
  // "s" gives N.
  const Case cases[] = {
      {"bank 212: identification padded with blanks, currency 1",
       "212",
       {},
       {{18, 37, "050412345" + blanks(11)},
        {63, 89, zeros(11) + blanks(16)},
        {90, 107, "2000000002000001  "},
        {108, 108, "9"},
        {394, 394, "1"}}},
      {"bank 623: variant A, currency from MOEDA",
       "623",
       {{"CARTEIRA_IMPRESSAO", "6"}, {"MOEDA", "0"}},
       {{18, 37, "00000000000050412345"}, {63, 89, "00030010001" + blanks(16)}, {394, 394, "0"}}},
      {"bank 623 without fine: 18 blanks",
       "623",
       {{"PORCENTAGEM_MULTA", "0"}},
       {{90, 107, blanks(18)}}},
      {"bank 341: variant B",
       "341",
       {{"CODIGO_BANCO", "341"}},
       {{63, 70, zeros(8)},
        {71, 83, "0000030010001"},
        {84, 107, blanks(24)},
        {108, 108, "A"},
        {394, 394, "1"}}},
      {"other bank, title of 237 and wallet 6",
       "633",
       {{"CODIGO_BANCO", "237"}, {"CARTEIRA_IMPRESSAO", "6"}},
       {{63, 70, "30010001"}, {71, 83, "0000030010001"}, {84, 107, blanks(24)}, {140, 142, "237"}}},
      {"other bank, other title's bank",
       "633",
       {{"CODIGO_BANCO", "33"}},
       {{63, 70, zeros(8)}, {71, 83, blanks(13)}, {140, 142, "033"}, {394, 394, "9"}}},
      {"standing instructions and exact acceptance",
       "633",
       {{"INSTRUCAO_2", "7"}, {"ACEITE_COBRANCA", "s"}},
       {{150, 150, "N"}, {157, 160, "0607"}}},
  };
  for (const Case& c : cases) {
    const auto recs =
        write_for_bank(autbank::layout(), {changed(correspondent_title(), c.changes)}, c.bank);
    // At least three and not exactly three, because bank 212 puts a record "2" after the detail.
    // The detail stays at index 1 either way.
    ASSERT_GE(recs.size(), 3u) << c.what;
    expect_fields(recs[1], c.fields, c.what);
    EXPECT_EQ(recs[1].size(), 400u) << c.what;
  }
}

TEST(Autbank, HeaderNamesTheBankAndBank212AddsTheAssignmentNotice) {
  const RowValues row = correspondent_title();
  // The same row twice shows that the notice follows each detail and takes a line number of its
  // own.
  auto recs = write_for_bank(autbank::layout(), {row, row}, "212");
  EXPECT_EQ(line_numbers(recs), (std::vector<std::string>{"0000001", "1000002", "2000003",
                                                          "1000004", "2000005", "9000006"}));
  // With no correspondent described in the row, bank 212 falls back to a fixed name. The next call
  // gives a description, which then fills 77-94 instead.
  expect_fields(recs[0], {{27, 46, "050412345" + blanks(11)}, {77, 94, "623BANCO PAN      "}},
                "header of 212");
  // The notice is a fixed text, filled with blanks up to the line number at 395.
  expect_fields(recs[2],
                {{1, 38, "20Credito cedido ao Banco Original S/A"}, {39, 394, blanks(356)}},
                "record 2");
  recs = write_for_bank(autbank::layout(),
                        {with(row, {{"DESC_BANCO_CORRESPONDENTE", "633BANCO RENDIMENT"}})}, "212");
  EXPECT_EQ(WriterHarness::at(recs[0], 77, 94), "633BANCO RENDIMENT");
  // The fallback name belongs to bank 212; with 633 and the same row those positions stay blank.
  recs = write_for_bank(autbank::layout(), {row}, "633");
  expect_fields(recs[0], {{27, 46, "00000000000050412345"}, {77, 94, blanks(18)}},
                "header of another bank");
}

TEST(Autbank, EmptyRemittanceAndCounterFromTheFirstRow) {
  EXPECT_EQ(line_numbers(write_for_bank(autbank::layout(), {}, "633")),
            (std::vector<std::string>{"0000001", "9000002"}));
  // The first detail takes the first row's SEQUENCIAL_LINHA; later rows' and
  // TOTAL_LINHAS are not read: the counter goes on from there.
  const auto counted = write_for_bank(
      autbank::layout(),
      {with(correspondent_title(), {{"SEQUENCIAL_LINHA", "000005"}, {"TOTAL_LINHAS", "000040"}}),
       with(correspondent_title(), {{"SEQUENCIAL_LINHA", "000030"}, {"TOTAL_LINHAS", "000040"}})},
      "212");
  // The first detail is numbered 5 while the header keeps 1. The count then runs on through the
  // notices to 9, and the 30 of the second row leaves no trace.
  EXPECT_EQ(line_numbers(counted), (std::vector<std::string>{"0000001", "1000005", "2000006",
                                                             "1000007", "2000008", "9000009"}));
  WriterHarness refused(testing_support::cnab400_number_columns());
  EXPECT_TRUE(
      write_for_bank(autbank::layout(), {correspondent_title()}, "633", &refused, 0).empty());
  EXPECT_EQ(refused.services.errors,
            std::vector<std::string>{"Layout \"CNAB240\" não disponível para o Banco informado."});
}

// Industrial do Brasil: the registration by TIPO_CNPJ_REMESSA and the fillers of
// each version.
TEST(IndustrialBrasil, RegistrationByTipoCnpjRemessa) {
  // The two texts belong together: whichever registration fills 2-17 of the detail, the header
  // must carry the matching name at 47-76.
  struct Case {
    const writers::Layout* layout;
    const char* what;
    RowValues changes;
    std::string at_2_17, name;
  };
  // The 14 digits follow a type code that depends on the writer: for the company's 02 and 01, the
  // second writer sends 04 and 03, and the third sends 02 and 01 unchanged.
  const std::string company = "12345678000195", branch = "31895683000116";
  const std::string company_name = "TARVO INDUSTRIA E COMERCIO DE ";
  const std::string bank_name = "BANCO INDUSTRIAL DO BRASIL    ";
  // The title's default choice selects the company. A lower-case "e" or a null selects the other
  // registration, with the bank's name and the code 02. The first writer takes the company
  // whatever the choice is.
  const Case cases[] = {
      {&industrial::v1(),
       "first writer ignores the choice",
       {{"TIPO_CNPJ_REMESSA", "A"}},
       "04" + company,
       company_name},
      {&industrial::v2(), "company 02", {}, "04" + company, company_name},
      {&industrial::v2(),
       "company 01",
       {{"TIPO_INSCRICAO_EMPRESA", "01"}},
       "03" + company,
       company_name},
      {&industrial::v3(), "company 02", {}, "02" + company, company_name},
      {&industrial::v3(),
       "company 01",
       {{"TIPO_INSCRICAO_EMPRESA", "01"}},
       "01" + company,
       company_name},
      {&industrial::v2(), "lower-case e", {{"TIPO_CNPJ_REMESSA", "e"}}, "02" + branch, bank_name},
      {&industrial::v3(),
       "no choice",
       {{"TIPO_CNPJ_REMESSA", std::nullopt}},
       "02" + branch,
       bank_name},
  };
  for (const Case& c : cases) {
    // The short title number fits its ten positions, so the record keeps its length in all three
    // writers.
    const RowValues row =
        changed(with(correspondent_title(), {{"NUMERO_TITULO", "3001-1"}}), c.changes);
    const auto recs = write_for_bank(*c.layout, {row}, "604");
    EXPECT_EQ(WriterHarness::at(recs[1], 2, 17), c.at_2_17) << c.what;
    EXPECT_EQ(WriterHarness::at(recs[0], 47, 76), c.name) << c.what;
  }
}

TEST(IndustrialBrasil, FieldsOfEachVersion) {
  // One range per case, with the text expected there from each of the three writers.
  struct Case {
    const char* what;
    RowValues changes;
    std::size_t from, to;
    std::string v1, v2, v3;
  };
  // The first writer differs most. It sends no fine, takes the remittance's bank 604 at 140-142
  // where the others take the title's 246, and puts just 8 digits of the nosso número at 63-70.
  // With a fine of 0 the others write code 0 and days 00 but keep the rate, since
  // PORCENTAGEM_MULTA_4C still holds it; when that is null too, the rate turns to zeros. The third
  // alone strips blanks before padding, so " 6" becomes 06, and it aligns a short title number to
  // the left.
  const Case cases[] = {
      {"nosso número and fine",
       {},
       63,
       107,
       "30010001" + blanks(37),
       zeros(11) + blanks(16) + "2000000002000001  ",
       zeros(11) + blanks(16) + "2000000002000001  "},
      {"title of 237",
       {{"CODIGO_BANCO", "237"}},
       74,
       86,
       blanks(13),
       "0000030010001",
       "0000030010001"},
      {"fine 0",
       {{"PORCENTAGEM_MULTA", "0"}},
       90,
       107,
       blanks(18),
       "0000000002000000  ",
       "0000000002000000  "},
      {"fine null",
       {{"PORCENTAGEM_MULTA", std::nullopt}, {"PORCENTAGEM_MULTA_4C", std::nullopt}},
       90,
       107,
       blanks(18),
       "0" + zeros(13) + "00  ",
       "0" + zeros(13) + "00  "},
      {"title number of three",
       {{"NUMERO_TITULO", "123"}},
       111,
       120,
       "0000000123",
       "0000000123",
       "123       "},
      {"bank", {}, 140, 142, "604", "246", "246"},
      {"blanks around the instructions", {{"INSTRUCAO_1", " 6"}}, 157, 158, " 6", " 6", "06"},
      {"blanks around the interest",
       {{"VALOR_MORA_DIARIA", " 59"}},
       161,
       173,
       "0000000000 59",
       "0000000000 59",
       "0000000000059"},
      {"sacador",
       {},
       352,
       381,
       "FUNDO OMEGA DE RECEBIVEIS     ",
       "FUNDO OMEGA DE RECEBIVEIS     ",
       "FUNDO OMEGA DE RECEBIVEIS     "},
      {"currency", {}, 394, 394, "0", "0", "0"},
  };
  // A title number of 10 characters or less keeps every record at 400.
  const RowValues base = with(correspondent_title(), {{"NUMERO_TITULO", "3001-1"}});
  for (const Case& c : cases) {
    const RowValues row = changed(base, c.changes);
    // Layouts and expected texts are paired by index, so both arrays have to stay in the same
    // order.
    const writers::Layout* layouts[] = {&industrial::v1(), &industrial::v2(), &industrial::v3()};
    const std::string* expected[] = {&c.v1, &c.v2, &c.v3};
    for (int v = 0; v < 3; ++v) {
      const auto recs = write_for_bank(*layouts[v], {row}, "604");
      EXPECT_EQ(WriterHarness::at(recs[1], c.from, c.to), *expected[v]) << c.what << " V" << v + 1;
      // The length is checked in each case, since a value of unexpected width would push
      // everything after it out of place.
      EXPECT_EQ(recs[1].size(), 400u) << c.what << " V" << v + 1;
    }
  }
}

TEST(IndustrialBrasil, OptionalRecordsAndNumbering) {
  const RowValues title = with(correspondent_title(), {{"NUMERO_TITULO", "3001-1"}});
  // First writer: record "5" after a detail with a printed guarantor, never "4".
  EXPECT_EQ(line_numbers(write_for_bank(industrial::v1(), {title}, "604")),
            (std::vector<std::string>{"0000001", "1000002", "5000003", "9000004"}));
  EXPECT_EQ(line_numbers(write_for_bank(industrial::v1(), {}, "604")),
            (std::vector<std::string>{"0000001", "9000002"}));
  // Wallet 4: no record "5" in the second and third writers, the guarantor
  // still in the detail; the invoice record "4" follows.
  const RowValues wallet4 = with(title, {{"CARTEIRA_IMPRESSAO", "4"}});
  // The guarantor appears in two places, and wallet 4 drops just one of them: the address record
  // goes, while 352-381 of the detail still names the guarantor.
  for (const writers::Layout* l : {&industrial::v2(), &industrial::v3()}) {
    const auto recs = write_for_bank(*l, {wallet4}, "604");
    EXPECT_EQ(line_numbers(recs),
              (std::vector<std::string>{"0000001", "1000002", "4000003", "9000004"}));
    EXPECT_EQ(WriterHarness::at(recs[1], 352, 381), "FUNDO OMEGA DE RECEBIVEIS     ");
  }
  // The empty invoice slots: blanks in the second writer, zeros in the third.
  const auto v2 = write_for_bank(industrial::v2(), {title}, "604");
  const auto v3 = write_for_bank(industrial::v3(), {title}, "604");
  // Five records are header, detail, "5", "4" and trailer, which puts the invoice record at index
  // 3.
  ASSERT_EQ(v2.size(), 5u);
  ASSERT_EQ(v3.size(), 5u);
  // These 80 positions are the second invoice slot, 82-161. In the second writer only the 13 of
  // the amount are zeros; in the third, everything after the number is.
  EXPECT_EQ(WriterHarness::at(v2[3], 82, 161), blanks(15) + zeros(13) + blanks(52));
  EXPECT_EQ(WriterHarness::at(v3[3], 82, 161), blanks(15) + zeros(65));
  // The company code has 14 digits here and is filled with blanks on the right to 20 positions.
  EXPECT_EQ(WriterHarness::at(v2[0], 27, 46), "00000008001001" + blanks(6));
}

}  // namespace
