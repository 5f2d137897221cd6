// The CNAB 240 importers on files built at the FEBRABAN positions
// (febraban-cnab240-v10.6: record type at 8, segment at 14, movement code
// 16-17; segment T: nosso número 38-57, title at the company 106-130; segment
// U: paid 78-92, other expenses 108-122, occurrence date 138-145, credit date
// 146-153; batch header: credit date 200-207; file header: return code "2"
// at 143) and the positions the importers read besides them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "importers/importer_routines.h"
#include "importers/retorno_fixture.h"
#include "platform/ui/abort.h"

namespace {

using retorno_testing::joined;
using retorno_testing::record;

std::string record240(std::initializer_list<std::pair<int, std::string>> fields) {
  return record(fields).substr(0, 240);
}

const std::string kFileHeader = record240({{1, "23700000"}, {143, "2"}});
const std::string kFileHeader756 = record240({{1, "75600000"}, {143, "2"}});
// Batch header: credit date 20/03/2024 at 200-207.
const std::string kBatchHeader = record240({{1, "23700011"}, {200, "20032024"}});

// Segment T of title 101 (seu número: account key, title key) with a movement code.
std::string segment_t(const std::string& movement, const std::string& seu_numero,
                      const std::string& nosso = "00000000000000000123") {
  return record240({{8, "3"}, {14, "T"}, {16, movement}, {38, nosso}, {106, seu_numero}});
}
std::string segment_u(const std::string& occurred = "15032024",
                      const std::string& credited = "18032024") {
  return record240({{8, "3"},
                    {14, "U"},
                    {78, "000000000010000"},
                    {108, "000000000000250"},
                    {138, occurred},
                    {146, credited}});
}

const std::string kTitle101 = "0000000001000000000000101";

class Cnab240Test : public retorno_testing::RetornoTest {
 protected:
  Cnab240Test() {
    more_sql =
        "INSERT INTO tarvo_fin.banco (codigo_banco, nome) VALUES (756, 'Sicoob') "
        "ON CONFLICT DO NOTHING";
  }
  void run(void (*importer)(TF_ArquivoRetornoDetalhe**), int bank, int item,
           const std::vector<std::string>& lines) {
    importa_linhas(importer, lines, bank, item);
  }
};

TEST_F(Cnab240Test, ATAndUPairMakesOneRowCompletedTwice) {
  run(ImportaRetornoCobrancaCNAB240, 237, 0,
      {kFileHeader, kBatchHeader, segment_t("06", kTitle101), segment_u(),
       record240({{8, "3"}, {14, "Y"}, {16, "99"}}),  // another segment: not read
       segment_t("02", "0000000001000000000000102"), segment_u("14032024", "00000000"),
       record240({{8, "5"}}), record240({{8, "9"}})});
  ASSERT_EQ(rows().record_count(), 2);
  EXPECT_EQ(at(0, "LINHA"), "1");
  EXPECT_EQ(at(0, "SEU_NUMERO"), kTitle101);
  EXPECT_EQ(at(0, "NOSSO_NUMERO"), "00000000000000000123");
  EXPECT_EQ(at(0, "SEQUENCIAL_TITULO_RECEBER"), "101");
  EXPECT_EQ(at(0, "SEQUENCIAL_CONTA_CORRENTE"), "1");
  EXPECT_EQ(at(0, "CODIGO_OCORRENCIA"), "6");
  EXPECT_EQ(at(0, "DATA_MOVIMENTO"), "15/03/2024");
  EXPECT_EQ(at(0, "VALOR_DESPESA"), "2,5");
  EXPECT_EQ(at(0, "VALOR_PAGO"), "100");
  EXPECT_EQ(at(0, "DATA_CREDITO"), "18/03/2024");
  EXPECT_EQ(at(0, "EXECUTA_MOV_BANCARIO"), "1");
  EXPECT_EQ(at(0, "EXECUTA_RET_INSTRUCAO"), "1");
  EXPECT_EQ(at(0, "DATA_OPERACAO"), "");
  EXPECT_EQ(at(0, "MOTIVO_REJEICAO"), "");
  // LINHA is the ordinal of the T record, not the line of the file.
  EXPECT_EQ(at(1, "LINHA"), "2");
  EXPECT_EQ(at(1, "SEQUENCIAL_TITULO_RECEBER"), "102");
  EXPECT_EQ(at(1, "DATA_CREDITO"), "");
  EXPECT_EQ(at(1, "EXECUTA_MOV_BANCARIO"), "");
}

TEST_F(Cnab240Test, AUWithoutItsTChangesNothingAndAFailedTStillCounts) {
  // The second T is cut before its title key (a damaged line): its U is
  // skipped, and the third T is the third.
  run(ImportaRetornoCobrancaCNAB240, 237, 0,
      {kFileHeader, segment_u(), segment_t("06", kTitle101), segment_u(),
       segment_t("06", kTitle101).substr(0, 110), segment_u("01012024", "01012024"),
       segment_t("02", "0000000001000000000000102"), segment_u()});
  ASSERT_EQ(rows().record_count(), 2);
  EXPECT_EQ(at(0, "DATA_MOVIMENTO"), "15/03/2024");
  EXPECT_EQ(at(1, "LINHA"), "3");
}

TEST_F(Cnab240Test, ADamagedUIsReportedAndTheRowKeepsWhatTheTGaveIt) {
  std::string u = segment_u();
  u[60] = '\x01';
  ui::ScriptedDriver shown;
  run(ImportaRetornoCobrancaCNAB240, 237, 0, {kFileHeader, segment_t("06", kTitle101), u});
  ASSERT_EQ(rows().record_count(), 1);
  EXPECT_EQ(at(0, "SEQUENCIAL_TITULO_RECEBER"), "101");
  EXPECT_EQ(at(0, "DATA_MOVIMENTO"), "");
  EXPECT_EQ(at(0, "VALOR_PAGO"), "0");  // as the completion of the T left it
  ASSERT_EQ(shown.shown().size(), 1u);
  EXPECT_EQ(shown.shown()[0].text,
            "Linhas do arquivo de retorno que não foram importadas:\rLinha 3: linha danificada: "
            "byte de controle 0x01 na posição 61");
}

TEST_F(Cnab240Test, Bank341AndTheLayoutItemMoveFields) {
  // Nosso número 38-57 holds "1234567890" + "ABCDEFGHIJ"; the account number
  // 24-35 holds "9999999" + "12345" (account 3 of bank 341 is 0012345).
  const std::string t = record240({{8, "3"},
                                   {14, "T"},
                                   {16, "08"},
                                   {24, "999999912345"},
                                   {38, "1234567890ABCDEFGHIJ"},
                                   {106, "0000000000000000000000000"}});
  struct Case {
    int bank, item;
    const char* nosso_numero;
    const char* account;
    const char* settles;  // movement 08
  } cases[] = {
      {341, 0, "4567890AB", "3", "1"},  // 41-49, account 31-35
      {237, 0, "1234567890ABCDEFGHIJ", "0", ""},
      {341, 1, "0ABCDEFGHIJ", "3", "1"},  // 47-57
      {237, 1, "0ABCDEFGHIJ", "0", ""},
  };
  for (const auto& c : cases) {
    run(ImportaRetornoCobrancaCNAB240, c.bank, c.item, {kFileHeader, t, segment_u()});
    ASSERT_EQ(rows().record_count(), 1) << c.bank << "/" << c.item;
    EXPECT_EQ(at(0, "NOSSO_NUMERO"), c.nosso_numero) << c.bank << "/" << c.item;
    EXPECT_EQ(at(0, "SEQUENCIAL_CONTA_CORRENTE"), c.account) << c.bank << "/" << c.item;
    EXPECT_EQ(at(0, "EXECUTA_MOV_BANCARIO"), c.settles) << c.bank << "/" << c.item;
  }
}

TEST_F(Cnab240Test, ManyPairsAreSearchedTogetherWithTheSameAnswers) {
  // Bank 341 reads the account number at 31-35 (account 3); titles by key
  // (201, of bank 341) and none; once and ten times over: the rows repeat, the statements
  // do not.
  const std::vector<std::string> mix = {
      record240({{8, "3"},
                 {14, "T"},
                 {16, "06"},
                 {24, "9999999123459"},
                 {106, "0000000000000000000000201"}}),
      segment_u(),
      record240({{8, "3"}, {14, "T"}, {16, "06"}, {24, "9999999123459"}, {116, "999"}}),
      segment_u()};
  auto import = [&](int copies) {
    std::vector<std::string> lines = {kFileHeader};
    for (int i = 0; i < copies; ++i) lines.insert(lines.end(), mix.begin(), mix.end());
    return sent_by([&] { run(ImportaRetornoCobrancaCNAB240, 341, 0, lines); });
  };
  const auto few = import(1);
  ASSERT_EQ(rows().record_count(), 2);
  const auto many = import(10);
  ASSERT_EQ(rows().record_count(), 20);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(at(i, "SEQUENCIAL_TITULO_RECEBER"), i % 2 ? "0" : "201") << i;
    EXPECT_EQ(at(i, "SEQUENCIAL_CONTA_CORRENTE"), "3") << i;
    EXPECT_EQ(at(i, "LINHA"), std::to_string(i + 1)) << i;
  }
  EXPECT_EQ(many.size(), few.size());
}

