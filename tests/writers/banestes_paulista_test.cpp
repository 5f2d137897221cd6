// Banestes (the sacador/avalista record after an instruction 24) and Banco
// Paulista (the boleto message record "2"). Expected positions are worked out
// by hand from the banks' record maps.
#include <gtest/gtest.h>

#include <stdexcept>

#include "writers/banestes.h"
#include "writers/correspondent_rows.h"
#include "writers/host_statements.h"
#include "writers/paulista.h"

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

// Fills positions 235-314 exactly: the name has 30 characters plus 10 blanks and the street 18
// plus 22, so each takes 40. Both banks' detail tests compare with it, and a change of either text
// must keep the two widths.
const std::string kPayerAddress =
    "JOSE DA CONCEICAO AVILA MOVEIS" + blanks(10) + "RUA CONCEICAO 1870" + blanks(22);

// The bank code has two digits on purpose: the header and the detail are expected to start their
// bank field with 021, so the title also checks the zero padding.
RowValues banestes_title() {
  return with(correspondent_title(), {{"NUMERO_TITULO", "3001-1"}, {"CODIGO_BANCO", "21"}});
}

TEST(Banestes, HeaderDetailSacadorRecordAndTrailer) {
  // Instruction 24 is what brings in the extra record: the same title without it gives three
  // records, which is the default count in DetailEdgeCases.
  const auto recs =
      write_for_bank(writers::banestes::layout(),
                     {with(banestes_title(), {{"CODIGO_INSTRUCAO_COBRANCA", "24"}})}, "21");
  ASSERT_EQ(recs.size(), 4u);
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  expect_fields(recs[0],
                {{1, 26, "01REMESSA01COBRANCA       "},
                 {27, 46, "00008001001" + blanks(9)},
                 {47, 76, "TARVO INDUSTRIA E COMERCIO DE "},
                 {77, 100, "021BANESTES       010725"},
                 {101, 400, blanks(294) + "000001"}},
                "header");
  // In 73-82 a flag 1 stands before nine digits with the fine as a rate: 000000200 is 2.00 %. The
  // guarantor's registration is at 93-107 of this record, while the sacador record leaves its last
  // fifteen positions there blank.
  expect_fields(recs[1],
                {{1, 17, "10412345678000195"},
                 {18, 37, "00008001001" + blanks(9)},
                 {38, 62, "0000003004000000000003001"},
                 {63, 72, "0030010001"},
                 {73, 82, "1000000200"},
                 {83, 92, blanks(6) + "0000"},
                 {93, 107, "012345678000195"},
                 {108, 120, "92400003001-1"},
                 {121, 139, "2007250000000180000"},
                 {140, 150,
                  "02100501"
                  "01A"},
                 {151, 161, "20062506000"},
                 {162, 173, "000000000059"},
                 {174, 218, zeros(32) + "0000000012000"},
                 {219, 234, "0255666777000181"},
                 {235, 314, kPayerAddress},
                 {315, 351, "VILA ADYANA 12245000SAO JOSE DOS CASP"},
                 {352, 394, blanks(40) + "000"},
                 {395, 400, "000002"}},
                "detail");
  // This record also starts with type 1 and repeats the company, account and title keys of the
  // detail up to 72. The fine at 73-82 is now 000003600, which is 2 % of the 1800.00 at 127-139,
  // so 36.00 and not the rate. From 140 on the guarantor's name and address replace the detail's
  // bank and payer fields.
  expect_fields(recs[2],
                {{1, 17, "10212345678000195"},
                 {18, 37, "00008001001" + blanks(9)},
                 {38, 62, "0000003004000000000003001"},
                 {63, 72, "0030010001"},
                 {73, 82, "1000003600"},
                 {83, 107, blanks(6) + "0000" + blanks(15)},
                 {108, 139, "92400003001-12007250000000180000"},
                 {140, 179, "FUNDO OMEGA DE RECEBIVEIS" + blanks(15)},
                 {180, 219, "AV. DAS NACOES UNIDAS 1000" + blanks(14)},
                 {220, 256, "JARDIM SAO L04578000SAO PAULO      SP"},
                 {257, 272, "0212345678000195"},
                 {273, 394, blanks(122)},
                 {395, 400, "000003"}},
                "sacador record");
  EXPECT_EQ(recs[3], "9" + blanks(393) + "000004");
}

