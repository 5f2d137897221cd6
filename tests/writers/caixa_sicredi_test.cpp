// The Caixa (104) and Sicredi (748) CNAB 400 writers: header, detail, message,
// guarantor and discount records, trailer, their numbering, and what each
// version changes. Positions are stated from the record maps; where Caixa's
// SIGCB CNAB 400 manual or Sicredi's CNAB 400 manual (Aug 2019) agree, the
// manual's positions are named.
#include <gtest/gtest.h>

#include "writers/caixa.h"
#include "writers/cnab400_rows.h"
#include "writers/sicredi.h"

namespace {

using namespace testing_support;

// A registered title the company prints, with a protest of 5 days, a fine, a
// guarantor printed and an abatement of 120.00.
RowValues title() {
  // The values are chosen so that their origin can be told in the record: 30 return days against 5
  // protest days, and a guarantor inscription different from the company's.
  // IMPRIME_SACADOR_AVALISTA and the discount are 0, so the optional Sicredi records stay out
  // until a test turns them on.
  return with(cnab400_title(), {{"CHAVE", "00000003001"},
                                {"CODIGO_EMPRESA_BANCO", "123456"},
                                {"COBRANCA_REGISTRADA", "1"},
                                {"PROTESTAR", "1"},
                                {"DIAS_DEVOLUCAO", "30"},
                                {"DATA_MULTA", "210725"},
                                {"DATA_MORA", "210725"},
                                {"CODIGO_CLIENTE", "1001"},
                                {"DATA_INSTRUCAO", "30062025"},
                                {"CODIGO_CEDENTE_FORMATADO", "12345"},
                                {"CODIGO_CEDENTE", "12345"},
                                {"INSCRICAO_EMPRESA_SACADOR", "33444555000181"},
                                {"LOGRADOURO_SACADOR", "Av. Paulista 1000"},
                                {"CIDADE_SACADOR", "São Paulo"},
                                {"CEP_SACADOR", "01310100"},
                                {"ESTADO_SACADOR", "sp"},
                                {"ESPECIE_BOLETO", "01"},
                                {"VALOR_DESCONTO", "0"},
                                {"IMPRIME_SACADOR_AVALISTA", "0"}});
}

// Clears the number together with the print flag, since a company-printed title carries its own
// number while one printed by the bank is sent without it. The row is taken by value so the result
// of another `with` can be moved in.
RowValues bank_prints(RowValues r) {
  return with(std::move(r), {{"IMPRIME_BOLETO", "0"}, {"NOSSO_NUMERO", "0"}});
}

// The template of bank 738 for the harness.
void caixa_template(WriterHarness& h, const std::string& text) {
  // The part after the bar selects the entry, here the bank number 738 and, for the note, the
  // digits of the title's CHAVE without leading zeros.
  h.services.rows["MODELO_MENSAGEM_BANCO|738"] = {{"OBSERVACAO_BOLETO", text}};
  // Supplies the 3001 that takes the place of the "<numero nota>" mark in a template; a template
  // without the mark is unaffected.
  h.services.rows["NOTA_DO_TITULO|3001"] = {{"NOTA_SAIDA", "3001"}};
}

// The field lists for header, detail and trailer leave no position out. The fine at 358-367 can be
// checked by hand: 2 percent of 1800.00 is 36.00, written as 0000003600 with two implied decimals.
// The guarantor's name is cut to the 22 positions 368-389 and appears although
// IMPRIME_SACADOR_AVALISTA is 0.
TEST(CaixaWriters, HeaderDetailAndTrailerOfACompanyPrintedTitle) {
  const auto recs = write_records(writers::caixa::caixa(), {title()});
  ASSERT_EQ(recs.size(), 3u);  // no message record: the company prints
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  // Caixa SIGCB header: 01-26 opening, 27-30 agency, 31-37 beneficiary, 38-46
  // blanks, 47-76 name, 77-79 "104", 95-100 date, 390-394 file number, 395-400.
  expect_fields(recs[0],
                {{1, 26, "01REMESSA01COBRANCA       "},
                 {27, 30, "0504"},
                 {31, 37, "123456 "},
                 {38, 46, blanks(9)},
                 {47, 76, "TARVO INDUSTRIA E COMERCIO DE "},
                 {77, 94, "104C ECON FEDERAL "},
                 {95, 100, "010725"},
                 {101, 389, blanks(289)},
                 {390, 394, "00051"},
                 {395, 400, "000001"}},
                "header");
  // Caixa SIGCB detail: 109-110 movement, 111-120 document, 121-126 due date,
  // 127-139 value, 140-142 "104", 143-147 zeros, 148-149 kind, 150 acceptance,
  // 151-156 issue date, 157-158 instruction 1, 161-173 interest.
  expect_fields(recs[1],
                {{1, 1, "1"},
                 {2, 3, "02"},
                 {4, 17, "12345678000195"},
                 {18, 27, "0504123456"},
                 {28, 31, "2000"},
                 {32, 56, "0000003004000000000003001"},
                 {57, 58, "14"},
                 {59, 73, "000000030010001"},
                 {74, 106, blanks(33)},
                 {107, 108, "01"},
                 {109, 110, "01"},
                 {111, 120, "0000000300"},
                 {121, 126, "200725"},
                 {127, 139, "0000000180000"},
                 {140, 147, "10400000"},
                 {148, 149, "01"},
                 {150, 150, "S"},
                 {151, 156, "200625"},
                 {157, 160, "0100"},
                 {161, 173, "0000000000059"},
                 {174, 179, "000000"},
                 {180, 192, "0000000000000"},
                 {193, 205, zeros(13)},
                 {206, 218, "0000000012000"},
                 {219, 220, "02"},
                 {221, 234, "55666777000181"},
                 {235, 274, "JOSE DA CONCEICAO AVILA MOVEIS          "},
                 {275, 314, "RUA CONCEICAO 1870                      "},
                 {315, 326, "VILA ADYANA "},
                 {327, 334, "12245000"},
                 {335, 349, "SAO JOSE DOS CA"},
                 {350, 351, "SP"},
                 {352, 357, "210725"},
                 {358, 367, "0000003600"},
                 {368, 389, "FUNDO OMEGA DE RECEBIV"},
                 {390, 391, "00"},
                 {392, 393, "05"},
                 {394, 394, "9"},
                 {395, 400, "000002"}},
                "detail");
  expect_fields(recs[2], {{1, 1, "9"}, {2, 394, blanks(393)}, {395, 400, "000003"}}, "trailer");
}

// Two titles printed by the bank, one registered and one not, so the numbering has to count a
// message after each detail. The template is longer than the record can take, which tests the cut
// as well.
TEST(CaixaWriters, TheBankPrintsWithACountedMessageRecord) {
  WriterHarness h(cnab400_number_columns());
  caixa_template(h, "NF <numero nota>:\r\n" + std::string(40, 'a') + std::string(40, 'b') +
                        std::string(200, 'c'));
  const auto recs = write_records(
      writers::caixa::caixa(),
      {bank_prints(title()),
       bank_prints(with(title(), {{"COBRANCA_REGISTRADA", "0"}, {"PROTESTAR", "2"}}))},
      1, &h);
  ASSERT_EQ(recs.size(), 6u);  // header, detail, message, detail, message, trailer
  // Against the company-printed title, 28-29 change from 20 to 11 and 57-58 from 14 to 11, and the
  // number at 59-73 becomes zeros.
  expect_fields(recs[1], {{28, 29, "11"}, {57, 58, "11"}, {59, 73, zeros(15)}}, "bank detail");
  // The second title changes COBRANCA_REGISTRADA and PROTESTAR together. The first digit at 57
  // becomes 2, the acceptance is blank, and instruction 02 comes with the 30 of DIAS_DEVOLUCAO
  // instead of 01 with the 5 protest days.
  expect_fields(
      recs[3],
      {{57, 58, "21"}, {107, 108, "02"}, {150, 150, " "}, {157, 158, "02"}, {392, 393, "30"}},
      "unregistered detail");
  // Message record: Caixa SIGCB type 2, 143-382 six message lines of 40.
  const std::string message = "NF 3001:  " + std::string(40, 'a') + std::string(40, 'b') +
                              std::string(200, 'c');  // CR and LF are one blank each
  // The filled-in text has 10 + 40 + 40 + 200 = 290 characters and the field takes 240, so 50 of
  // the c's are lost. The text runs on across the 40-character lines: the first holds "NF 3001:",
  // two blanks and 30 a's, and the rest of the a's open the second.
  expect_fields(recs[2],
                {{1, 1, "2"},
                 {2, 27, "02123456780001950504123456"},
                 {28, 56, blanks(29)},
                 {57, 58, "11"},
                 {59, 73, zeros(15)},
                 {74, 106, blanks(33)},
                 {107, 110, "0101"},
                 {111, 139, blanks(29)},
                 {140, 142, "104"},
                 {143, 382, message.substr(0, 240)},
                 {383, 394, blanks(12)},
                 {395, 400, "000003"}},
                "message");
  expect_fields(recs[4], {{57, 58, "21"}, {107, 108, "02"}, {395, 400, "000005"}}, "message 2");
  expect_fields(recs[5], {{395, 400, "000006"}}, "trailer");
}

// One table for both later versions. Positions 74-84 tell them apart: version 2 puts a date at
// 78-83, version 3 a digit at 77. That digit is 3 for METODO_C and 1 otherwise; the comparison is
// case-sensitive, as metodo_c gives 1.
TEST(CaixaWriters, VersionsChangeTheirFieldsOnly) {
  const struct {
    const writers::Layout& layout;
    std::string calculo_mora;
    std::vector<At> header, detail;
  } cases[] = {
      {writers::caixa::caixa_v2(),
       "",
       {{31, 37, "0123456"}, {101, 103, "007"}, {104, 389, blanks(286)}},
       {{18, 27, "0000123456"}, {74, 84, "    2107250"}, {157, 158, "01"}}},
      {writers::caixa::caixa_v3(),
       "METODO_C",
       {{31, 37, "1234560"}, {101, 389, blanks(289)}},
       {{18, 27, "0504123456"}, {74, 84, "   3      0"}, {157, 158, "06"}}},
      {writers::caixa::caixa_v3(), "metodo_c", {}, {{77, 77, "1"}}},
      {writers::caixa::caixa_v3(), "", {}, {{77, 77, "1"}}},
  };
  for (const auto& c : cases) {
    WriterHarness h(cnab400_number_columns());
    // An empty string in the table means that the setting has no row at all, so the last case
    // covers a missing setting and not an empty value.
    if (!c.calculo_mora.empty())
      h.services.rows["CONFIGURACAO|calculo_mora"] = {{"VALOR", c.calculo_mora}};
    caixa_template(h, "x");
    // The first title is company-printed and gives a detail alone, the second gives detail and
    // message. That makes five records, with the message at index 3. INSTRUCAO_1 is set to 6 to
    // separate the versions: version 2 still writes 01 at 157-158, version 3 writes 06.
    const auto recs = write_records(
        c.layout, {with(title(), {{"INSTRUCAO_1", "6"}}), bank_prints(title())}, 1, &h);
    ASSERT_EQ(recs.size(), 5u);
    // The last two cases have an empty header list, so this checks nothing for them; they are
    // there for position 77.
    expect_fields(recs[0], c.header, "header " + c.calculo_mora);
    expect_fields(recs[1], c.detail, "detail " + c.calculo_mora);
    // The message record keeps the agency and the six-digit code in every version.
    expect_fields(recs[3], {{1, 1, "2"}, {18, 27, "0504123456"}}, "message");
  }
}

// A fine of zero also clears its date, even though DATA_MULTA is still filled in the row. The
// refused items then return no records and leave one message each.
TEST(CaixaWriters, NoFineAndRefusedItems) {
  auto recs = write_records(writers::caixa::caixa(),
                            {with(title(), {{"VALOR_MULTA_FORMATADO", "0000000000"}})});
  expect_fields(recs[1], {{352, 357, "000000"}, {358, 367, "0000000000"}}, "no fine");
  for (const auto& [item, message] : std::vector<std::pair<int, std::string>>{
           {0, "Layout \"CNAB240\" não disponível para o Banco Caixa."},
           {2, "Layout não disponível para o Banco Caixa."}}) {
    WriterHarness h(cnab400_number_columns());
    recs = write_records(writers::caixa::caixa(), {title()}, item, &h);
    EXPECT_TRUE(recs.empty());
    EXPECT_EQ(h.services.errors, std::vector<std::string>{message});
  }
}

// ---- Sicredi ----------------------------------------------------------------

// The title with Sicredi's one-letter kind.
RowValues sicredi_title() {
  return with(title(), {{"ESPECIE_BOLETO", "A"}});
}

TEST(SicrediWriters, ACompanyPrintedTitle) {
  const auto recs = write_records(writers::sicredi::sicredi(), {sicredi_title()});
  ASSERT_EQ(recs.size(), 3u);
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  // Sicredi CNAB 400 header: 27-31 beneficiary code, 32-45 CPF/CNPJ, 77-79
  // "748", 80-94 "SICREDI", 95-102 date AAAAMMDD, 111-117 file number, 391-394
  // version "2.00", 395-400 sequence.
  expect_fields(recs[0],
                {{1, 26, "01REMESSA01COBRANCA       "},
                 {27, 31, "12345"},
                 {32, 45, "12345678000195"},
                 {46, 76, blanks(31)},
                 {77, 94, "748SICREDI        "},
                 {95, 102, "00010725"},
                 {103, 110, blanks(8)},
                 {111, 117, "0000051"},
                 {118, 390, blanks(273)},
                 {391, 394, "2.00"},
                 {395, 400, "000001"}},
                "header");
  // Sicredi detail: 2 collection kind "A", 3 "A", 4 "A", 17-19 "AAA", 48-56
  // nosso número, 93-96 fine, 109-110 movement, 111-120 seu número, 121-126
  // due date, 127-139 value, 149 kind, 150 acceptance, 151-156 issue, 157-158
  // instruction, 159-160 days, 161-173 interest, 219 payer type, 221-234 CPF/CNPJ.
  expect_fields(recs[1],
                {{1, 4, "1AAA"},
                 {5, 16, blanks(12)},
                 {17, 19, "AAA"},
                 {20, 47, blanks(28)},
                 {48, 56, "030010001"},
                 {57, 62, blanks(6)},
                 {63, 70, "30062025"},
                 {71, 74, " N B"},
                 {75, 92, "0000    0000000000"},
                 {93, 96, "0200"},
                 {97, 108, blanks(12)},
                 {109, 110, "01"},
                 {111, 120, "0000003001"},
                 {121, 139, "2007250000000180000"},
                 {140, 148, blanks(9)},
                 {149, 149, "A"},
                 {150, 150, "S"},
                 {151, 156, "200625"},
                 {157, 160, "0605"},
                 {161, 173, "0000000000059"},
                 {219, 220, "20"},
                 {221, 234, "55666777000181"},
                 {235, 274, "JOSE DA CONCEICAO AVILA MOVEIS          "},
                 {315, 326, "00000000000 "},
                 {327, 334, "12245000"},
                 {335, 339, "01001"},
                 {340, 353, zeros(14)},
                 {354, 394, blanks(41)},
                 {395, 400, "000002"}},
                "detail");
  // Type 9, then 1, the bank number 748 and the same beneficiary code 12345 that the header has at
  // 27-31.
  expect_fields(recs[2], {{1, 10, "9174812345"}, {11, 394, blanks(384)}, {395, 400, "000003"}},
                "trailer");
  // Version 1 writes a message record after every detail: four lines of blanks.
  const auto v1 = write_records(writers::sicredi::sicredi_v1(), {sicredi_title()});
  ASSERT_EQ(v1.size(), 4u);
  // No template was loaded for this title, so the four lines of 80 come out as 320 blanks, while
  // the number at 13-21 is still filled in.
  expect_fields(v1[2],
                {{1, 1, "2"},
                 {2, 12, blanks(11)},
                 {13, 21, "030010001"},
                 {22, 341, blanks(320)},
                 {342, 351, "0000000300"},
                 {352, 394, blanks(43)},
                 {395, 400, "000003"}},
                "v1 message");
  expect_fields(v1[3], {{395, 400, "000004"}}, "v1 trailer");
}

// Turning on the guarantor and giving a discount adds records 6 and 7, in that order, after the
// detail. Both repeat the title's nine-digit number so they can be matched with it.
TEST(SicrediWriters, OptionalRecordsInOrderAndNumbered) {
  const RowValues with_both = with(sicredi_title(), {{"IMPRIME_SACADOR_AVALISTA", "1"},
                                                     {"VALOR_DESCONTO", "0000000000500"},
                                                     {"DATA_DESCONTO", "150725"}});
  auto recs = write_records(writers::sicredi::sicredi(), {with_both});
  ASSERT_EQ(recs.size(), 5u);
  // Without the flag these positions held 14 zeros and 41 blanks. The inscription is the
  // company's, the same one the header has at 32-45.
  expect_fields(recs[1],
                {{340, 353, "12345678000195"},
                 {354, 394, "FUNDO OMEGA DE RECEBIVEIS" + blanks(16)},
                 {395, 400, "000002"}},
                "detail with guarantor");
  expect_fields(recs[2],
                {{1, 10, "6030010001"},
                 {11, 16, blanks(6)},
                 {17, 26, "0000003001"},
                 {27, 31, "01001"},
                 {32, 45, "12345678000195"},
                 {46, 86, "FUNDO OMEGA DE RECEBIVEIS" + blanks(16)},
                 {87, 131, "AV. PAULISTA 1000" + blanks(28)},
                 {132, 151, "SAO PAULO" + blanks(11)},
                 {152, 161, "01310100SP"},
                 {162, 394, blanks(233)},
                 {395, 400, "000003"}},
                "guarantor");
  // The date 150725 and the 13-digit amount stand together at 41-59, 6 + 13 = 19 characters. The
  // inscription starts at 27 here, as this record has no client code before it.
  expect_fields(recs[3],
                {{1, 10, "7030010001"},
                 {17, 26, "0000003001"},
                 {27, 40, "12345678000195"},
                 {41, 59, "1507250000000000500"},
                 {60, 97, zeros(38)},
                 {98, 394, blanks(297)},
                 {395, 400, "000004"}},
                "discount");
  expect_fields(recs[4], {{395, 400, "000005"}}, "trailer");
  // Version 1: the guarantor's own inscription, the client code's last five.
  recs = write_records(writers::sicredi::sicredi_v1(),
                       {with(with_both, {{"CODIGO_CLIENTE", "1234567"}})});
  // Header and trailer complete the six. The message of version 1 comes before the guarantor, so
  // the optional records sit one index further on than in the reference version.
  ASSERT_EQ(recs.size(), 6u);  // detail, message, guarantor, discount
  // 1234567 is cut on the left to 34567, and 33444555000181 from INSCRICAO_EMPRESA_SACADOR follows
  // directly. The guarantor record repeats the same 19 characters at 27-45.
  expect_fields(recs[1], {{335, 353, "3456733444555000181"}}, "v1 detail");
  expect_fields(recs[3], {{27, 45, "3456733444555000181"}}, "v1 guarantor");
  expect_fields(recs[4], {{27, 40, "33444555000181"}}, "v1 discount");
}

TEST(SicrediWriters, BankPrintedAndUnregisteredTitles) {
  WriterHarness h(cnab400_number_columns());
  // 500 characters are more than the 320 of the message field, so the test sees where the text is
  // cut.
  caixa_template(h, std::string(500, 'm'));
  const auto recs =
      write_records(writers::sicredi::sicredi(),
                    {bank_prints(with(sicredi_title(), {{"COBRANCA_REGISTRADA", "0"}}))}, 1, &h);
  // The bank prints, so the reference version writes a message as well: header, detail, message
  // and trailer.
  ASSERT_EQ(recs.size(), 4u);
  // Bank-printed: 48-56 and 57-62 blank, the instruction date, "N", "A" at 74;
  // unregistered: "C " at 2-3, no acceptance, "0000" at 157-160.
  expect_fields(recs[1],
                {{2, 3, "C "},
                 {48, 62, blanks(15)},
                 {63, 74, "30062025 N A"},
                 {150, 150, " "},
                 {157, 160, "0000"},
                 {335, 359, "SAO JOSE DOS CAMPOS      "},
                 {360, 361, "SP"},
                 {362, 366, "01001"},
                 {367, 394, blanks(28)}},
                "bank-printed detail");
  // The message record: nine zeros of nosso número "0", the first 320 characters.
  expect_fields(recs[2], {{13, 21, zeros(9)}, {22, 341, std::string(320, 'm')}}, "message");
  // A nine-character title number beginning with a letter.
  const RowValues lettered = with(sicredi_title(), {{"NUMERO_TITULO", "A12345678"}});
  // The reference version drops the leading letter and fills the eight digits with two zeros.
  // Version 1 below keeps the letter and needs a single zero to reach ten.
  EXPECT_EQ(WriterHarness::at(write_records(writers::sicredi::sicredi(), {lettered})[1], 111, 120),
            "0012345678");
  EXPECT_EQ(
      WriterHarness::at(write_records(writers::sicredi::sicredi_v1(), {lettered})[1], 111, 120),
      "0A12345678");
  // Item 2 is refused with a message and no records, as the Caixa writer does.
  WriterHarness refused(cnab400_number_columns());
  EXPECT_TRUE(write_records(writers::sicredi::sicredi(), {sicredi_title()}, 2, &refused).empty());
  EXPECT_EQ(refused.services.errors,
            std::vector<std::string>{"Layout não disponível para o Banco Sicredi."});
}

}  // namespace
