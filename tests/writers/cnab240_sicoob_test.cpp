// The generic CNAB 240 writer and the Sicoob writer (CNAB 240 on item 0, its
// own CNAB 400 on item 1): records, the sequence in the batch, the batch's and
// the file's record counts, each bank's own fields, the guarantor standing for
// the company. Positions are stated from the record maps; where FEBRABAN's CNAB
// 240 v10.6, Itaú's CNAB 240 or Sicoob's manual agree, they are named.
#include <gtest/gtest.h>

#include "writers/cnab240.h"
#include "writers/cnab400_rows.h"
#include "writers/sicoob.h"

namespace {

using namespace testing_support;

// Builds one title as a column-to-text map: the shared CNAB 400 title with the CNAB 240 columns
// put over it. Amounts arrive as digits with two implied decimals, so "00000000000180000" is
// 1800,00, and the _240 dates are ddmmyyyy. Tests change single columns through with(), so a value
// changed here moves the expectations of several tests at once.
RowValues title(const std::string& bank) {
  return with(cnab400_title(), {{"CODIGO_BANCO_REMESSA", bank},
                                {"NOME_BANCO_REMESSA", "Banco Arbi"},
                                {"DATA_HORA_REMESSA_240", "01072025090000"},
                                {"VERSAO_LEIAUTE_ARQUIVO", "087"},
                                {"DENSIDADE_GRAVACAO", "01600"},
                                {"VERSAO_LEIAUTE_LOTE", "045"},
                                {"DATA_REMESSA_240", "01072025"},
                                {"DATA_VENCIMENTO_240", "20072025"},
                                {"DATA_EMISSAO_240", "20062025"},
                                {"DATA_DESCONTO_240", "00000000"},
                                {"PORCENTAGEM_MORA_DIARIA", "0,033"},
                                {"PORCENTAGEM_MORA_MES", "000000000000099"},
                                {"VALOR_MORA_DIARIA_133", "000000000000059"},
                                {"TIPO_INSCRICAO_SAC_AVAL_240", "02"},
                                {"BANCO_CORRESPONDENTE", ""},
                                {"NOSSO_NUMERO_BCOCORRESPONDENTE", ""},
                                {"PORCENTAGEM_MULTA_2C", "000000000000200"},
                                {"QTDE_COBRANCA_SIMPLES", "000003"},
                                {"VALOR_COBRANCA_SIMPLES", "00000000000180000"},
                                {"QTDE_COBRANCA_VINCULADA", "000000"},
                                {"VALOR_COBRANCA_VINCULADA", zeros(17)},
                                {"QTDE_COBRANCA_CAUCIONADA", "000000"},
                                {"VALOR_COBRANCA_CAUCIONADA", zeros(17)},
                                {"QTDE_COBRANCA_DESCONTADA", "000000"},
                                {"VALOR_COBRANCA_DESCONTADA", zeros(17)},
                                {"TIPO_CNPJ_REMESSA", "N"},
                                {"TIPO_INSCRICAO_SACADOR3", "02"},
                                {"INSCRICAO_EMPRESA_SACADOR", "33444555000181"},
                                {"CARTEIRA_IMPRESSAO", "1"},
                                {"VARIACAO_CARTEIRA", "19"},
                                {"CODIGO_CEDENTE", "3069"},
                                {"DIGITO_CEDENTE", "0"},
                                {"PORCENTAGEM_MULTA", "2"},
                                {"IMPRIME_SACADOR_AVALISTA", "0"}});
}

// Runs the generic entry point, writers::write_file, and returns the records it produced. Pass a
// harness only when the test has to look at it afterwards, as the tests for refused items do to
// read the errors; otherwise a local one serves and is dropped on return.
std::vector<std::string> write(const writers::Layout& l, const std::vector<RowValues>& rows,
                               int item = 0, WriterHarness* h = nullptr) {
  WriterHarness local(cnab400_number_columns());
  // The bank 133 title is passed even when rows is empty. It is not where the bank code comes
  // from: the empty remittance below expects "000" in its records.
  return write_records(l, rows, item, h ? h : &local, writers::write_file, title("133"));
}

// Left-pads a number with zeros, so digits(8, 6) gives "000008". The number must not be negative
// or have more digits than width, because width - s.size() is unsigned and would wrap around
// instead of going below zero.
std::string digits(long long n, std::size_t width) {
  std::string s = std::to_string(n);
  return std::string(width - s.size(), '0') + s;
}

// Every record 240 long; segments numbered 1, 2, 3 ... in the batch; the
// batch's and the file's counts in the trailers (FEBRABAN 240: batch trailer
// 18-23, file trailer 24-29).
void expect_frame(const std::vector<std::string>& recs, std::size_t rows, const std::string& bank) {
  // Three segments for each title plus four frame records: file header, batch header, batch
  // trailer and file trailer. Two titles give 10. This is an ASSERT because the indexing below
  // relies on the count.
  ASSERT_EQ(recs.size(), 3 * rows + 4);
  for (std::size_t i = 0; i < recs.size(); ++i) {
    EXPECT_EQ(recs[i].size(), 240u) << i << ": " << recs[i];
    EXPECT_EQ(recs[i].substr(0, 3), bank) << i;
  }
  // at() counts positions from 1 and includes both ends, as the record maps do, so 4-8 is five
  // characters: batch number 0000 and record type 0.
  EXPECT_EQ(WriterHarness::at(recs[0], 4, 8), "00000");
  EXPECT_EQ(WriterHarness::at(recs[1], 4, 11), "00011R01");
  // The number in 9-13 runs on across titles instead of starting again at each one: the second
  // title's P, Q and R are 00004, 00005 and 00006.
  for (std::size_t s = 0; s < 3 * rows; ++s) {
    const std::string& r = recs[2 + s];
    EXPECT_EQ(WriterHarness::at(r, 4, 13), "00013" + digits(static_cast<long long>(s + 1), 5));
    // Plain indexing starts at 0, so r[13] is position 14, the segment letter. The remainder by 3
    // fixes the order P, Q, R within each title.
    EXPECT_EQ(r[13], "PQR"[s % 3]) << s;
  }
  const std::string& batch = recs[recs.size() - 2];
  // The batch counts its own header and trailer besides the segments, but not the file's two
  // records: two titles give 6 + 2 = "000008".
  EXPECT_EQ(WriterHarness::at(batch, 4, 23), "00015" + blanks(9) + digits(3 * rows + 2, 6));
  // The file trailer has one batch, "000001", and counts every record, itself included: two titles
  // give "000010".
  EXPECT_EQ(WriterHarness::at(recs.back(), 4, 35),
            "99999" + blanks(9) + "000001" + digits(3 * rows + 4, 6) + "000000");
}

// Two equal titles, so that only the running numbers can differ between them. The fields are
// compared on the first title's segments; expect_frame checks the letters and numbers of the
// second.
TEST(Cnab240Writer, TwoRowsOfBank133) {
  const auto recs = write(writers::cnab240::generic(), {title("133"), title("133")});
  expect_frame(recs, 2, "133");
  // FEBRABAN 240 file header: 18 inscription type, 19-32 number, 33-52
  // agreement, 53-72 account, 73-102 company, 103-132 bank, 143 remittance
  // code, 144-157 date and time, 158-163 file number, 164-166 version, 167-171
  // density.
  expect_fields(recs[0],
                {{9, 18, blanks(9) + "2"},
                 {19, 32, "12345678000195"},
                 {33, 52, "050412345" + blanks(11)},
                 {53, 72, "00504700000001234560"},
                 {73, 102, "TARVO INDUSTRIA E COMERCIO DE "},
                 {103, 132, "BANCO ARBI" + blanks(20)},
                 {133, 143, blanks(10) + "1"},
                 {144, 171, "0107202509000000005108701600"},
                 {172, 240, blanks(69)}},
                "file header");
  // Two fields differ in shape from the file header. The inscription number has 15 positions here
  // and 14 there, hence the extra leading zero, and the account's last position is blank here and
  // "0" there. 184-207 holds the remittance number in eight digits, the remittance date and eight
  // zeros.
  expect_fields(recs[1],
                {{12, 18, "  045 2"},
                 {19, 33, "012345678000195"},
                 {34, 53, "050412345" + blanks(11)},
                 {54, 73, "0050470000000123456 "},
                 {104, 183, blanks(80)},
                 {184, 207, "000000510107202500000000"},
                 {208, 240, blanks(33)}},
                "batch header");
  // FEBRABAN 240 segment P: 16-17 movement, 18-37 account, 38-57 nosso número,
  // 58 wallet, 63-77 document, 78-85 due date, 86-100 value, 107-108 kind, 109
  // acceptance, 110-117 issue, 118 interest code, 119-126 its date, 127-141
  // interest, 142 discount code, 196-220 company's use, 221-223 protest, 228-229
  // currency.
  expect_fields(recs[2],
                {{14, 17, "P 01"},
                 {18, 37, "0050470000000123456 "},
                 {38, 57, "00000000000030010001"},
                 {58, 62, "10 22"},
                 {63, 77, "00000003001-1  "},
                 {78, 100, "20072025000000000180000"},
                 {101, 109, "00000 02A"},
                 {110, 118, "200620251"},
                 {119, 141, "20072025000000000000059"},
                 {142, 150, "000000000"},
                 {151, 195, zeros(30) + "000000000012000"},
                 {196, 220, "0000003004000000000003001"},
                 {221, 229, "1050   09"},
                 {230, 240, zeros(11)}},
                "segment P");
  // The city is cut to 15 characters and the state follows with no gap, which is why "SAO JOSE DOS
  // CA" and "SP" read as one word. From 154 on comes the guarantor's area, here with type 0, a
  // zero number and a blank name.
  expect_fields(recs[3],
                {{14, 33, "Q 012055666777000181"},
                 {34, 73, "JOSE DA CONCEICAO AVILA MOVEIS" + blanks(10)},
                 {114, 136, "VILA ADYANA    12245000"},
                 {137, 153, "SAO JOSE DOS CASP"},
                 {154, 209, "0" + zeros(15) + blanks(40)},
                 {210, 240, zeros(23) + blanks(8)}},
                "segment Q");
  // 66 is the fine's code, 67-74 its date, here the due date itself, and 75-89 the rate with two
  // implied decimals: 200 stands for 2,00 %.
  expect_fields(recs[4],
                {{14, 17, "R 01"},
                 {18, 65, zeros(48)},
                 {66, 89, "220072025000000000000200"},
                 {90, 199, blanks(110)},
                 {200, 240, zeros(16) + " " + zeros(12) + "  0" + blanks(9)}},
                "segment R");
  // Bank 133 gets zeros in the totals although the title carries three simple titles worth
  // 1800,00. The cases for 756 and 341 below expect those same columns to be written, and 001
  // expects blanks.
  expect_fields(recs[8], {{24, 115, zeros(92)}, {116, 240, blanks(125)}}, "batch trailer");
}

// The rate is tried both as an absent value and as an empty text. Either must still fill its 15
// positions with zeros; if it added nothing, everything after position 74 would move left and the
// record would come out short of 240.
TEST(Cnab240Writer, ATitleWithoutFineKeepsSegmentRAt240) {
  for (const std::optional<std::string>& rate :
       {std::optional<std::string>(), std::optional<std::string>("")}) {
    const auto recs =
        write(writers::cnab240::generic(),
              {with(title("133"), {{"PORCENTAGEM_MULTA", "0"}, {"PORCENTAGEM_MULTA_2C", rate}})});
    ASSERT_EQ(recs.size(), 7u);
    for (const auto& r : recs) EXPECT_EQ(r.size(), 240u) << r;
    // Segment R 75-89: the fine's rate, zeros without one.
    EXPECT_EQ(WriterHarness::at(recs[4], 14, 14), "R");
    EXPECT_EQ(WriterHarness::at(recs[4], 75, 89), zeros(15));
  }
}

// With no title there is no row to give a bank code, so every record starts with "000". The counts
// still hold: two records in the batch and four in the file.
TEST(Cnab240Writer, AnEmptyRemittanceHasItsFourRecords) {
  const auto recs = write(writers::cnab240::generic(), {});
  expect_frame(recs, 0, "000");
}

// One title per case, changed only in the columns that drive the bank's choice. Item 1 of the
// generic layout keeps the same records but puts the company's code, filled with zeros to 20
// digits, where item 0 has agency and account.
TEST(Cnab240Writer, EachBanksOwnFields) {
  // An empty list means that record is not compared in that case, not that it should be blank. For
  // bank 756 the nosso número field is built from parts: ten digits, "01", then "03" for
  // TIPO_COBRANCA 1 or "01" for 2, then "4" and five blanks. For bank 21 the same column picks
  // "CARNES " with wallet "31", or "REMESSA" with "11".
  const struct {
    std::string what;
    RowValues row;
    int item;
    std::vector<At> header, batch, p, q, batch_trailer;
  } cases[] = {
      {"133 item 1",
       title("133"),
       1,
       {{53, 72, "00000000000050412345"}},
       {{54, 73, "00000000000050412345"}},
       {{18, 37, "00000000000050412345"}},
       {},
       {}},
      {"756 one-way",
       with(title("756"), {{"TIPO_COBRANCA", "1"}, {"DIAS_PROTESTO", "5"}}),
       0,
       {{33, 52, blanks(20)}},
       {},
       {{38, 57,
         "0030010001"
         "01"
         "03"
         "4" +
             blanks(5)},
        {118, 118, "2"},
        {127, 141, "000000000000099"},
        {221, 223, "205"},
        {230, 240, zeros(10) + " "}},
       {{154, 209, blanks(56)}, {210, 240, zeros(23) + blanks(8)}},
       {{24, 115,
         "000003"
         "00000000000180000" +
             zeros(69)}}},
      {"756 other kinds",
       with(title("756"), {{"TIPO_COBRANCA", "2"}, {"DIAS_PROTESTO", "0"}}),
       0,
       {},
       {},
       {{50, 51, "01"}, {221, 223, "300"}},
       {},
       {}},
      {"21 carnês",
       with(title("21"), {{"TIPO_COBRANCA", "1"}}),
       0,
       {{33, 52, blanks(20)}, {53, 72, "00000 0000000123450 "}, {172, 178, "CARNES "}},
       {},
       {{38, 57, "0030010001" + blanks(10)},
        {58, 59, "31"},
        {106, 106, "0"},
        {118, 141, "120072025000000000000059"}},
       {{210, 240, "000      0000" + blanks(18)}},
       {}},
      {"21 remittance",
       with(title("21"), {{"TIPO_COBRANCA", "2"}}),
       0,
       {{172, 240, "REMESSA" + blanks(62)}},
       {},
       {{58, 59, "11"}},
       {},
       {}},
      {"001",
       with(title("001"), {{"IMPRIME_BOLETO", "0"}}),
       0,
       {},
       {},
       {{38, 57, "30010001" + blanks(12)}, {61, 62, "11"}},
       {},
       {{24, 240, blanks(217)}}},
      // Itaú's CNAB 240 segment P: 18-37 agency and account, 38-40 wallet,
      // 41-49 nosso número with its digit, 58-62 zeros, 63-72 document, 118
      // and 142 zeros, 127-141 interest of one day, 224-226, 227-239 zeros.
      {"341",
       with(title("341"), {{"CARTEIRA_IMPRESSAO", "109"}}),
       0,
       {{33, 72, blanks(20) + "00504 000000012345 0"}, {172, 240, blanks(54) + "000" + blanks(12)}},
       {{12, 13, "00"}, {54, 73, "00504 000000012345  "}},
       {{18, 37, "00504 000000012345  "},
        {38, 57, "109030010001" + blanks(8)},
        {58, 77, "000000000000300" + blanks(5)},
        {78, 117, std::string("20072025") + "000000000180000" + "00000 02" + "A" + "20062025"},
        {118, 142, "0200720250000000000000590"},
        {221, 240, "2050  " + zeros(13) + " "}},
       {{34, 73, "JOSE DA CONCEICAO AVILA MOVEIS" + blanks(10)}, {210, 240, "000" + blanks(28)}},
       {{24, 115,
         "000003"
         "00000000000180000" +
             zeros(23) + zeros(46)}}},
      // 58: the wallet's first character, then trimmed: a blank in front gives "0".
      {"133 wallet after a blank",
       with(title("133"), {{"CARTEIRA_IMPRESSAO", " 17"}}),
       0,
       {},
       {},
       {{58, 59, "00"}},
       {},
       {}},
      {"341 item 1",
       with(title("341"), {{"CARTEIRA_IMPRESSAO", "109"}}),
       1,
       {{53, 72, "00000000000050412345"}},
       {{54, 73, "00000000000050412345"}},
       {{18, 40, "00000000000050412345109"}},
       {},
       {}},
      {"133 with guarantor",
       with(title("133"), {{"IMPRIME_SACADOR_AVALISTA", "1"}}),
       0,
       {},
       {},
       {},
       {{154, 209, "0" + zeros(15) + blanks(40)}},
       {}},
      {"237 with guarantor",
       with(title("237"), {{"IMPRIME_SACADOR_AVALISTA", "1"},
                           {"BANCO_CORRESPONDENTE", "237"},
                           {"NOSSO_NUMERO_BCOCORRESPONDENTE", "ab1"}}),
       0,
       {},
       {},
       {{38, 57, "30010001" + blanks(12)}},
       {{154, 209, "2033444555000181FUNDO OMEGA DE RECEBIVEIS" + blanks(15)},
        {210, 240, "23700000000000000000AB1" + blanks(8)}},
       {}},
  };
  // The interest in segment P shows how a bank picks its column: 133 and 21 write code 1 with the
  // daily amount, 59, while 756 writes code 2 with the monthly rate, 99. The protest field is a
  // code and two digits of days: five days give "205" for 756, and none gives "300".
  for (const auto& c : cases) {
    const auto recs = write(writers::cnab240::generic(), {c.row}, c.item);
    // Three segments and four frame records. c.what goes into each message because all cases share
    // these lines; without it a failure would not tell which bank it belongs to.
    ASSERT_EQ(recs.size(), 7u) << c.what;
    for (const auto& r : recs) EXPECT_EQ(r.size(), 240u) << c.what << ": " << r;
    expect_fields(recs[0], c.header, c.what + " file header");
    expect_fields(recs[1], c.batch, c.what + " batch header");
    expect_fields(recs[2], c.p, c.what + " segment P");
    // Printing the guarantor depends on the bank as well as on the flag: with
    // IMPRIME_SACADOR_AVALISTA at 1, 237 fills 154-209 and 133 keeps the empty form. The 237 case
    // also shows the correspondent's number put in capitals and filled with zeros to 20 positions,
    // "ab1" ending as "AB1".
    expect_fields(recs[3], c.q, c.what + " segment Q");
    // With a single title the batch trailer is index 5. Segment R, index 4, and the file trailer,
    // index 6, are checked here for length only.
    expect_fields(recs[5], c.batch_trailer, c.what + " batch trailer");
  }
  // Items other than 0 and 1 must give no records and exactly one message. The harness is created
  // here and passed in, so that its errors can still be read after write() returns.
  for (const int item : {2, 3}) {
    WriterHarness h(cnab400_number_columns());
    EXPECT_TRUE(write(writers::cnab240::generic(), {title("133")}, item, &h).empty());
    EXPECT_EQ(h.services.errors,
              std::vector<std::string>{"Layout não disponível para o Banco informado."});
  }
}

// ---- Sicoob -----------------------------------------------------------------

std::vector<std::string> write_sicoob(const std::vector<RowValues>& rows, int item,
                                      WriterHarness* h = nullptr) {
  WriterHarness local(cnab400_number_columns());
  // The lambda drops the layout because writers::sicoob::write takes only the job. The CNAB 240
  // layout is named here for both items, yet item 1 yields 400-character records: the choice
  // between the two formats is made from the job, not from this argument.
  return write_records(
      writers::sicoob::cnab240(), rows, item, h ? h : &local,
      [](const writers::Layout&, const writers::Job& job) { writers::sicoob::write(job); },
      title("756"));
}

// The title carries file version 087, density 01600, batch version 045 and the name Banco Arbi.
// This writer is expected to put 081, 00000, 040 and SICOOB instead, so those columns have no say
// here.
TEST(SicoobWriter, Cnab240DiffersFromTheGenericBank756) {
  const RowValues row = with(title("756"), {{"DIAS_PROTESTO", "0"}});
  auto recs = write_sicoob({row}, 0);
  expect_frame(recs, 1, "756");
  expect_fields(recs[0],
                {{18, 18, "2"},
                 {19, 32, "12345678000195"},
                 {33, 52, blanks(20)},
                 {73, 102, "TARVO INDUSTRIA E COMERCIO DE "},
                 {103, 132, "SICOOB" + blanks(24)},
                 {164, 171, "08100000"}},
                "file header");
  expect_fields(recs[1], {{14, 16, "040"}}, "batch header");
  // Interest starts on the day after the due date: due 20072025, interest from 21072025. The
  // generic writer uses the due date itself. The fine's date in segment R below moves by one day
  // in the same way.
  expect_fields(recs[2], {{58, 58, "1"}, {118, 141, "221072025000000000000099"}, {221, 223, "300"}},
                "segment P");
  // Without a correspondent's number, 213-232 stays blank, where the generic bank 756 has zeros.
  // With the number "77" the field is filled with zeros on the left, as checked at the end of this
  // test.
  expect_fields(recs[3], {{210, 240, "000" + blanks(20) + blanks(8)}}, "segment Q");
  expect_fields(recs[4], {{66, 74, "221072025"}}, "segment R");

  // No monthly interest, no fine, 5 protest days, a correspondent's number, the
  // whole wallet.
  recs = write_sicoob({with(row, {{"PORCENTAGEM_MORA_MES", "000000000000000"},
                                  {"PORCENTAGEM_MULTA", "0"},
                                  {"DIAS_PROTESTO", "5"},
                                  {"CARTEIRA_IMPRESSAO", " 2 "},
                                  {"NOSSO_NUMERO_BCOCORRESPONDENTE", "77"}})},
                      0);
  // The wallet is trimmed before it is placed, so " 2 " gives "2". The generic writer takes the
  // first character before trimming and would give "0" for a leading blank.
  expect_fields(recs[2], {{58, 58, "2"}}, "segment P wallet");
  for (const auto& r : recs) EXPECT_EQ(r.size(), 240u) << r;
  // A wallet of two digits does not fit its one position.
  EXPECT_EQ(refused(writers::sicoob::cnab240(), {with(row, {{"CARTEIRA_IMPRESSAO", " 12 "}})}, 0),
            "O valor \"12\" de CARTEIRA_IMPRESSAO não cabe nas posições 58-58 do registro 3 "
            "segmento P do título 00000003001-1. O arquivo não foi gerado.");
  // recs still holds the remittance written before the refused one. Without a fine, both its code
  // and its date become zeros, not only the rate.
  expect_fields(recs[4], {{66, 74, "000000000"}}, "segment R without fine");
  expect_fields(recs[3], {{213, 232, zeros(18) + "77"}}, "segment Q");
}

// The swap has to reach four places that are filled separately: the file and batch headers of CNAB
// 240, and the header and detail of CNAB 400. A small "s" counts as no.
TEST(SicoobWriter, TheGuarantorStandsForTheCompanyOnlyWithACapitalS) {
  for (const std::string flag : {"S", "s", "N"}) {
    // The guarantor gets a person's inscription, type 01 with 11 digits, so it differs from the
    // company's in type and length as well as in value.
    const RowValues row = with(title("756"), {{"TIPO_CNPJ_REMESSA", flag},
                                              {"TIPO_INSCRICAO_SACADOR3", "01"},
                                              {"INSCRICAO_EMPRESA_SACADOR", "12312312387"}});
    const bool swapped = flag == "S";
    // The number is filled with zeros to 14 digits, so the 11-digit one gains three in front. The
    // names are cut or padded to 30 characters.
    const std::string inscription = swapped ? "00012312312387" : "12345678000195";
    const std::string name =
        swapped ? "FUNDO OMEGA DE RECEBIVEIS     " : "TARVO INDUSTRIA E COMERCIO DE ";
    auto recs = write_sicoob({row}, 0);
    expect_fields(recs[0], {{18, 32, (swapped ? "1" : "2") + inscription}, {73, 102, name}},
                  flag + " file header");
    // The number has 15 positions in the batch header, so the "0" after the type digit is one more
    // leading zero and not part of the type. In the CNAB 400 detail below, the type itself has two
    // digits, "01" or "02".
    expect_fields(recs[1], {{18, 33, (swapped ? "10" : "20") + inscription}, {74, 103, name}},
                  flag + " batch header");
    recs = write_sicoob({row}, 1);
    expect_fields(recs[0], {{47, 76, name}}, flag + " 400 header");
    expect_fields(recs[1], {{2, 17, (swapped ? "01" : "02") + inscription}}, flag + " 400 detail");
  }
}

TEST(SicoobWriter, Cnab400) {
  // The numbers at the end of the detail and the trailer come from the row: SEQUENCIAL_LINHA gives
  // the detail its 000002 and TOTAL_LINHAS the trailer its 000003. They have to agree with the
  // single title written here.
  const RowValues row = with(title("756"), {{"SEQUENCIAL_LINHA", "000002"},
                                            {"TOTAL_LINHAS", "000003"},
                                            {"INSTRUCAO_1", "01"},
                                            {"INSTRUCAO_2", "01"},
                                            {"IMPRIME_SACADOR_AVALISTA", "1"},
                                            {"CARTEIRA_IMPRESSAO", "1"}});
  auto recs = write_sicoob({row}, 1);
  ASSERT_EQ(recs.size(), 3u);
  // The length is counted in bytes. Accented letters are expected as one byte each, \xc7 in the
  // header and \xf3 in the trailer; in UTF-8 they would take two and push every later field one
  // position to the right.
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  // Sicoob CNAB 400 header: 27-30 cooperative, 31 digit, 32-39 beneficiary,
  // 40 digit, 47-76 name, 77-89 "756BANCOOBCED", 95-100 date, 101-107 number.
  expect_fields(recs[0],
                {{1, 26,
                  "01REMESSA01COBRAN\xc7"
                  "A       "},
                 {27, 31, "05047"},
                 {32, 40, "000030690"},
                 {41, 46, blanks(6)},
                 {77, 94, "756BANCOOBCED" + blanks(5)},
                 {95, 107, "0107250000051"},
                 {108, 394, blanks(287)},
                 {395, 400, "000001"}},
                "header");
  // Here dates have two-digit years and the value has 13 digits, so 121-139 reads 200725 and then
  // 0000000180000 for 1800,00. The fine in 167-172 has four implied decimals: 2 % is "020000". The
  // guarantor's name appears in 352-391 because the row sets IMPRIME_SACADOR_AVALISTA to 1.
  expect_fields(recs[1],
                {{1, 17, "10212345678000195"},
                 {18, 37, "05047000123456000000"},
                 {38, 62, "0000003004000000000003001"},
                 {63, 74, "000030010001"},
                 {75, 88, "0100   A   019"},
                 {89, 108, "0000000000000    201"},
                 {109, 120, "010000000300"},
                 {121, 147, "200725000000018000075605047"},
                 {148, 160,
                  "01"
                  "1"
                  "200625"
                  "0101"},
                 {161, 173, "009900020000 "},
                 {174, 205,
                  "000000"
                  "0000000000000"
                  "9" +
                      zeros(12)},
                 {206, 234,
                  "0000000012000"
                  "02"
                  "55666777000181"},
                 {235, 274, "JOSE DA CONCEICAO AVILA MOVEIS" + blanks(10)},
                 {275, 311, "RUA CONCEICAO 1870" + blanks(19)},
                 {312, 326, "VILA ADYANA    "},
                 {352, 391, "FUNDO OMEGA DE RECEBIVEIS" + blanks(15)},
                 {392, 400, "05 000002"}},
                "detail");
  // The texts occupy 195-394 in lines of 40 characters, and one sentence runs over the first two.
  // A hex escape takes in every hex digit after it: "\xf3s" can stay whole because s is not one,
  // while the header's literal is split after \xc7 to keep the A out of the escape.
  expect_fields(recs[2],
                {{1, 194, "9" + blanks(193)},
                 {195, 234, "Ap\xf3s vencimento cobrar multa de 2% e    "},
                 {235, 274, "Juros de mora de 0,3% ao dia            "},
                 {275, 394, blanks(120)},
                 {395, 400, "000003"}},
                "trailer");
  // Changing only the second instruction from 01 to 06 removes both texts, and their 200 positions
  // must then be blank so that the sequence number stays in 395-400.
  recs = write_sicoob({with(row, {{"INSTRUCAO_2", "06"}})}, 1);
  expect_fields(recs[2], {{195, 394, blanks(200)}}, "trailer without the texts");
  // A fine rate of 100 % does not fit its six digits.
  EXPECT_EQ(refused(writers::sicoob::cnab400(), {with(row, {{"PORCENTAGEM_MULTA", "100"}})}),
            "O valor \"1000000\" de PORCENTAGEM_MULTA não cabe nas posições 167-172 do registro 1 "
            "do título 00000003001-1. O arquivo não foi gerado.");
  // An empty remittance: header 000001 and a trailer that counts two records.
  recs = write_sicoob({}, 1);
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(WriterHarness::at(recs[1], 395, 400), "000002");
  // A valid title is passed, so the empty result comes from the item and not from a lack of rows.
  for (const int item : {2, 3}) {
    WriterHarness h(cnab400_number_columns());
    EXPECT_TRUE(write_sicoob({row}, item, &h).empty());
    EXPECT_EQ(h.services.errors,
              std::vector<std::string>{"Layout não disponível para o Banco informado."});
  }
}

}  // namespace