// Only the middle title has instruction 24, so its extra record takes number 4 and pushes the
// third detail to 5 and the trailer to 6. Each expected string is the record type followed by the
// six-digit line number.
TEST(Banestes, SacadorRecordsAreNumberedWithTheDetails) {
  const RowValues entry = banestes_title();
  const auto recs =
      write_for_bank(writers::banestes::layout(),
                     {entry, with(entry, {{"CODIGO_INSTRUCAO_COBRANCA", "24"}}), entry}, "21");
  EXPECT_EQ(line_numbers(recs), (std::vector<std::string>{"0000001", "1000002", "1000003",
                                                          "1000004", "1000005", "9000006"}));
  // The types alone cannot tell a sacador record from a detail, since both are 1. The guarantor's
  // name at 140 proves that the fourth record belongs to the second title.
  EXPECT_EQ(WriterHarness::at(recs[3], 140, 150), "FUNDO OMEGA");
}

TEST(Banestes, DetailEdgeCases) {
  struct Case {
    const char* what;
    RowValues changes;
    std::size_t from, to;
    std::string expected;
    // Header, one detail and trailer. The default also holds for the case with instruction 24 and
    // IMPRIME_SACADOR_AVALISTA at 0, so it checks that the instruction alone adds no record.
    std::size_t records = 3;
  };
  // The two cases without a fine change only PORCENTAGEM_MULTA and still expect ten zeros, so this
  // column clears the flag as well as the digits. The 2,5 case has to set the formatted column
  // PORCENTAGEM_MULTA_CHAR too, to get 1 and 000000250.
  const Case cases[] = {
      {"guarantor without instruction 24", {}, 93, 107, "012345678000195"},
      {"instruction 24 without guarantor",
       {{"IMPRIME_SACADOR_AVALISTA", "0"}, {"CODIGO_INSTRUCAO_COBRANCA", "24"}},
       93,
       107,
       blanks(15)},
      {"fine of 2.5 %",
       {{"PORCENTAGEM_MULTA", "2,5"}, {"PORCENTAGEM_MULTA_CHAR", "0250"}},
       73,
       82,
       "1000000250"},
      {"no fine", {{"PORCENTAGEM_MULTA", "0"}}, 73, 82, zeros(10)},
      {"empty fine", {{"PORCENTAGEM_MULTA", std::nullopt}}, 73, 82, zeros(10)},
      {"lower-case acceptance", {{"ACEITE_COBRANCA", "s"}}, 150, 150, "A"},
      {"no acceptance", {{"ACEITE_COBRANCA", std::nullopt}}, 150, 150, "N"},
      {"the bank prints the boleto", {{"IMPRIME_BOLETO", "0"}}, 143, 147, "00000"},
      {"branch's registration", {{"TIPO_CNPJ_REMESSA", "e"}}, 2, 17, "0231895683000116"},
  };
  for (const Case& c : cases) {
    const auto recs =
        write_for_bank(writers::banestes::layout(), {changed(banestes_title(), c.changes)}, "21");
    ASSERT_EQ(recs.size(), c.records) << c.what;
    EXPECT_EQ(WriterHarness::at(recs[1], c.from, c.to), c.expected) << c.what;
  }
  // TIPO_CNPJ_REMESSA changes two records: the table checks the registration in the detail, and
  // this second write checks that the header's company name changes with it.
  const auto branch = write_for_bank(writers::banestes::layout(),
                                     {with(banestes_title(), {{"TIPO_CNPJ_REMESSA", "e"}})}, "21");
  EXPECT_EQ(WriterHarness::at(branch[0], 47, 76), "BANCO INDUSTRIAL DO BRASIL    ");
}

// Paulista ------------------------------------------------------------------------

// Account 123 and title 4567, without message unless the test gives one.
RowValues paulista_title() {
  // SEU_NUMERO has 25 digits but the detail gives it 21 positions: 38-58 expect 123 in eight
  // digits and then 4567 in thirteen, 00000123 and 0000000004567.
  return with(correspondent_title(), {{"NUMERO_TITULO", "3001-1"},
                                      {"SEU_NUMERO", "0000000123000000000004567"},
                                      {"SEQUENCIAL_TITULO_RECEBER", "4567"}});
}

