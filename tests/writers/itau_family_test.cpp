// The Itaú CNAB 400 map of January 2000 and the writers that take it: the
// reference CNAB 400 and 444 files, the client variant with its tail of blanks,
// the PIX record "3", the fine and guarantor records "2" and "5", UBS Pactual
// and Voiter. Expected positions are worked out by hand from the record maps;
// those of the CNAB 400 header, detail, record "2" and record "3" agree with
// Itaú's published CNAB 400 layout (itau-cnab400.txt, "3.1 Arquivo Remessa").
#include <gtest/gtest.h>

#include <algorithm>

#include "shared/errors.h"
#include "writers/cnab400_rows.h"
#include "writers/itau.h"

using testing_support::At;
using testing_support::blanks;
using testing_support::cnab400_title;
using testing_support::expect_fields;
using testing_support::RowValues;
using testing_support::with;
using testing_support::WriterHarness;
using testing_support::zeros;
namespace itau = writers::itau;

namespace {

// A new harness per call keeps the errors in its services to one run; the refusal tests compare
// the whole list, not its last entry.
WriterHarness harness() {
  return WriterHarness(testing_support::cnab400_number_columns());
}

// Writes the rows with the writer's layouts for `item` and cuts the file into records.
std::vector<std::string> write(std::initializer_list<const writers::Layout*> layouts,
                               const std::vector<RowValues>& rows, int item = 1,
                               WriterHarness* h = nullptr) {
  // The first layout is also handed over by itself, so the list must hold at least one:
  // dereferencing begin() of an empty list is undefined.
  return testing_support::write_records(**layouts.begin(), rows, item, h,
                                        [layouts](const writers::Layout&, const writers::Job& job) {
                                          // The layout passed in is ignored, and write_chosen
                                          // picks from the whole list by the job's item. Callers
                                          // list the 400 layout first, and the tests expect item 1
                                          // to give it and item 2 the 444 one. The capture copies
                                          // a view of the list and not its array, so the callback
                                          // must not be kept beyond the call to write().
                                          writers::write_chosen(layouts, job);
                                        });
}

std::vector<std::string> jan00(const std::vector<RowValues>& rows, int item = 1) {
  return write({&itau::jan00_400(), &itau::jan00_444()}, rows, item);
}

// The CNAB 400 detail of the base title, positions 1-394; the bank's layout
// names the same fields at the same positions (tipo de registro 001, inscrição
// 002-017, uso da empresa 038-062, nosso número 063-070, carteira 084-086,
// ocorrência 109-110, nº do documento 111-120, vencimento 121-126, valor
// 127-139, código do banco 140-142, espécie 148-149, aceite 150, juros de 1
// dia 161-173, pagador 219-351, sacador 352-381, data de mora 386-391, prazo
// 392-393, sequencial 395-400).
const std::vector<At> kDetail = {
    {1, 1, "1"},
    {2, 3, "04"},
    {4, 17, "12345678000195"},
    {18, 29, "000050412345"},
    {30, 37, blanks(8)},
    {38, 62, "0000003004000000000003001"},
    {63, 70, "30010001"},
    {71, 83, zeros(13)},
    {84, 86, "109"},
    {87, 107, blanks(21)},
    {108, 108, "I"},
    {109, 110, "01"},
    {111, 120, "00003001-1"},
    {121, 126, "200725"},
    {127, 139, "0000000180000"},
    {140, 142, "341"},
    {143, 147, "00000"},
    {148, 149, "DM"},
    {150, 150, "A"},
    {151, 156, "200625"},
    {157, 160, "0600"},
    {161, 173, "0000000000059"},
    {174, 179, "000000"},
    {180, 205, zeros(26)},
    {206, 218, "0000000012000"},
    {219, 220, "02"},
    {221, 234, "55666777000181"},
    {235, 264, "JOSE DA CONCEICAO AVILA MOVEIS"},
    {265, 274, blanks(10)},
    {275, 314, "RUA CONCEICAO 1870" + blanks(22)},
    {315, 326, "VILA ADYANA "},
    {327, 334, "12245000"},
    {335, 349, "SAO JOSE DOS CA"},
    {350, 351, "SP"},
    {352, 352, " "},
    {353, 381, "FUNDO OMEGA DE RECEBIVEIS    "},
    {382, 385, blanks(4)},
    {386, 391, "200725"},
    {392, 393, "05"},
    {394, 394, " "},
};

TEST(ItauJan00, Cnab400HeaderDetailAndTrailer) {
  const auto recs = jan00({cnab400_title()});
  ASSERT_EQ(recs.size(), 3u);
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  expect_fields(recs[0],
                {{1, 26, "01REMESSA01COBRANCA       "},
                 {27, 38, "000050412345"},
                 {39, 46, blanks(8)},
                 {47, 76, "Tarvo Industria e Comercio de "},
                 {77, 94, "341BANCO ITAU SA  "},
                 {95, 100, "010725"},
                 {101, 394, blanks(294)},
                 {395, 400, "000001"}},
                "header");
  // kDetail stops at 394, and the sequence number is checked by itself. That lets the same table
  // serve the 444 file, where the number sits at 439-444, and the changed copy used for
  // ubs_pactual().
  expect_fields(recs[1], kDetail, "detail");
  expect_fields(recs[1], {{395, 400, "000002"}}, "detail");
  expect_fields(recs[2], {{1, 1, "9"}, {2, 394, blanks(393)}, {395, 400, "000003"}}, "trailer");
}

TEST(ItauJan00, Cnab444CarriesTheInvoiceKeyAndTheRemittanceNumber) {
  const auto recs = jan00({with(cnab400_title(), {{"NOME_EMPRESA_MAE", "Holding Mae S.A."}})}, 2);
  ASSERT_EQ(recs.size(), 3u);
  for (const auto& r : recs) EXPECT_EQ(r.size(), 444u) << r;
  expect_fields(recs[0],
                {{1, 46, "01REMESSA01COBRANCA       000050412345" + blanks(8)},
                 {47, 76, "Holding Mae S.A." + blanks(14)},
                 {77, 100, "341BANCO ITAU SA  010725"},
                 {101, 108, blanks(8)},
                 {109, 110, "MX"},
                 {111, 117, "0000051"},
                 {118, 438, blanks(321)},
                 {439, 444, "000001"}},
                "header");
  expect_fields(recs[1], kDetail, "detail");
  // The 44 digits of the key take 395-438, where the 400 detail has its sequence number, and push
  // that number out to 439-444. Positions 1-394 are the same in both.
  expect_fields(recs[1],
                {{395, 438, "35250612345678000195550010000030011444444449"}, {439, 444, "000002"}},
                "detail");
  expect_fields(recs[2], {{1, 1, "9"}, {2, 438, blanks(437)}, {439, 444, "000003"}}, "trailer");
}

TEST(ItauJan00, EdgeCasesOfTheDetail) {
  struct Case {
    const char* what;
    RowValues changes;
    std::size_t from, to;
    std::string expected;
  };
  // Overlong values are cut at different ends. A title number keeps its last ten characters, so
  // ABC1234567890 loses "ABC"; a nosso número keeps its first eight and an abatement its first
  // thirteen. Short title numbers get blanks on the right, a short nosso número zeros on the left.
  // Interest is rounded to a whole number: 150,5 gives 151, where rounding to the even neighbour
  // would give 150. Acceptance is case-sensitive, so "s" gives N.
  const Case cases[] = {
      {"title number of 5", {{"NUMERO_TITULO", "12345"}}, 111, 120, "12345     "},
      {"title number of 13 loses 3", {{"NUMERO_TITULO", "ABC1234567890"}}, 111, 120, "1234567890"},
      {"guarantor not printed", {{"IMPRIME_SACADOR_AVALISTA", "0"}}, 353, 381, blanks(29)},
      {"lower-case acceptance", {{"ACEITE_COBRANCA", "s"}}, 150, 150, "N"},
      {"interest with decimals rounds",
       {{"VALOR_MORA_DIARIA", "150,5"}},
       161,
       173,
       "0000000000151"},
      {"long nosso número", {{"NOSSO_NUMERO", "1234567890"}}, 63, 70, "12345678"},
      {"short nosso número", {{"NOSSO_NUMERO", "42"}}, 63, 70, "00000042"},
      {"long abatement", {{"VALOR_ABATIMENTO", "123456789012345"}}, 206, 218, "1234567890123"},
      {"no interest", {{"VALOR_MORA_DIARIA", std::nullopt}}, 161, 173, zeros(13)},
  };
  for (const Case& c : cases) {
    RowValues row = cnab400_title();
    // A nullopt replaces the base value like any other, so "no interest" is a row whose column is
    // null, and its field must be all zeros.
    for (const auto& [k, v] : c.changes) row[k] = v;
    const auto recs = jan00({row});
    ASSERT_EQ(recs.size(), 3u) << c.what;
    EXPECT_EQ(recs[1].size(), 400u) << c.what;
    EXPECT_EQ(WriterHarness::at(recs[1], c.from, c.to), c.expected) << c.what;
  }
  // Interest of 14 digits does not fit its 13: the file stops.
  EXPECT_EQ(
      testing_support::refused(itau::jan00_400(),
                               {with(cnab400_title(), {{"VALOR_MORA_DIARIA", "12345678901234"}})}),
      "O valor \"12345678901234\" de VALOR_MORA_DIARIA não cabe nas posições 161-173 do "
      "registro 1 do título 00000003001-1. O arquivo não foi gerado.");
  // Text that is no number leaves the writer as an EConvertError, whereas the value above is a
  // number too long for its field and ends in a message naming the column, positions and title.
  EXPECT_THROW(jan00({with(cnab400_title(), {{"VALOR_MORA_DIARIA", "abc"}})}), EConvertError);
}

TEST(ItauJan00, RemittanceNumberAndParentName) {
  // 15 is filled with zeros to 0000015, while 12345678 is one digit too long and keeps its first
  // seven. Without a parent name the header falls back to the company name; "Mae" replaces it and
  // is padded to thirty characters.
  const struct {
    std::optional<std::string> number, parent;
    std::string at_111_117, at_47_76;
  } cases[] = {
      {"15", std::nullopt, "0000015", "Tarvo Industria e Comercio de "},
      {"12345678", "Mae", "1234567", "Mae" + blanks(27)},
  };
  for (const auto& c : cases) {
    // Item 2 is needed: the 400 header is blank from 101 to 394 and so has no remittance number to
    // look at.
    const auto recs = jan00(
        {with(cnab400_title(), {{"NUMERO_REMESSA", c.number}, {"NOME_EMPRESA_MAE", c.parent}})}, 2);
    EXPECT_EQ(WriterHarness::at(recs[0], 111, 117), c.at_111_117);
    EXPECT_EQ(WriterHarness::at(recs[0], 47, 76), c.at_47_76);
  }
}

TEST(ItauRefusals, ItemsZeroThreeAndNoneAreRefusedWithEmptyFile) {
  // Item 0 is refused by the name CNAB240, while 3 and -1 match no layout and get the message
  // without a name.
  const struct {
    int item;
    const char* message;
  } cases[] = {
      {0, "Layout \"CNAB240\" não disponível para o Banco Itaú."},
      {3, "Layout não disponível para o Banco Itaú."},
      {-1, "Layout não disponível para o Banco Itaú."},
  };
  for (const auto& pair : {std::pair{&itau::jan00_400(), &itau::jan00_444()},
                           std::pair{&itau::quinor_400(), &itau::quinor_444()},
                           std::pair{&itau::pix_400(), &itau::pix_444()},
                           std::pair{&itau::novo_400(), &itau::jan00_444()}}) {
    for (const auto& c : cases) {
      WriterHarness h = harness();
      EXPECT_TRUE(write({pair.first, pair.second}, {cnab400_title()}, c.item, &h).empty());
      EXPECT_EQ(h.services.errors, std::vector<std::string>{c.message}) << c.item;
    }
  }
}

TEST(ItauQuinor, Cnab400EndsWithFortyThreeBlanksWithoutLineEnd) {
  WriterHarness h = harness();
  h.add(cnab400_title(1, 2));
  h.add(cnab400_title(2, 2));
  const std::string bytes = h.write(itau::quinor_400(), 1);
  // Header, two details and trailer take 400 characters plus CR and LF each: 4 x 402 = 1608, and
  // the tail of 43 makes 1651.
  EXPECT_EQ(bytes.size(), 4u * 402u + 43u);
  EXPECT_EQ(bytes.substr(bytes.size() - 45), "\r\n" + blanks(43));
  EXPECT_EQ(bytes.substr(3 * 402, 402), "9" + blanks(393) + "000004\r\n");
}

TEST(ItauQuinor, Cnab444HasHeaderAndTrailerOf400AroundDetailsOf444) {
  const auto recs = write({&itau::quinor_400(), &itau::quinor_444()},
                          {cnab400_title(1, 2), cnab400_title(2, 2)}, 2);
  ASSERT_EQ(recs.size(), 4u);
  EXPECT_EQ(recs[0].size(), 400u);
  EXPECT_EQ(recs[1].size(), 444u);
  EXPECT_EQ(recs[2].size(), 444u);
  EXPECT_EQ(recs[3].size(), 400u);
  expect_fields(recs[0], {{109, 117, "MX0000051"}, {118, 394, blanks(277)}, {395, 400, "000001"}},
                "header");
  // The sequence number comes before the key here, at 395-400, and the key closes the record at
  // 401-444; jan00_444 has them the other way round. recs[2] is the second title, hence 000003.
  expect_fields(recs[2],
                {{395, 400, "000003"}, {401, 444, "35250612345678000195550010000030011444444449"}},
                "detail");
  expect_fields(recs[3], {{395, 400, "000004"}}, "trailer");
}

const char* const kLocation32 = "3f1c2a9e7b5d4c6a8e0f1a2b3c4d5e6f";

std::vector<std::string> pix(const std::vector<RowValues>& rows, int item = 1) {
  return write({&itau::pix_400(), &itau::pix_444()}, rows, item);
}

TEST(ItauPix, InstructionCodeAndRecordThree) {
  // For codes 1 and 71 the location decides: 1 with a location is sent as 71, and 71 without one
  // goes back to 01. Code 2 is sent as 02 and gets no record "3" even with a location. Null and
  // empty both count as no location.
  const struct {
    std::string code;
    std::optional<std::string> location;
    std::string sent;
    bool record3;
  } cases[] = {
      {"1", kLocation32, "71", true},  {"71", std::nullopt, "01", false},
      {"71", "", "01", false},         {"71", kLocation32, "71", true},
      {"2", kLocation32, "02", false}, {"1", std::nullopt, "01", false},
      {"1", "   ", "71", true},  // blanks are a location all the same
  };
  for (const auto& c : cases) {
    const auto recs =
        pix({with(cnab400_title(), {{"CODIGO_INSTRUCAO_COBRANCA", c.code},
                                    {"QR_CODE_ID_LOCATION", c.location},
                                    {"QR_CODE_CHAVE_PIX", "financeiro@tarvo.com.br"}})});
    ASSERT_EQ(recs.size(), c.record3 ? 4u : 3u) << c.code;
    EXPECT_EQ(WriterHarness::at(recs[1], 109, 110), c.sent) << c.code;
    EXPECT_EQ(WriterHarness::at(recs.back(), 395, 400), c.record3 ? "000004" : "000003");
  }
}

TEST(ItauPix, RecordThreeFields) {
  const std::string long_key(80, 'k'), long_location(70, 'L');
  // The two fields are filled in opposite ways: the key stands at the left with blanks after it,
  // 23 + 54 = 77, and the location at the right with zeros before it, 32 + 32 = 64. Longer values
  // are cut to 77 and 64.
  const struct {
    std::string key, location, at_2_78, at_79_142;
  } cases[] = {
      {"financeiro@tarvo.com.br", kLocation32, "financeiro@tarvo.com.br" + blanks(54),
       zeros(32) + kLocation32},
      {long_key, long_location, std::string(77, 'k'), std::string(64, 'L')},
  };
  for (const auto& c : cases) {
    const auto recs = pix({with(
        cnab400_title(), {{"QR_CODE_ID_LOCATION", c.location}, {"QR_CODE_CHAVE_PIX", c.key}})});
    ASSERT_EQ(recs.size(), 4u);
    // The bank's layout: tipo 001 "3", chave PIX 002-078, ID location 079-142,
    // brancos 143-394, sequencial 395-400.
    expect_fields(recs[2],
                  {{1, 1, "3"},
                   {2, 78, c.at_2_78},
                   {79, 142, c.at_79_142},
                   {143, 394, blanks(252)},
                   {395, 400, "000003"}},
                  "record 3");
  }
}

TEST(ItauPix, LinesAreNumberedByTheWriter) {
  const auto recs =
      pix({cnab400_title(1, 3), with(cnab400_title(2, 3), {{"QR_CODE_ID_LOCATION", kLocation32}}),
           cnab400_title(3, 3)});
  ASSERT_EQ(recs.size(), 6u);
  const char* const types = "011319";
  for (std::size_t i = 0; i < recs.size(); ++i) {
    EXPECT_EQ(recs[i][0], types[i]) << i;
    EXPECT_EQ(WriterHarness::at(recs[i], 395, 400), "00000" + std::to_string(i + 1)) << i;
  }
  const auto empty = pix({});
  ASSERT_EQ(empty.size(), 2u);
  EXPECT_EQ(WriterHarness::at(empty[1], 395, 400), "000002");
}

TEST(ItauPix, Cnab444RecordThreeStays400Long) {
  const auto recs = pix({with(cnab400_title(), {{"QR_CODE_ID_LOCATION", kLocation32}})}, 2);
  ASSERT_EQ(recs.size(), 4u);
  EXPECT_EQ(recs[1].size(), 444u);
  EXPECT_EQ(recs[2].size(), 400u);
  // Detail and trailer carry their number at 439-444, and the trailer's 000004 shows that the
  // shorter record "3" between them is counted too.
  EXPECT_EQ(WriterHarness::at(recs[1], 439, 444), "000002");
  EXPECT_EQ(WriterHarness::at(recs[3], 439, 444), "000004");
}

// The guarantor's row as the address statement gives it.
writers::LookupRow guarantor(std::string type = "J",
                             std::string endereco = "AVENIDA RIO BRANCO, 1, CENTRO") {
  // The address must not exceed 45 characters, or the unsigned subtraction wraps round. An empty
  // one becomes 45 blanks, which GuarantorEdgeCases relies on. RG_INSCRICAO has 15 characters, one
  // more than record "5" takes.
  return {{"TIPO_ENTIDADE", type},
          {"RG_INSCRICAO", "987.654.321.000"},
          {"ENDERECO", endereco + blanks(45 - endereco.size())},
          {"CEP", "20040002"},
          {"CIDADE", "RIO DE JANEIRO" + blanks(6)},
          {"UF", "RJ"}};
}

// A nullopt in found stands for a guarantor the lookup doesn't find. When given, asked receives
// the keys looked up, each the statement name, a bar and the CPF/CNPJ.
std::vector<std::string> novo(const std::vector<RowValues>& rows,
                              std::optional<writers::LookupRow> found, int item = 1,
                              std::vector<std::string>* asked = nullptr) {
  WriterHarness h = harness();
  if (found) h.services.rows["Q_BradescoRegistro7|33444555000181"] = *found;
  auto recs = write({&itau::novo_400(), &itau::jan00_444()}, rows, item, &h);
  if (asked) *asked = h.services.looked_up;
  return recs;
}

TEST(ItauNovo, FineRecordByAmountPercentageOrNone) {
  // An amount above zero wins over the rate and gives code 1, with 36 written as 3600 hundredths.
  // Otherwise a rate above zero gives code 2, with 2 written as 200. Null, zero and negative
  // values count as not set, and with neither set the code is 0.
  const struct {
    std::optional<std::string> amount, rate;
    std::string code, value;
  } cases[] = {
      {"36", "2", "1", "0000000003600"},
      {"0", "2", "2", "0000000000200"},
      {std::nullopt, "2", "2", "0000000000200"},
      {"0", "0", "0", zeros(13)},
      {std::nullopt, std::nullopt, "0", zeros(13)},
      {"-5", "-1", "0", zeros(13)},
  };
  for (const auto& c : cases) {
    const auto recs =
        novo({with(cnab400_title(), {{"VALOR_MULTA", c.amount}, {"PORCENTAGEM_MULTA", c.rate}})},
             std::nullopt);
    // Four records in each case: a title without a fine gets its record "2" all the same.
    ASSERT_EQ(recs.size(), 4u);
    // The bank's record "2": código da multa 002, data 003-010, multa 011-023, brancos 024-394.
    expect_fields(recs[2],
                  {{1, 1, "2"},
                   {2, 2, c.code},
                   {3, 10, "21072025"},
                   {11, 23, c.value},
                   {24, 394, blanks(371)},
                   {395, 400, "000003"}},
                  "record 2 " + c.code);
  }
}

TEST(ItauNovo, GuarantorRecordAfterEveryFineRecordWhenFound) {
  std::vector<std::string> asked;
  // The second title names another guarantor, "1", yet the one lookup made uses the first title's
  // number, and its answer serves both titles.
  const auto recs =
      novo({cnab400_title(1, 2), with(cnab400_title(2, 2), {{"CPF_CNPJ_AVALISTA", "1"}})},
           guarantor(), 1, &asked);
  ASSERT_EQ(recs.size(), 8u);
  EXPECT_EQ(asked, std::vector<std::string>{"Q_BradescoRegistro7|33444555000181"});
  // Each title takes three lines, "1", "2" and "5" in that order, so two titles make 1 + 2 x 3 + 1
  // = 8 records.
  const char* const types = "01251259";
  for (std::size_t i = 0; i < recs.size(); ++i) {
    EXPECT_EQ(recs[i][0], types[i]) << i;
    EXPECT_EQ(WriterHarness::at(recs[i], 395, 400), "00000" + std::to_string(i + 1)) << i;
    EXPECT_EQ(recs[i].size(), 400u) << i;
  }
  // Type "J" becomes 02. The registration loses its fifteenth character, the city is cut from
  // twenty characters to fifteen, and the address is filled up to 52: 29 characters and 23 blanks.
  expect_fields(recs[3],
                {{2, 121, blanks(120)},
                 {122, 123, "02"},
                 {124, 137, "987.654.321.00"},
                 {138, 189, "AVENIDA RIO BRANCO, 1, CENTRO" + blanks(23)},
                 {190, 197, "20040002"},
                 {198, 212, "RIO DE JANEIRO "},
                 {213, 214, "RJ"},
                 {215, 394, blanks(180)}},
                "record 5");
  EXPECT_EQ(recs[6].substr(0, 394), recs[3].substr(0, 394));
}

TEST(ItauNovo, GuarantorEdgeCases) {
  // Not found: header, detail, "2" per row, trailer.
  auto recs = novo({cnab400_title(1, 2), cnab400_title(2, 2)}, std::nullopt);
  ASSERT_EQ(recs.size(), 6u);
  EXPECT_EQ(WriterHarness::at(recs[5], 395, 400), "000006");
  // A type other than "J", lower-case "j" included.
  recs = novo({cnab400_title()}, guarantor("j"));
  // Five records: another type does not suppress the "5" but is sent as 01, because the comparison
  // with "J" is case-sensitive.
  ASSERT_EQ(recs.size(), 5u);
  EXPECT_EQ(WriterHarness::at(recs[3], 122, 123), "01");
  // Found with an all-blank address block: no record "5".
  writers::LookupRow blank = guarantor("J", "");
  // Type and registration stay filled, so they don't count when the writer decides on record "5".
  // ENDERECO holds 45 blanks here, so blank text is treated like empty text.
  blank["CEP"] = blank["CIDADE"] = blank["UF"] = "";
  EXPECT_EQ(novo({cnab400_title()}, blank).size(), 4u);
  // No rows: the lookup runs with an empty CPF/CNPJ and finds nothing.
  std::vector<std::string> asked;
  recs = novo({}, guarantor(), 1, &asked);
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(asked, std::vector<std::string>{"Q_BradescoRegistro7|"});
  EXPECT_EQ(WriterHarness::at(recs[1], 395, 400), "000002");
}

TEST(ItauNovo, Cnab444IsTheJanuary2000File) {
  // The guarantor is supplied so that its absence from the file means something: with item 2
  // neither record "2" nor record "5" is written.
  EXPECT_EQ(novo({cnab400_title()}, guarantor(), 2), jan00({cnab400_title()}, 2));
}

TEST(UbsPactual, CollateralServiceAndItsDetailDifferences) {
  WriterHarness h = harness();
  // The base title's number, 00000003001-1, has 13 characters and would stop this file, so one
  // that fits the ten positions replaces it.
  h.add(with(cnab400_title(), {{"NUMERO_TITULO", "NF-12345"}}));
  const auto recs = WriterHarness::records(h.write(itau::ubs_pactual()));
  ASSERT_EQ(recs.size(), 3u);
  expect_fields(recs[0], {{1, 26, "01REMESSA18CAUCAO RECEBIV "}, {77, 94, "341BANCO ITAU SA  "}},
                "header");
  std::vector<At> detail = kDetail;
  // Fields are matched by their first position, so these numbers must stay in step with kDetail.
  // Nosso número and abatement go as zeros whatever the title holds.
  for (At& f : detail) {
    if (f.from == 63) f.text = zeros(8);
    if (f.from == 111) f.text = "NF-12345  ";
    if (f.from == 206) f.text = zeros(13);
  }
  expect_fields(recs[1], detail, "detail");
  // S 10 never cuts: a longer title number stops the file.
  EXPECT_EQ(testing_support::refused(itau::ubs_pactual(),
                                     {with(cnab400_title(), {{"NUMERO_TITULO", "NF-1234567890"}})}),
            "O valor \"NF-1234567890\" de NUMERO_TITULO não cabe nas posições 111-120 do registro "
            "1 do título NF-1234567890. O arquivo não foi gerado.");
  WriterHarness refused = harness();
  // This title's number would itself stop the file, so the single message about the layout also
  // shows that the item is checked first.
  refused.add(cnab400_title());
  EXPECT_EQ(refused.write(itau::ubs_pactual(), 2), "");
  EXPECT_EQ(refused.services.errors,
            std::vector<std::string>{"Layout não disponível para o Banco Itaú."});
}

TEST(Voiter, DetailDifferencesAndItsOwnCnab444Refusal) {
  WriterHarness h = harness();
  h.add(cnab400_title());
  const auto recs = WriterHarness::records(h.write(itau::voiter()));
  ASSERT_EQ(recs.size(), 3u);
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u) << r;
  expect_fields(recs[0],
                {{27, 44, "000000000050412345"},
                 {45, 46, blanks(2)},
                 {47, 76, "Tarvo Industria e Comercio de "},
                 {77, 94, "653VOITER" + blanks(9)}},
                "header");
  // Unlike jan00_400, this map leaves 71-83 and 140-147 blank and writes "6" and "5" at the left
  // of 157-160 and 392-394 without zeros. The guarantor starts one column earlier, at 352, and its
  // forty positions run over the place where jan00_400 has a date, 386-391.
  expect_fields(recs[1],
                {{2, 3, "02"},
                 {18, 35, "000000000050412345"},
                 {36, 37, blanks(2)},
                 {71, 83, blanks(13)},
                 {84, 86, "109"},
                 {140, 147, blanks(8)},
                 {157, 160, "6   "},
                 {193, 205, blanks(13)},
                 {235, 274, "JOSE DA CONCEICAO AVILA MOVEIS" + blanks(10)},
                 {275, 326, "RUA CONCEICAO 1870" + blanks(34)},
                 {327, 334, "12245000"},
                 {352, 391, "FUNDO OMEGA DE RECEBIVEIS" + blanks(15)},
                 {392, 394, "5  "},
                 {395, 400, "000002"}},
                "detail");
  // Item 2 is refused by the name CNAB444 here, while ubs_pactual() answers the same item with the
  // message that names no layout.
  const struct {
    int item;
    const char* message;
  } cases[] = {{0, "Layout \"CNAB240\" não disponível para o Banco Voiter."},
               {2, "Layout \"CNAB444\" não disponível para o Banco Voiter."},
               {3, "Layout não disponível para o Banco Voiter."},
               {-1, "Layout não disponível para o Banco Voiter."}};
  for (const auto& c : cases) {
    WriterHarness r = harness();
    r.add(cnab400_title());
    EXPECT_EQ(r.write(itau::voiter(), c.item), "");
    EXPECT_EQ(r.services.errors, std::vector<std::string>{c.message});
  }
}

}  // namespace
