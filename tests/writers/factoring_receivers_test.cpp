// The factoring receivers: Kobold's map with TrendBank's and ZFAC's
// differences, Factoring NA and Credit Partners. Expected positions are worked
// out by hand from the record maps.
#include <gtest/gtest.h>

#include <stdexcept>

#include "writers/correspondent_rows.h"
#include "writers/faturizacao.h"
#include "writers/host_statements.h"
#include "writers/kobold_trendbank_zfac.h"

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
namespace kobold = writers::kobold;
namespace faturizacao = writers::faturizacao;

namespace {

// The company code and NOSSO_NUMERO are both 801801, so only the position and the filling tell
// them apart in the expected texts. The title number is short, which shows the blanks after it.
RowValues title() {
  return with(correspondent_title(), {{"NUMERO_TITULO", "3001-1"},
                                      {"CODIGO_BANCO", "999"},
                                      {"CODIGO_EMPRESA_BANCO", "801801"},
                                      {"NOSSO_NUMERO", "801801"}});
}

// The key of the fake services is the statement's name, a bar and the parameter. The parameter
// joins the agency 0504, the account 12345, the wallet 9 and the number 801801.
const std::string kDigitKey = std::string(writers::kDigitoKobold) + "|0504123459801801";

// Writes Kobold's file with the check digit `digit` for the title of title().
std::vector<std::string> write_kobold(const std::vector<RowValues>& rows,
                                      const std::string& digit = "3",
                                      WriterHarness* harness = nullptr) {
  WriterHarness local(testing_support::cnab400_number_columns());
  WriterHarness& h = harness ? *harness : local;
  // The answer is stored under the key of title() only. A row with another agency, account, wallet
  // or number asks with another parameter and needs its own entry, as the table of check digits
  // below makes. A harness given by the caller keeps this entry after the write.
  h.services.rows[kDigitKey] = {{"DIGITO", digit}};
  return write_for_bank(kobold::kobold(), rows, "999", &h);
}

TEST(Kobold, HeaderDetailAndTrailer) {
  const auto recs = write_kobold({title()});
  ASSERT_EQ(recs.size(), 3u);
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  // The company's name begins at 48 and the date at 96, one position later than in the maps that
  // start the name at 47. The company code has eight digits at 33-40.
  expect_fields(recs[0],
                {{1, 20, "01REMESSA01COBRANCA "},
                 {21, 47, blanks(12) + "00801801" + blanks(7)},
                 {48, 77, "Tarvo Industria e Comercio de "},
                 {78, 101, blanks(18) + "010725"},
                 {102, 400, blanks(293) + "000001"}},
                "header");
  // The number and its check digit, 8018013, fill 63-72 as 0008018013. The value at 127-139 is the
  // open amount, 1680.00, so the abatement at 250-262 is zero. The line number has only five
  // digits at 396-400, because the payer's address runs up to 395; header and trailer keep six.
  expect_fields(recs[1],
                {{1, 30, "1" + blanks(21) + "00801801"},
                 {31, 62, "0000003004000000000003001" + blanks(7)},
                 {63, 76, "00080180130000"},
                 {77, 108, blanks(32)},
                 {109, 139, "013001-1    2007250000000168000"},
                 {140, 156, blanks(9) + "DF200625"},
                 {157, 185, zeros(13) + "000000" + "0000003001"},
                 {186, 264, blanks(64) + zeros(13) + blanks(2)},
                 {265, 278, "55666777000181"},
                 {279, 318, "JOSE DA CONCEICAO AVILA MOVEIS" + blanks(10)},
                 {319, 355, "RUA CONCEICAO 1870" + blanks(19)},
                 {356, 395, "VILA ADYANA    12245000SAO JOSE DOS CASP"},
                 {396, 400, "00002"}},
                "detail");
  EXPECT_EQ(recs[2], "9" + blanks(393) + "000003");
}

TEST(Kobold, NossoNumeroWithCheckDigit) {
  struct Case {
    const char* what;
    RowValues changes;
    std::string digit;
    std::string parameter;  // of the statement; empty: no statement runs
    std::string expected;   // 63-72
  };
  // The digit is joined to the number before the field is filled with zeros, so an empty digit
  // gives 0000801801 and not a gap at the end. With ten characters the field is already full and
  // the digit 7 falls away. In the parameter the account is filled to five digits, 123 to 00123,
  // but a longer one such as 1234567 stays whole.
  const Case cases[] = {
      {"zero: no statement", {{"NOSSO_NUMERO", "0"}}, "3", "", zeros(10)},
      {"point: no statement", {{"NOSSO_NUMERO", "."}}, "3", "", "000000000."},
      {"nine characters and the digit",
       {{"NOSSO_NUMERO", "123456789"}},
       "7",
       "0504123459123456789",
       "1234567897"},
      {"ten characters lose the digit",
       {{"NOSSO_NUMERO", "1234567890"}},
       "7",
       "05041234591234567890",
       "1234567890"},
      {"empty digit", {}, "", "0504123459801801", "0000801801"},
      {"account of three", {{"CONTA_CORRENTE", "123"}}, "3", "0504001239801801", "0008018013"},
      {"account of seven",
       {{"CONTA_CORRENTE", "1234567"}},
       "3",
       "050412345679801801",
       "0008018013"},
  };
  for (const Case& c : cases) {
    WriterHarness h(testing_support::cnab400_number_columns());
    // For the cases without a statement this stores an answer under an empty parameter; the check
    // of the asked keys below then proves that it was not fetched.
    const std::string key = std::string(writers::kDigitoKobold) + "|" + c.parameter;
    h.services.rows[key] = {{"DIGITO", c.digit}};
    const auto recs = write_for_bank(kobold::kobold(), {changed(title(), c.changes)}, "999", &h);
    ASSERT_EQ(recs.size(), 3u) << c.what;
    EXPECT_EQ(WriterHarness::at(recs[1], 63, 72), c.expected) << c.what;
    std::vector<std::string> asked;
    // The harness notes the lookups of other statements too, so only those of the check digit are
    // kept.
    for (const auto& k : h.services.looked_up)
      if (k.rfind(std::string(writers::kDigitoKobold), 0) == 0) asked.push_back(k);
    // Comparing the whole list checks the parameter and also that one title asks exactly once.
    EXPECT_EQ(asked,
              c.parameter.empty() ? std::vector<std::string>{} : std::vector<std::string>{key})
        << c.what;
  }
}

// Services whose check-digit function fails.
class FailingDigit : public testing_support::FakeServices {
 public:
  std::optional<writers::LookupRow> lookup(std::string_view statement,
                                           const writers::LookupParams& params) override {
    // Only the check digit fails; other statements go on to the normal fake, so the failure comes
    // from this one lookup.
    if (statement == writers::kDigitoKobold) throw std::runtime_error("função inexistente");
    return FakeServices::lookup(statement, params);
  }
};

// Two titles are added although the first one already fails, so that a run which went on to the
// second would show a second message.
TEST(Kobold, FailedCheckDigitStopsTheFileWithOneMessage) {
  WriterHarness h(testing_support::cnab400_number_columns());
  FailingDigit services;
  h.add(title());
  h.add(title());
  // The job arrives as const, so a copy is changed to use the failing services. They are captured
  // by reference and must live until the write ends. The messages therefore land in this object's
  // errors and not in those of the harness.
  const auto failing = [&services](const writers::Layout& l, const writers::Job& job) {
    writers::Job j = job;
    j.services = &services;
    writers::write_file(l, j);
  };
  EXPECT_ANY_THROW(h.write(kobold::kobold(), 1, failing));
  // The failure must not leave a partly written file at the target path.
  EXPECT_FALSE(std::filesystem::exists(h.path));
  // Stops the test when there is no message, since the next line reads the first one.
  ASSERT_EQ(services.errors.size(), 1u);
  // The text of the original exception has to reach the user's message.
  EXPECT_NE(services.errors[0].find("função inexistente"), std::string::npos);
}

TEST(KoboldTrendBankZfac, DifferencesOfTheThreeMaps) {
  struct Case {
    const char* what;
    RowValues changes;
    std::size_t from, to;
    std::string kobold, trend_bank, zfac;
  };
  const Case cases[] = {
      {"header name",
       {},
       48,
       77,
       "Tarvo Industria e Comercio de ",
       "TARVO INDUSTRIA E COMERCIO DE ",
       "TARVO INDUSTRIA E COMERCIO DE "},
      {"2-22", {}, 2, 22, blanks(21), zeros(21), blanks(21)},
      {"nosso número",
       {},
       63,
       108,
       "00080180130000" + blanks(32),
       zeros(8) + "801801" + blanks(6) + blanks(26),
       zeros(10) + blanks(36)},
      {"TrendBank's zero between blanks", {{"NOSSO_NUMERO", " 0 "}}, 71, 82, "", zeros(12), ""},
      {"value", {}, 127, 139, "0000000168000", "0000000180000", "0000000180000"},
      {"species", {{"ESPECIE_BOLETO", "NP"}}, 149, 150, "NF", "DF", "DF"},
      {"discount",
       {{"VALOR_DESCONTO", "0000000000500"}},
       157,
       169,
       zeros(13),
       "0000000000500",
       "0000000000500"},
      {"invoice or phone", {}, 176, 185, "0000003001", "12 3921445", "2 39214455"},
      {"phone of 8",
       {{"FONE_CLIENTE", "39214455"}},
       176,
       185,
       "0000003001",
       "39214455  ",
       "39214455  "},
      {"no phone",
       {{"FONE_CLIENTE", std::nullopt}},
       176,
       185,
       "0000003001",
       blanks(10),
       blanks(10)},
      {"abatement", {}, 250, 262, zeros(13), "0000000012000", "0000000012000"},
      {"line 100000", {{"SEQUENCIAL_LINHA", "100000"}}, 396, 400, "00000", "00002", "00000"},
  };
  for (const Case& c : cases) {
    const RowValues row = changed(title(), c.changes);
    // Kobold runs for each case, even where its column is empty and nothing of it is compared.
    const auto k = write_kobold({row});
    const auto t = write_for_bank(kobold::trend_bank(), {row}, "999");
    const auto z = write_for_bank(kobold::zfac(), {row}, "999");
    // Only the case that starts at 48 belongs to the header; the others read the detail. A new
    // header case at another position needs a change here.
    const std::size_t record = c.from == 48 ? 0 : 1;
    // An empty expected text leaves this layout out of the case. TrendBank has no such check, so
    // its column must always be filled in.
    if (!c.kobold.empty()) {
      EXPECT_EQ(WriterHarness::at(k[record], c.from, c.to), c.kobold) << c.what;
    }
    EXPECT_EQ(WriterHarness::at(t[record], c.from, c.to), c.trend_bank) << c.what;
    if (!c.zfac.empty()) {
      EXPECT_EQ(WriterHarness::at(z[record], c.from, c.to), c.zfac) << c.what;
    }
  }
}

TEST(KoboldTrendBankZfac, LineNumbersAndEmptyRemittance) {
  for (const writers::Layout* l : {&kobold::trend_bank(), &kobold::zfac()}) {
    const auto recs = write_for_bank(
        *l,
        {changed(title(), {{"SEQUENCIAL_LINHA", "000002"}, {"TOTAL_LINHAS", "000004"}}),
         changed(title(), {{"SEQUENCIAL_LINHA", "000003"}, {"TOTAL_LINHAS", "000004"}})},
        "999");
    ASSERT_EQ(recs.size(), 4u);
    EXPECT_EQ(WriterHarness::at(recs[1], 396, 400), "00002");
    EXPECT_EQ(WriterHarness::at(recs[2], 396, 400), "00003");
    EXPECT_EQ(WriterHarness::at(recs[3], 395, 400), "000004");
    // Without rows the header has no company code to read and fills 33-40 with zeros, and the
    // trailer is the second record. The columns are known all the same, because write_for_bank
    // declares those of correspondent_title().
    const auto empty = write_for_bank(*l, {}, "999");
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_EQ(WriterHarness::at(empty[0], 33, 40), zeros(8));
    EXPECT_EQ(WriterHarness::at(empty[1], 395, 400), "000002");
  }
}

TEST(KoboldTrendBankZfac, RefusalsNameTheReceiver) {
  struct Case {
    const writers::Layout* layout;
    int item;
    const char* message;
  };
  // The item is the position in the receiver's choice of layouts, and each of these three is one
  // that the receiver does not offer.
  const Case cases[] = {
      {&kobold::kobold(), 0, "Layout \"CNAB240\" não disponível para a Factoring Kobold."},
      {&kobold::trend_bank(), 2, "Layout não disponível para o Banco TrendBank."},
      {&kobold::zfac(), 3, "Layout não disponível para a Factoring ZFAC."},
  };
  for (const Case& c : cases) {
    WriterHarness h(testing_support::cnab400_number_columns());
    // A refused item gives no records and throws nothing. Comparing the whole list of errors also
    // checks that there is a single message.
    EXPECT_TRUE(write_for_bank(*c.layout, {title()}, "999", &h, c.item).empty());
    EXPECT_EQ(h.services.errors, std::vector<std::string>{c.message});
  }
}

// Factoring NA ------------------------------------------------------------------

TEST(FactoringNA, HeaderDetailAndTrailer) {
  const auto recs = write_for_bank(faturizacao::factoring_na(), {title()}, "999");
  ASSERT_EQ(recs.size(), 3u);
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  // The company code 801801 is filled to eight digits and follows 0001 at 27-38. The version text
  // stands at 381-385, before nine zeros and the line number.
  expect_fields(recs[0],
                {{1, 46, "01REMESSA01FATURIZACAO    000100801801" + blanks(8)},
                 {47, 76, "Tarvo Industria e Comercio de "},
                 {77, 100, "999NAFM" + blanks(11) + "010725"},
                 {101, 400, blanks(280) + "V.1.5" + zeros(9) + "000001"}},
                "header");
  // Positions 2-17 hold the payer's kind and number, the same as at 219-234, and not the company's
  // as in Credit Partners' detail. The guarantor's name is cut to 18 characters to make room for
  // its kind and number at 370-385.
  expect_fields(
      recs[1],
      {{1, 17, "10155666777000181"},
       {18, 37, "000100801801" + blanks(8)},
       {38, 62, "0000003004000000000003001"},
       {63, 79, "801801" + blanks(11)},
       {80, 108, blanks(3) + "2001" + zeros(8) + blanks(14)},
       {109, 139, "013001-1    2007250000000180000"},
       {140, 160,
        zeros(8) + blanks(3) +
            "200625"
            "0000"},
       {161, 179, "0000000000059000000"},
       {180, 218, zeros(13) + blanks(13) + "0000000012000"},
       {219, 234, "0155666777000181"},
       {235, 314,
        "JOSE DA CONCEICAO AVILA MOVEIS" + blanks(10) + "RUA CONCEICAO 1870" + blanks(22)},
       {315, 351, "VILA ADYANA 12245000SAO JOSE DOS CASP"},
       {352, 385,
        "FUNDO OMEGA DE REC"
        "01"
        "33444555000181"},
       {386, 400, "00000000 000002"}},
      "detail");
  EXPECT_EQ(recs[2], "9" + blanks(393) + "000003");
}

TEST(FactoringNA, DiscountAbatementAndOtherEdgeCases) {
  struct Case {
    const char* what;
    RowValues changes;
    std::size_t from, to;
    std::string expected;
  };
  // The amounts differ so that a sum can be told from either of them. With TIPO_COBRANCA 2 the
  // discount field holds 500 + 250 = 750 and the abatement is zero; with 0, or when
  // POSSUE_APENAS_INST_ABATIMENTO is 1, the two stay apart.
  const RowValues amounts = {{"VALOR_DESCONTO", "500"}, {"VALOR_ABATIMENTO", "250"}};
  // A number that is 0, a point or null becomes twelve zeros, and one of 14 digits keeps its first
  // twelve. Without a guarantor the name is blank, but its kind and number are zeros.
  const Case cases[] = {
      {"discounted collection", changed(amounts, {{"TIPO_COBRANCA", "2"}}), 180, 218,
       "0000000000750" + blanks(13) + zeros(13)},
      {"plain collection", changed(amounts, {{"TIPO_COBRANCA", "0"}}), 180, 218,
       "0000000000500" + blanks(13) + "0000000000250"},
      {"abatement instructions only",
       changed(amounts, {{"TIPO_COBRANCA", "2"}, {"POSSUE_APENAS_INST_ABATIMENTO", "1"}}), 180, 218,
       "0000000000500" + blanks(13) + "0000000000250"},
      {"nosso número 0", {{"NOSSO_NUMERO", "0"}}, 63, 79, zeros(12) + blanks(5)},
      {"nosso número .", {{"NOSSO_NUMERO", "."}}, 63, 79, zeros(12) + blanks(5)},
      {"nosso número empty", {{"NOSSO_NUMERO", std::nullopt}}, 63, 79, zeros(12) + blanks(5)},
      {"nosso número of 14",
       {{"NOSSO_NUMERO", "12345678901234"}},
       63,
       79,
       "123456789012" + blanks(5)},
      {"no guarantor",
       {{"IMPRIME_SACADOR_AVALISTA", "0"}},
       352,
       385,
       blanks(18) + "00" + zeros(14)},
      {"payer neither company nor person",
       {{"TIPO_INSCRICAO_CLIENTE_NA", std::nullopt}},
       219,
       220,
       "00"},
      {"the bank prints", {{"IMPRIME_BOLETO", "0"}}, 83, 83, "1"},
  };
  for (const Case& c : cases) {
    const auto recs =
        write_for_bank(faturizacao::factoring_na(), {changed(title(), c.changes)}, "999");
    EXPECT_EQ(WriterHarness::at(recs[1], c.from, c.to), c.expected) << c.what;
  }
  // The payer's kind stands twice in this record. The table checks 219-220, and this write checks
  // the copy at 2-3.
  const auto empty_kind =
      write_for_bank(faturizacao::factoring_na(),
                     {with(title(), {{"TIPO_INSCRICAO_CLIENTE_NA", std::nullopt}})}, "999");
  EXPECT_EQ(WriterHarness::at(empty_kind[1], 2, 3), "00");
}

// Credit Partners ---------------------------------------------------------------

TEST(CreditPartners, HeaderDetailInvoiceFineAndTrailer) {
  // One title gives up to three records here: the detail, the invoice "4" and the fine "3", so
  // five with header and trailer.
  const auto recs = write_for_bank(faturizacao::credit_partners(), {title()}, "999");
  ASSERT_EQ(recs.size(), 5u);
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  // The bank's name is cut to 15 characters, and remittance 51 fills nine digits at 386-394, where
  // Factoring NA has zeros.
  expect_fields(recs[0],
                {{1, 46, "01REMESSA01FATURIZACAO    000100801801" + blanks(8)},
                 {47, 76, "TARVO INDUSTRIA E COMERCIO DE "},
                 {77, 100, "999BANCO INDUSTRIA010725"},
                 {101, 400, blanks(280) + "V.2.6000000051000001"}},
                "header");
  // The kinds are the reverse of the stored codes: the company's 02 is written as 01, and 01 as
  // 02. The number is filled to nine digits, 801801 to 000801801.
  expect_fields(recs[1],
                {{1, 17, "10112345678000195"},
                 {18, 37, "000100801801" + blanks(8)},
                 {38, 62, "0000003004000000000003001"},
                 {63, 79, "000801801" + blanks(8)},
                 {80, 108, blanks(3) + "2001" + zeros(8) + blanks(14)},
                 {109, 139, "013001-1    2007250000000180000"},
                 {140, 160, zeros(8) + "DM 2006250000"},
                 {161, 218, "0000000000059000000" + zeros(26) + "0000000012000"},
                 {219, 234, "0155666777000181"},
                 {235, 351,
                  "JOSE DA CONCEICAO AVILA MOVEIS" + blanks(10) + "RUA CONCEICAO 1870" +
                      blanks(22) + "VILA ADYANA 12245000SAO JOSE DOS CASP"},
                 {352, 385,
                  "FUNDO OMEGA DE REC"
                  "01"
                  "33444555000181"},
                 {386, 400, "00000000 000002"}},
                "detail");
  // The record repeats the title number at 2-11, then gives the invoice number, the series and, at
  // 74-117, the access key. The name, the CNPJ and the postal code 04578000 are those of the
  // company, not of the payer.
  expect_fields(recs[2],
                {{1, 23, "43001-1    3001     1  "},
                 {24, 73, blanks(50)},
                 {74, 117, "35250612345678000195550010000030011444444449"},
                 {118, 167, blanks(44) + "200625"},
                 {168, 207, "TARVO INDUSTRIA E COMERCIO DE ALIMENTOS "},
                 {208, 242,
                  "12345678000195"
                  "04578000"
                  "0000000180000"},
                 {243, 400, blanks(152) + "000003"}},
                "invoice");
  // The fine of 2 % is written as 0200, with two decimals, after the title number.
  EXPECT_EQ(recs[3], "33001-1    0200" + blanks(379) + "000004");
  EXPECT_EQ(recs[4], "9" + blanks(393) + "000005");
}

TEST(CreditPartners, EdgeCases) {
  struct Case {
    const char* what;
    RowValues changes;
    std::size_t from, to;
    std::string expected;
  };
  // When NOSSO_NUMERO_CREDIT_PARTNERS is given, its last character follows the title's number:
  // 30010001 and 5 make 300100015. Otherwise the number is filled on the left to 030010001. When
  // the bank prints, only 00 is written in its place. A payer without a kind is treated like a
  // person, and a missing guarantor leaves all 34 positions blank, unlike in Factoring NA.
  const Case cases[] = {
      {"title of bank 341: the last character of its Itaú number",
       {{"NOSSO_NUMERO", "30010001"}, {"NOSSO_NUMERO_CREDIT_PARTNERS", "1090300100015"}},
       63,
       79,
       "300100015" + blanks(8)},
      {"title of another bank", {{"NOSSO_NUMERO", "30010001"}}, 63, 79, "030010001" + blanks(8)},
      {"the bank prints", {{"IMPRIME_BOLETO", "0"}}, 63, 83, "00" + blanks(15) + blanks(3) + "1"},
      {"company a person", {{"TIPO_INSCRICAO_EMPRESA", "01"}}, 2, 3, "02"},
      {"payer a person", {{"TIPO_INSCRICAO_CLIENTE", "01"}}, 219, 220, "02"},
      {"payer of no kind", {{"TIPO_INSCRICAO_CLIENTE", std::nullopt}}, 219, 220, "02"},
      {"no guarantor", {{"IMPRIME_SACADOR_AVALISTA", "0"}}, 352, 385, blanks(34)},
  };
  for (const Case& c : cases) {
    const auto recs =
        write_for_bank(faturizacao::credit_partners(), {changed(title(), c.changes)}, "999");
    EXPECT_EQ(WriterHarness::at(recs[1], c.from, c.to), c.expected) << c.what;
  }
}

TEST(CreditPartners, OptionalRecordsAndNumbering) {
  struct Case {
    const char* what;
    RowValues changes;
    std::vector<std::string> numbers;
  };
  // Each text is the record's type and its number, so 4000003 is the invoice as third record. A
  // fine of 0 or null drops record "3". The access key alone does not bring an invoice record; the
  // fine then moves up to number 3, and no number is skipped.
  const Case cases[] = {
      {"invoice and fine", {}, {"0000001", "1000002", "4000003", "3000004", "9000005"}},
      {"no fine", {{"PORCENTAGEM_MULTA", "0"}}, {"0000001", "1000002", "4000003", "9000004"}},
      {"empty fine",
       {{"PORCENTAGEM_MULTA", std::nullopt}},
       {"0000001", "1000002", "4000003", "9000004"}},
      {"key without invoice",
       {{"NOTA_SAIDA", std::nullopt}},
       {"0000001", "1000002", "3000003", "9000004"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(line_numbers(write_for_bank(faturizacao::credit_partners(),
                                          {changed(title(), c.changes)}, "999")),
              c.numbers)
        << c.what;
  const auto two = write_for_bank(faturizacao::credit_partners(), {title(), title()}, "999");
  EXPECT_EQ(WriterHarness::at(two[4], 1, 1) + WriterHarness::at(two[4], 395, 400), "1000005");
  EXPECT_EQ(line_numbers(write_for_bank(faturizacao::credit_partners(), {}, "999")),
            (std::vector<std::string>{"0000001", "9000002"}));
}

}  // namespace