// The fake services find a row by the statement, a bar and the parameter. The last part must
// therefore equal the title's SEQUENCIAL_TITULO_RECEBER, or the lookup finds no message.
const std::string kMessageKey = std::string(writers::kMensagemBoleto) + "|4567";

// Pads to the width of one message line. The text must not be longer than 69 characters, because
// the subtraction is made on an unsigned size.
std::string line69(const std::string& text) {
  return text + blanks(static_cast<int>(69 - text.size()));
}

TEST(Paulista, HeaderDetailMessageAndTrailer) {
  WriterHarness h(testing_support::cnab400_number_columns());
  // The accents are there to be folded: the record is expected to hold "Nao receber apos o
  // vencimento" in plain letters.
  h.services.rows[kMessageKey] = {{"MENSAGEM_COMPLETA", "Não receber após o vencimento"}};
  const auto recs = write_for_bank(writers::paulista::layout(), {paulista_title()}, "611", &h);
  ASSERT_EQ(recs.size(), 4u);
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  expect_fields(recs[0],
                {{27, 46, "00000008001001" + blanks(6)},
                 {47, 76, "TARVO INDUSTRIA E COMERCIO DE "},
                 {77, 100, "611Banco Paulista 010725"}},
                "header");
  expect_fields(recs[1],
                {{1, 37, "1" + blanks(16) + "00000008001001" + blanks(6)},
                 {38, 58, "000001230000000004567"},
                 {59, 70, zeros(12)},
                 {71, 88, "0050412345" + blanks(8)},
                 {89, 107, zeros(19)},
                 {108, 120, "90100003001-1"},
                 {121, 139, "2007250000000180000"},
                 {140, 150, zeros(7) + " 01A"},
                 {151, 160, "2006250600"},
                 {161, 173, "0000000000059"},
                 {174, 218, zeros(32) + "0000000012000"},
                 {219, 234, "0255666777000181"},
                 {235, 314, kPayerAddress},
                 {315, 351, blanks(12) + "12245000SAO JOSE DOS CASP"},
                 {352, 391, "FUNDO OMEGA DE RECEBIVEIS" + blanks(15)},
                 {392, 400, "  0000002"}},
                "detail");
  // Five message lines of 69 characters, each closed by a 3, take 5 x 70 = 350 positions, from 38
  // to 387. Unused lines are blank but keep their 3, so the closing marks stay at 107, 177, 247,
  // 317 and 387.
  expect_fields(recs[2],
                {{1, 37, "21" + blanks(15) + "00000008001001" + blanks(6)},
                 {38, 106, line69("Nao receber apos o vencimento")},
                 {107, 107, "3"},
                 {108, 177, blanks(69) + "3"},
                 {178, 247, blanks(69) + "3"},
                 {248, 317, blanks(69) + "3"},
                 {318, 387, blanks(69) + "3"},
                 {388, 400, blanks(7) + "000003"}},
                "message");
  EXPECT_EQ(recs[3], "9" + blanks(393) + "000004");
  EXPECT_EQ(h.services.looked_up.back(), kMessageKey);
}