TEST_F(Cnab240Test, SettlementByMovementCode) {
  struct Case {
    void (*importer)(TF_ArquivoRetornoDetalhe**);
    int bank;
    const char* movement;
    const char* settles;
  } cases[] = {
      {ImportaRetornoCobrancaCNAB240, 237, "17", "1"},
      {ImportaRetornoCobrancaCNAB240, 237, "25", "1"},
      {ImportaRetornoCobrancaCNAB240, 237, "10", ""},
      {ImportaRetornoCobrancaCNAB240, 341, "10", "1"},
      {ImportaRetornoCobrancaSicoob, 756, "25", ""},
      {ImportaRetornoCobrancaSicoob, 756, "09", "1"},
  };
  for (const auto& c : cases) {
    run(c.importer, c.bank, 0,
        {c.bank == 756 ? kFileHeader756 : kFileHeader, segment_t(c.movement, kTitle101),
         segment_u()});
    ASSERT_EQ(rows().record_count(), 1) << c.bank << " " << c.movement;
    EXPECT_EQ(at(0, "EXECUTA_MOV_BANCARIO"), c.settles) << c.bank << " " << c.movement;
  }
}

TEST_F(Cnab240Test, CaucionadaCreditDate) {
  // Account key 2: caucionada, credits account 1.
  const std::string caucionada = "0000000002000000000000101";
  struct Case {
    bool batch_header;
    const char* occurred;
    const char* expected;
  } cases[] = {
      {true, "15032024", "15/03/2024"},   // the occurrence date
      {true, "00000000", "20/03/2024"},   // else the batch's credit date
      {false, "00000000", "19/03/2024"},  // else the credit date itself
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines = {kFileHeader};
    if (c.batch_header) lines.push_back(kBatchHeader);
    lines.push_back(segment_t("06", caucionada));
    lines.push_back(segment_u(c.occurred, "19032024"));
    run(ImportaRetornoCobrancaCNAB240, 237, 0, lines);
    ASSERT_EQ(rows().record_count(), 1);
    EXPECT_EQ(at(0, "SEQUENCIAL_CONTA_ORIGINAL"), "2");
    EXPECT_EQ(at(0, "DATA_CREDITO"), c.expected) << c.occurred;
  }
}

