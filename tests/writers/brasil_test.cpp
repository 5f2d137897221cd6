// The Banco do Brasil CBR641 writers (reference, 7POS, FIDCS EXODUS): header,
// detail "7" (or "1"), fine record "5", trailer; agreement length, collection
// kind, protest code and days (an invalid count stops the file and keeps what
// stood under the name), numbering. Positions are stated from the record map;
// where the bank's CBR641 remittance manual (7-digit agreement) agrees, its
// field numbers are named.
#include "writers/brasil.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/ui/abort.h"
#include "shared/errors.h"
#include "writers/cnab400_rows.h"

namespace {

using namespace testing_support;
using writers::brasil::brasil;
using writers::brasil::brasil_cbr641_7pos;
using writers::brasil::fidcs_exodus;

// Fills with zeros on the left, 12 giving "000012". The count must have at most six digits, since
// the width subtraction is unsigned.
std::string six_digits(std::size_t n) {
  const std::string s = std::to_string(n);
  return std::string(6 - s.size(), '0') + s;
}

// Extends a copy of the common list, because `title` adds a numeric column that the common list
// does not name here.
std::vector<std::string> number_columns() {
  auto n = cnab400_number_columns();
  n.push_back("DIAS_RECEB_APOS_VENCIMENTO");
  return n;
}

// The seven-digit CODIGO_EMPRESA_BANCO is what lets the reference writer accept the row; 6, 8 or
// no digits are refused below. Variation 19 shows up as 019 in the detail and the 30 days as 030
// in the fine record.
RowValues title() {
  return with(cnab400_title(), {{"CODIGO_EMPRESA_BANCO", "1234567"},
                                {"CARTEIRA_IMPRESSAO", "17"},
                                {"VARIACAO_CARTEIRA", "19"},
                                {"TIPO_COBRANCA", "1"},
                                {"DIAS_RECEB_APOS_VENCIMENTO", "30"},
                                {"PORCENTAGEM_MULTA_CHAR", "0200"},
                                {"DATA_MULTA", "210725"},
                                {"POSSUE_APENAS_INST_ABATIMENTO", "0"}});
}

// A caller passes its own harness when it wants to read the collected errors afterwards; otherwise
// the local one serves for this call and is dropped with it.
std::vector<std::string> write(const writers::Layout& l, const std::vector<RowValues>& rows,
                               int item = 1, WriterHarness* h = nullptr) {
  WriterHarness local(number_columns());
  return write_records(l, rows, item, h ? h : &local, writers::write_file, title());
}

TEST(BrasilWriters, HeaderDetailFineRecordAndTrailer) {
  const auto recs = write(brasil(), {title()});
  // One title takes two lines, the detail and its fine record, between header and trailer.
  ASSERT_EQ(recs.size(), 4u);
  // The record is printed on failure. The field lists below run from 1 to 400 without gaps, so
  // together with this check no character goes unexamined.
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  // Manual fields 01.0-19.0.
  expect_fields(recs[0],
                {{1, 26, "01REMESSA01COBRANCA       "},
                 {27, 30, "0504"},
                 {31, 31, "7"},
                 {32, 39, "00012345"},
                 {40, 40, "6"},
                 {41, 46, "000000"},
                 {47, 76, "TARVO INDUSTRIA E COMERCIO DE "},
                 {77, 94, "001BANCO DO BRASIL"},
                 {95, 100, "010725"},
                 {101, 107, "0000051"},
                 {108, 129, blanks(22)},
                 {130, 136, "1234567"},
                 {137, 394, blanks(258)},
                 {395, 400, "000001"}},
                "header");
  // Manual fields 01.7-50.7 (88 is blank here, 143-147 "00000").
  expect_fields(recs[1],
                {{1, 1, "7"},
                 {2, 17, "0212345678000195"},
                 {18, 22, "05047"},
                 {23, 31, "000123456"},
                 {32, 38, "1234567"},
                 {39, 63, "0000003004000000000003001"},
                 {64, 80, "00000000030010001"},
                 {81, 88, "0000    "},
                 {89, 91, "AI "},
                 {92, 94, "019"},
                 {95, 101, "0000000"},
                 {102, 106, blanks(5)},
                 {107, 108, "17"},
                 {109, 110, "01"},
                 {111, 120, "0000000300"},
                 {121, 126, "200725"},
                 {127, 139, "0000000180000"},
                 {140, 149, "0010000001"},
                 {150, 150, "A"},
                 {151, 156, "200625"},
                 {157, 160, "0500"},
                 {161, 173, "0000000000059"},
                 {174, 179, "000000"},
                 {180, 192, zeros(13)},
                 {193, 205, zeros(13)},
                 {206, 218, "0000000012000"},
                 {219, 234, "0255666777000181"},
                 {235, 271, "JOSE DA CONCEICAO AVILA MOVEIS" + blanks(7)},
                 {272, 274, blanks(3)},
                 {275, 311, "RUA CONCEICAO 1870" + blanks(19)},
                 {312, 326, blanks(15)},
                 {327, 334, "12245000"},
                 {335, 351, "SAO JOSE DOS CASP"},
                 {352, 391, "PEDIDO 7788 - ENTREGA PARCIAL" + blanks(11)},
                 {392, 394, "05 "},
                 {395, 400, "000002"}},
                "detail");
  // Manual fields 01.5-07.5 (fine record, service 99).
  expect_fields(recs[2],
                {{1, 4, "5992"},
                 {5, 10, "210725"},
                 {11, 22, "000000000200"},
                 {23, 25, "030"},
                 {26, 394, blanks(369)},
                 {395, 400, "000003"}},
                "fine");
  expect_fields(recs[3], {{1, 1, "9"}, {2, 394, blanks(393)}, {395, 400, "000004"}}, "trailer");
}

// Runs the same three titles twice. As registrations they take two lines each, 1 + 3 x 2 + 1 = 8;
// as write-offs they lose the fine record, 1 + 3 + 1 = 5. The line numbers must have no holes in
// either file.
TEST(BrasilWriters, NumberingOfRegistrationsAndWriteOffs) {
  auto recs = write(brasil(), {title(), title(), title()});
  ASSERT_EQ(recs.size(), 8u);
  const std::string types = "07575759";
  for (std::size_t i = 0; i < recs.size(); ++i) {
    EXPECT_EQ(recs[i][0], types[i]) << i;
    EXPECT_EQ(WriterHarness::at(recs[i], 395, 400), six_digits(i + 1)) << i;
  }
  const RowValues write_off = with(title(), {{"CODIGO_INSTRUCAO_COBRANCA", "2"}});
  recs = write(brasil(), {write_off, write_off, write_off});
  ASSERT_EQ(recs.size(), 5u);
  for (std::size_t i = 0; i < recs.size(); ++i)
    EXPECT_EQ(WriterHarness::at(recs[i], 395, 400), six_digits(i + 1)) << i;
  // The registration of the same title has "0500" and "05" here. A write-off clears the
  // instructions to zeros and the protest days to blanks.
  expect_fields(recs[1], {{157, 160, "0000"}, {392, 393, "  "}}, "write-off");
}

// The code depends on days and instruction together. With instruction 6, 7 days give code 06 and
// the count 07 at 392-393, 10 and 45 days are their own code, and 0 days give 07. With instruction
// 1 the count is blank, and 3 days still give code 03 while 7 give 00. The pair 31 and 1 is
// written without complaint, although 31 is not among the permitted counts.
TEST(BrasilWriters, ProtestCodeAndDays) {
  const struct {
    std::string days, instruction;
    std::string code, protest_days;
  } cases[] = {
      {"7", "6", "06", "07"},  {"7", "1", "00", "  "},   {"45", "6", "45", "45"},
      {"10", "6", "10", "10"}, {"0", "6", "07", "00"},   {"3", "1", "03", "  "},
      {"31", "1", "00", "  "}, {"40", "06", "06", "40"},
  };
  for (const auto& c : cases) {
    const auto recs = write(
        brasil(), {with(title(), {{"DIAS_PROTESTO", c.days}, {"INSTRUCAO_1", c.instruction}})});
    // Stops the test when a row was refused, before the detail is indexed.
    ASSERT_EQ(recs.size(), 4u) << c.days;
    expect_fields(recs[1], {{157, 158, c.code}, {392, 393, c.protest_days}},
                  c.days + "/" + c.instruction);
  }
}

TEST(BrasilWriters, InvalidProtestDaysStopTheFileAndKeepTheOldOne) {
  WriterHarness h(number_columns());
  { std::ofstream(h.path, std::ios::binary) << "OLD"; }
  // A valid title goes first, so the error comes after a row that could already have been written;
  // the old file must survive that too.
  h.add(title());
  h.add(with(title(), {{"DIAS_PROTESTO", "36"}, {"NUMERO_TITULO", "abc-1"}}));
  EXPECT_THROW(h.write(brasil()), ui::Abort);
  EXPECT_EQ(h.read(), "OLD");
  ASSERT_EQ(h.services.errors.size(), 1u);
  // The title appears as in positions 111-120, upper-cased and filled to ten characters, and the
  // parts of the message are separated by a bare CR.
  EXPECT_EQ(
      h.services.errors[0],
      "Dias de Protesto Inválido para a Instrução 01 - Registro de titulos\rTítulo: ABC-1     "
      "\rDias Protesto informado: 36\rDias Protesto Permitido: 0,3,4,5,6 a 30,35,40 e 45");
  // The fund's writer validates the same way.
  WriterHarness fund(number_columns());
  // 2 lies between the permitted 0 and 3, so it tests the low end of the list where 36 tested the
  // gap between 35 and 40.
  fund.add(with(title(), {{"DIAS_PROTESTO", "2"}}));
  EXPECT_THROW(fund.write(fidcs_exodus()), ui::Abort);
  EXPECT_EQ(fund.services.errors.size(), 1u);
}

// Three rows are refused for their agreement length and three for the item. An empty list of rows
// counts as an agreement of 0 digits and is refused as well, so this writer gives no file of
// header and trailer alone. Item 2, which the Bradesco layout accepts, is refused here like 3.
TEST(BrasilWriters, AgreementLengthAndRefusedItems) {
  const struct {
    std::vector<RowValues> rows;
    int item;
    std::string message;
  } cases[] = {
      {{with(title(), {{"CODIGO_EMPRESA_BANCO", "123456"}})},
       1,
       "Layout \"CNAB400\" não disponível para convênios de 6 dígitos do Banco do Brasil."},
      {{with(title(), {{"CODIGO_EMPRESA_BANCO", "12345678"}})},
       1,
       "Layout \"CNAB400\" para convênios de 8 dígitos não disponível para o Banco do "
       "Brasil.\rConvênio informado: 12345678"},
      {{},
       1,
       "Layout \"CNAB400\" para convênios de 0 dígitos não disponível para o Banco do "
       "Brasil.\rConvênio informado: "},
      {{title()}, 0, "Layout \"CNAB240\" não disponível para o Banco do Brasil."},
      {{title()}, 2, "Layout não disponível para o Banco do Brasil."},
      {{title()}, 3, "Layout não disponível para o Banco do Brasil."},
  };
  for (const auto& c : cases) {
    // A new harness for each case keeps the errors of earlier ones out of the comparison.
    WriterHarness h(number_columns());
    EXPECT_TRUE(write(brasil(), c.rows, c.item, &h).empty()) << c.message;
    EXPECT_EQ(h.services.errors, std::vector<std::string>{c.message});
  }
}

// The code needs both columns to match: kinds 2 and 3 have one for wallets 11 and 17, kind 4 for
// 17 but not for 11. Other pairs leave five blanks.
TEST(BrasilWriters, CollectionKindByWallet) {
  const struct {
    std::string kind, wallet, code;
  } cases[] = {
      {"2", "11", "04DSC"}, {"2", "17", "04DSC"}, {"3", "11", "08VDR"}, {"3", "17", "08VDR"},
      {"4", "17", "02VIN"}, {"4", "11", "     "}, {"2", "18", "     "}, {"1", "x", "     "},
  };
  for (const auto& c : cases) {
    const auto recs = write(
        brasil(), {with(title(), {{"TIPO_COBRANCA", c.kind}, {"CARTEIRA_IMPRESSAO", c.wallet}})});
    EXPECT_EQ(WriterHarness::at(recs[1], 102, 106), c.code) << c.kind << "/" << c.wallet;
  }
  // The wallet is converted to a number for kind 2, so "1x" fails, whereas kind 1 with wallet "x"
  // in the table above passes because the wallet is not converted there.
  EXPECT_THROW(
      write(brasil(), {with(title(), {{"TIPO_COBRANCA", "2"}, {"CARTEIRA_IMPRESSAO", "1x"}})}),
      EConvertError);
}

// The rounded percentage decides whether there is a fine: 0,4 rounds to 0 and gives "9" with zeros
// for date and amount, 0,5 rounds to 1 and gives "2" with both filled in.
TEST(BrasilWriters, FineRecordRoundsThePercentage) {
  const struct {
    std::string percent;
    std::string expected;  // 4-22
  } cases[] = {
      {"0", "9" + zeros(6) + zeros(12)},
      {"0,4", "9" + zeros(6) + zeros(12)},
      {"0,5", "2210725000000000200"},  // a half rounds away from zero
      {"2", "2210725000000000200"},
  };
  // PORCENTAGEM_MULTA_CHAR stays at 0200 throughout, which is why 0,5 and 2 expect the same
  // printed amount.
  for (const auto& c : cases) {
    const auto recs = write(brasil(), {with(title(), {{"PORCENTAGEM_MULTA", c.percent}})});
    EXPECT_EQ(WriterHarness::at(recs[2], 4, 22), c.expected) << c.percent;
  }
}

TEST(BrasilWriters, VariantsChangeTheirFieldsOnly) {
  const RowValues sd = with(title(), {{"CARTEIRA_IMPRESSAO", "51"}});
  // Wallet 51 gives "SD " where wallet 17 gave "AI "; the 7POS version leaves the same positions
  // blank.
  EXPECT_EQ(WriterHarness::at(write(brasil(), {sd})[1], 89, 91), "SD ");
  auto recs = write(brasil_cbr641_7pos(), {sd});
  ASSERT_EQ(recs.size(), 4u);
  // The street gets 40 positions instead of 37, and the district follows at 315, where the
  // reference writer has blanks.
  expect_fields(recs[1],
                {{1, 1, "7"},
                 {89, 91, "   "},
                 {143, 147, "0000 "},
                 {275, 314, "RUA CONCEICAO 1870" + blanks(22)},
                 {315, 326, "VILA ADYANA "}},
                "7pos");
  // The fund: detail "1", line numbers from the statement, no fine record, the
  // abatement folded into the discount of discounted collection.
  const RowValues fund = with(title(), {{"TIPO_COBRANCA", "2"},
                                        {"CARTEIRA_IMPRESSAO", "11"},
                                        {"VALOR_DESCONTO", "1000"},
                                        {"VALOR_ABATIMENTO", "250"},
                                        {"SEQUENCIAL_LINHA", "000002"},
                                        {"TOTAL_LINHAS", "000004"}});
  // The second row keeps the amounts of the first but sets the abatement-only flag and instruction
  // 1, so the pair shows both ways of treating the same 1000 and 250.
  recs = write(fidcs_exodus(), {fund, with(fund, {{"SEQUENCIAL_LINHA", "000003"},
                                                  {"POSSUE_APENAS_INST_ABATIMENTO", "1"},
                                                  {"INSTRUCAO_1", "1"}})});
  ASSERT_EQ(recs.size(), 4u);
  // The amounts are added, 1000 + 250 = 1250, and the abatement is zeroed. The protest days are
  // left-aligned and blank-filled, "5 ", not "05" as in the reference writer.
  expect_fields(recs[1],
                {{1, 1, "1"},
                 {180, 192, "0000000001250"},
                 {206, 218, zeros(13)},
                 {392, 393, "5 "},
                 {395, 400, "000002"}},
                "fund detail");
  // With the flag set the amounts stay apart, and instruction 1 gives "00" for the days where the
  // reference writer leaves blanks.
  expect_fields(recs[2],
                {{180, 192, "0000000001000"},
                 {206, 218, "0000000000250"},
                 {392, 393, "00"},
                 {395, 400, "000003"}},
                "fund detail 2");
  // Matches TOTAL_LINHAS of the rows, which therefore has to agree with the number of lines in the
  // file.
  expect_fields(recs[3], {{1, 1, "9"}, {395, 400, "000004"}}, "fund trailer");
  // Both refusals name the fund, so the messages differ from those of the reference writer for the
  // same items.
  for (const auto& [item, message] : std::vector<std::pair<int, std::string>>{
           {0,
            "Layout \"CNAB240\" não disponível para o Banco do Brasil utilizando a Factoring FIDCS "
            "EXODUS."},
           {2,
            "Layout não disponível para o Banco do Brasil com a utilização da Factoring FIDCS "
            "EXODUS."}}) {
    WriterHarness h(number_columns());
    EXPECT_TRUE(write(fidcs_exodus(), {fund}, item, &h).empty());
    EXPECT_EQ(h.services.errors, std::vector<std::string>{message});
  }
}

}  // namespace