TEST(Paulista, MessageLinesSplitAtLineEnds) {
  using Lines = std::array<std::string, 5>;
  struct Case {
    const char* what;
    std::string message;
    Lines lines;
  };
  const std::string long_line(80, 'x');
  // The fourth case fixes the order of the steps: "  um *" is trimmed to "um *" and then loses its
  // star, which leaves "um " with its blank. The piece after the last line end keeps its outer
  // blanks, as " tres " shows. Empty pieces are skipped and do not use up one of the five lines.
  const Case cases[] = {
      {"three texts, an empty line between the second and the third",
       "Primeira\r\nSegunda\r\n\r\nTerceira",
       {"Primeira", "Segunda", "Terceira", "", ""}},
      {"seven pieces: the first five", "1\n2\n3\n4\n5\n6\n7", {"1", "2", "3", "4", "5"}},
      {"no separator, longer than 69", long_line, {std::string(69, 'x'), "", "", "", ""}},
      {"blanks trimmed before the stars are removed",
       "  um *\r\n dois\r\n tres ",
       {"um ", "dois", " tres ", "", ""}},
      {"empty", "", {"", "", "", "", ""}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(writers::paulista::message_lines(c.message), c.lines) << c.what;
}

TEST(Paulista, MessageRecordsAreNumberedWithTheDetails) {
  WriterHarness h(testing_support::cnab400_number_columns());
  h.services.rows[kMessageKey] = {{"MENSAGEM_COMPLETA", ""}};
  // No row is stored for 4568, so its lookup finds nothing and the detail numbered 4 is followed
  // directly by the next detail.
  const RowValues second = with(paulista_title(), {{"SEQUENCIAL_TITULO_RECEBER", "4568"}});
  const RowValues no_key = with(paulista_title(), {{"SEQUENCIAL_TITULO_RECEBER", "0"}});
  const auto recs =
      write_for_bank(writers::paulista::layout(), {paulista_title(), second, no_key}, "611", &h);
  // A message row with an empty message still gives its record, with blank lines.
  EXPECT_EQ(line_numbers(recs), (std::vector<std::string>{"0000001", "1000002", "2000003",
                                                          "1000004", "1000005", "9000006"}));
  EXPECT_EQ(WriterHarness::at(recs[2], 38, 106), blanks(69));
  // The title without key is not looked up.
  EXPECT_EQ(h.services.looked_up.size(), 2u);
}

// Services whose message statement fails and that show warnings.
class FailingMessages : public testing_support::FakeServices {
 public:
  // Fails for the message statement alone; other statements go on to the base class, so that the
  // rest of the file can still be written.
  std::optional<writers::LookupRow> lookup(std::string_view statement,
                                           const writers::LookupParams& params) override {
    if (statement == writers::kMensagemBoleto) throw std::runtime_error("conexão perdida");
    return FakeServices::lookup(statement, params);
  }
  void show_warning(const std::string& message) override { warnings.push_back(message); }
  std::vector<std::string> warnings;
};

TEST(Paulista, FailedMessagesLeaveTheFileWithoutThemAndWarnOnce) {
  WriterHarness h(testing_support::cnab400_number_columns());
  FailingMessages services;
  // This object takes the place of the harness's own services, so the bank code has to be stored
  // in it again.
  services.rows["PARAMETROS_DA_CONSULTA|"] = {{"CODIGO_BANCO", "611"}};
  // Works on a copy of the job, with the failing services put in before the real writer is called.
  // The harness keeps its own job unchanged.
  const auto with_failing = [&services](const writers::Layout& l, const writers::Job& job) {
    writers::Job failing = job;
    failing.services = &services;
    writers::write_file(l, failing);
  };
  h.add(paulista_title());
  h.add(with(paulista_title(), {{"SEQUENCIAL_TITULO_RECEBER", "4568"}}));
  const auto recs = WriterHarness::records(h.write(writers::paulista::layout(), 1, with_failing));
  EXPECT_EQ(line_numbers(recs),
            (std::vector<std::string>{"0000001", "1000002", "1000003", "9000004"}));
  // Two titles fail but one warning is shown, and it names the first of them, 4567, with the text
  // of the exception. The failure must not reach the error list either, since the file is still
  // written.
  ASSERT_EQ(services.warnings.size(), 1u);
  EXPECT_NE(services.warnings[0].find("4567"), std::string::npos) << services.warnings[0];
  EXPECT_NE(services.warnings[0].find("conexão perdida"), std::string::npos)
      << services.warnings[0];
  EXPECT_TRUE(services.errors.empty());
}

TEST(Paulista, RefusesItemsOtherThanCnab400) {
  // The last argument below is layout item 2. The refusal must leave no records and exactly one
  // error message.
  WriterHarness h(testing_support::cnab400_number_columns());
  EXPECT_TRUE(
      write_for_bank(writers::paulista::layout(), {paulista_title()}, "611", &h, 2).empty());
  EXPECT_EQ(h.services.errors,
            std::vector<std::string>{"Layout não disponível para o Banco Paulista."});
}

}  // namespace