TEST_F(Cnab240Test, SicoobReadsItsOwnPositions) {
  // CNAB 240: nosso número always 38-57, whatever the item.
  run(ImportaRetornoCobrancaSicoob, 756, 0,
      {kFileHeader756, segment_t("06", kTitle101, "0000000000000000777A"), segment_u()});
  ASSERT_EQ(rows().record_count(), 1);
  EXPECT_EQ(at(0, "NOSSO_NUMERO"), "0000000000000000777A");
  EXPECT_EQ(at(0, "LINHA"), "1");

  // CNAB 400 (the Part's positions; Sicoob's manual puts the nosso número at
  // 71-82 and the credit date at 296-301): seu número 38-62, nosso número
  // 63-73, occurrence 109-110 and its date 111-116, credit date 176-181,
  // expenses 189-201, paid 254-266, sequence 395-400; header "02RETORNO" with
  // 756 at 77-79.
  const std::string header = record({{1, "02RETORNO"}, {77, "756"}, {95, "200324"}});
  const std::string detail = record({{1, "1"},
                                     {38, kTitle101},
                                     {63, "00000000999"},
                                     {109, "06"},
                                     {111, "150324"},
                                     {176, "180324"},
                                     {189, "0000000000250"},
                                     {254, "0000000010000"},
                                     {319, "00"},
                                     {395, "000007"}});
  run(ImportaRetornoCobrancaSicoob, 756, 1, {header, detail});
  ASSERT_EQ(rows().record_count(), 1);
  EXPECT_EQ(at(0, "NOSSO_NUMERO"), "00000000999");
  EXPECT_EQ(at(0, "LINHA"), "7");
  EXPECT_EQ(at(0, "DATA_MOVIMENTO"), "15/03/2024");
  EXPECT_EQ(at(0, "DATA_CREDITO"), "18/03/2024");
  EXPECT_EQ(at(0, "VALOR_DESPESA"), "2,5");
  EXPECT_EQ(at(0, "VALOR_PAGO"), "100");
  EXPECT_EQ(at(0, "MOTIVO_REJEICAO"), "");
  EXPECT_EQ(at(0, "DATA_OPERACAO"), "");

  // A CNAB 400 file of another bank is refused.
  EXPECT_THROW(
      run(ImportaRetornoCobrancaSicoob, 756, 1, {record({{1, "02RETORNO"}, {77, "237"}}), detail}),
      ui::Abort);
  EXPECT_EQ(rows().record_count(), 0);
}

