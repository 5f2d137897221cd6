// The Daycoval CNAB 400 map with its invoice record "4", and its versions 1,
// 10/2018 and 2. Expected positions are worked out by hand from the record map.
#include <gtest/gtest.h>

#include "writers/daycoval.h"
#include "writers/detail_cases.h"

using testing_support::blanks;
using testing_support::cnab400_title;
using testing_support::expect_fields;
using testing_support::RowValues;
using testing_support::with;
using testing_support::WriterHarness;
using testing_support::zeros;
namespace daycoval = writers::daycoval;

namespace {

// Columns that could be confused hold different values, so the expected text tells which one a
// version reads: TIPO_INSCRICAO_SACADOR is 02 but TIPO_INSCRICAO_SACADOR2 is 04, and the two
// correspondent numbers differ in length and digits.
RowValues daycoval_title() {
  return with(testing_support::invoiced(cnab400_title()),
              {{"TIPO_INSCRICAO_SACADOR", "02"},
               {"TIPO_INSCRICAO_SACADOR2", "04"},
               {"INSCRICAO_EMPRESA_SACADOR", "33444555000181"},
               {"SACADOR_AVALISTA_PREENCHIDO", "Fundo Ômega de Recebíveis"},
               {"CARTEIRA_REMESSA", "1"},
               {"CODIGO_BANCO", "707"},
               {"NOSSO_NUMERO_BRADESCO", "09000012345"},
               {"NOSSO_NUMERO_BCOCORRESPONDENTE", "123456789"},
               {"USO_BANCO_COBRANCA", "uso do banco"},
               {"DATA_EMISSAO_NOTA", "20062025"}});
}

std::vector<std::string> write(const writers::Layout& layout, const std::vector<RowValues>& rows) {
  // The full title is declared as the columns, which the write without rows further down depends
  // on.
  return testing_support::write_records(layout, rows, 1, nullptr, writers::write_file,
                                        daycoval_title());
}

TEST(Daycoval, HeaderDetailInvoiceAndTrailer) {
  const auto recs =
      write(daycoval::daycoval(),
            {daycoval_title(), with(daycoval_title(), {{"NOTA_SAIDA", std::nullopt}})});
  ASSERT_EQ(recs.size(), 5u);
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  expect_fields(recs[0],
                {{1, 26, "01REMESSA01COBRANCA       "},
                 {27, 46, "050412345" + blanks(11)},
                 {47, 76, "TARVO INDUSTRIA E COMERCIO DE "},
                 {77, 94, "707DAYCOVAL SA    "},
                 {95, 100, "010725"},
                 {101, 394, blanks(294)},
                 {395, 400, "000001"}},
                "header");
  // With wallet 1 the positions 63-107 hold eight zeros and 37 blanks and no title number; the
  // wallet itself stands at 108. The guarantor has 40 positions, up to 391.
  expect_fields(recs[1],
                {{1, 17, "10212345678000195"},
                 {18, 37, "050412345" + blanks(11)},
                 {38, 62, "0000003004000000000003001"},
                 {63, 70, zeros(8)},
                 {71, 107, blanks(37)},
                 {108, 120, "1010000000300"},
                 {121, 139, "2007250000000180000"},
                 {140, 150, "7070000001S"},
                 {151, 160, "2006250000"},
                 {161, 173, "0000000000059"},
                 {174, 205, "000000" + zeros(26)},
                 {206, 218, "0000000012000"},
                 {219, 234, "0255666777000181"},
                 {235, 274, "JOSE DA CONCEICAO AVILA MOVEIS" + blanks(10)},
                 {275, 314, "RUA CONCEICAO 1870" + blanks(22)},
                 {315, 351, "VILA ADYANA 12245000SAO JOSE DOS CASP"},
                 {352, 391, "FUNDO OMEGA DE RECEBIVEIS" + blanks(15)},
                 {392, 400, "059000002"}},
                "detail");
  // The invoice number is left-aligned in 15 positions, then come the amount (13), the date with a
  // four-digit year (8) and the key (44). With 313 blanks and the line number that makes 400.
  EXPECT_EQ(recs[2], "4" + std::string("123") + blanks(12) + "0000000150000" + "20062025" +
                         testing_support::invoice_key() + blanks(313) + "000003");
  EXPECT_EQ(recs[3].substr(0, 1) + WriterHarness::at(recs[3], 395, 400), "1000004");
  EXPECT_EQ(recs[4], "9" + blanks(393) + "000005");
  // Without invoices the trailer carries the rows plus two; an empty remittance 000002.
  const RowValues plain = with(daycoval_title(), {{"NOTA_SAIDA", std::nullopt}});
  // Three details with header and trailer make five records.
  EXPECT_EQ(write(daycoval::daycoval(), {plain, plain, plain}).back(),
            "9" + blanks(393) + "000005");
  EXPECT_EQ(write(daycoval::daycoval_v2(), {}).back(), "9" + blanks(393) + "000002");
}

TEST(Daycoval, VersionsDeltaTable) {
  const writers::Layout *d = &daycoval::daycoval(), *v1 = &daycoval::daycoval_v1(),
                        *o = &daycoval::daycoval_102018(), *v2 = &daycoval::daycoval_v2();
  // Wallet 4 alone writes the title's own number at 71-83. Together with bank 237 it writes
  // NOSSO_NUMERO_BRADESCO there, filled from 11 to 13 digits, and the bank's text after it in
  // capitals.
  const RowValues wallet_4_bradesco = {{"CARTEIRA_REMESSA", "4"}, {"CODIGO_BANCO", "237"}};
  const RowValues bradesco_entry = {{"CODIGO_BANCO", "237"}, {"CODIGO_INSTRUCAO_COBRANCA", "1"}};
  // An abatement of 20.00 without a discount. Version 1 moves it into the discount amount at
  // 180-192 and leaves 206-218 zero; version 2 also puts the due date 200725 in place of the empty
  // discount date, but keeps a date that is given.
  const RowValues reduction = {{"DATA_DESCONTO", "000000"},
                               {"VALOR_DESCONTO", "0000000000000"},
                               {"VALOR_ABATIMENTO", "0000000002000"}};
  // Version 10/2018 depends on the instruction code: for bank 237 code 1 fills 71-107 and code 2
  // leaves them blank, and the abatement is written with code 4 but not with code 2. It also cuts
  // the number at 63-70 to eight digits, 300100012 to 30010001, and names the guarantor even when
  // it is not to be printed.
  testing_support::check_detail_cases(
      daycoval_title(),
      {
          {"wallet 4, bank 237", d, wallet_4_bradesco, 63, 108,
           zeros(8) + "0009000012345" + "USO DO BANCO" + blanks(12) + "4"},
          {"wallet 4, own title", d, {{"CARTEIRA_REMESSA", "4"}}, 71, 83, "0000030010001"},
          {"wallet 1", d, {}, 71, 108, blanks(37) + "1"},
          {"v1: no interest", v1, {}, 161, 173, zeros(13)},
          {"v1: reduction", v1, reduction, 174, 218,
           "000000" + zeros(9) + "2000" + zeros(13) + zeros(13)},
          {"10/2018 guarantor", o, {}, 2, 17, "0433444555000181"},
          {"10/2018 own title",
           o,
           {{"NOSSO_NUMERO", "300100012"}},
           63,
           107,
           "30010001" + blanks(37)},
          {"10/2018 bank 237 entry", o, bradesco_entry, 63, 107,
           "12345678" + std::string("0009000012345") + "USO DO BANCO" + blanks(12)},
          {"10/2018 bank 237 instruction 2",
           o,
           {{"CODIGO_BANCO", "237"}, {"CODIGO_INSTRUCAO_COBRANCA", "2"}},
           63,
           107,
           "12345678" + blanks(37)},
          {"10/2018 abatement with 04",
           o,
           {{"CODIGO_INSTRUCAO_COBRANCA", "4"}},
           206,
           218,
           "0000000012000"},
          {"10/2018 no abatement with 02",
           o,
           {{"CODIGO_INSTRUCAO_COBRANCA", "2"}},
           206,
           218,
           zeros(13)},
          {"10/2018 no interest", o, {}, 161, 173, zeros(13)},
          {"v2 reduction with due date", v2, reduction, 174, 192, "200725" + zeros(9) + "2000"},
          {"v2 discount date kept", v2, {{"DATA_DESCONTO", "150725"}}, 174, 179, "150725"},
          {"guarantor not printed", d, {{"IMPRIME_SACADOR_AVALISTA", "0"}}, 352, 381, blanks(30)},
          {"10/2018 guarantor always",
           o,
           {{"IMPRIME_SACADOR_AVALISTA", "0"}},
           352,
           381,
           "FUNDO OMEGA DE RECEBIVEIS" + blanks(5)},
          {"no protest term", d, {{"DIAS_PROTESTO", std::nullopt}}, 392, 393, "00"},
      });
}

}  // namespace