TEST_F(Cnab240Test, OtherItemsImportNothingAndSayNothing) {
  for (auto importer : {ImportaRetornoCobrancaCNAB240, ImportaRetornoCobrancaSicoob})
    for (int item : {2, 3}) {
      ui::ScriptedDriver shown;
      run(importer, 237, item, {kFileHeader, segment_t("06", kTitle101), segment_u()});
      EXPECT_EQ(rows().record_count(), 0);
      EXPECT_TRUE(shown.shown().empty());
    }
}

TEST_F(Cnab240Test, AByteOrderMarkBeforeTheHeaderIsNoPartOfIt) {
  const std::vector<std::string> lines = {
      kFileHeader, kBatchHeader,          segment_t("06", kTitle101),
      segment_u(), record240({{8, "5"}}), record240({{8, "9"}})};
  for (const std::string end : {"\r\n", "\n"}) {
    ui::ScriptedDriver shown;
    prepara(write("CB150301.RET", "\xEF\xBB\xBF" + joined(lines, end)), 237, 0, 0);
    importa(ImportaRetornoCobrancaCNAB240);
    ASSERT_EQ(rows().record_count(), 1) << end.size();
    EXPECT_EQ(at(0, "SEQUENCIAL_TITULO_RECEBER"), "101");
    EXPECT_TRUE(shown.shown().empty());
  }
}

TEST_F(Cnab240Test, TheFirstLineMustBeAReturnFileHeader) {
  ui::ScriptedDriver shown;
  EXPECT_THROW(
      run(ImportaRetornoCobrancaCNAB240, 237, 0,
          {record240({{1, "23700000"}, {143, "1"}}), segment_t("06", kTitle101), segment_u()}),
      ui::Abort);
  EXPECT_EQ(rows().record_count(), 0);
  ASSERT_EQ(shown.shown().size(), 1u);
  EXPECT_NE(shown.shown()[0].text.find("na posição 143"), std::string::npos);
}

}  // namespace
