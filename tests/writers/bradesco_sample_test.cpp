// The Bradesco writer end to end: the sample host data, the detail form's
// statement, the entry point found in the module's table. Expected positions
// come from the record map and the sample rows, worked by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "face/export_table.h"
#include "platform/ui/driver.h"
#include "remittance/arquivo_remessa_detalhe.h"
#include "support/module_fixture.h"
#include "support/sql_script.h"
#include "writers/writer_harness.h"

using testing_support::WriterHarness;

namespace {

class BradescoSampleTest : public testing_support::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    connect("1");
    testing_support::load_script(connection(), "host/sample/sample.sql");
    path = std::filesystem::temp_directory_path() /
           ("bradesco_sample_" + std::to_string(::getpid()) + ".rem");
  }
  void TearDown() override {
    std::filesystem::remove(path);
    ModuleTest::TearDown();
  }

  // Generates a remittance through the writer's entry point, as the generation does.
  std::vector<std::string> generate(double remessa, int item) {
    auto* form = new TF_ArquivoRemessaDetalhe(nullptr, connection());
    std::unique_ptr<TF_ArquivoRemessaDetalhe> owner(form);
    form->qryRemessaCNAB400.fetch_batch = 2;  // walks batches, goes back for the trailer
    form->qryRemessaCNAB400.param("CODIGO_BANCO") = 237.0;
    form->qryRemessaCNAB400.param("SEQUENCIAL_REMESSA") = remessa;
    form->qryRemessaCNAB400.open();
    form->nome_arquivo = path.string();
    form->rgLayout->set_item_index(item);
    const EntryPoint* writer =
        FindEntryPoint("ex_gera_remessa_cobranca_bradesco", EntryKind::Writer);
    EXPECT_NE(writer, nullptr);
    writer->routine(&form);
    EXPECT_EQ(form->qryRemessaCNAB400.record_number(), 0);  // back on the first row
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return WriterHarness::records(ss.str());
  }

  std::filesystem::path path;
};

std::string blanks(int n) {
  return std::string(n, ' ');
}

struct Pos {
  std::size_t from, to;
  std::string expected;
};

void expect_positions(const std::string& record, const std::vector<Pos>& positions) {
  for (const auto& p : positions)
    EXPECT_EQ(WriterHarness::at(record, p.from, p.to), p.expected) << p.from << "-" << p.to;
}

}  // namespace

TEST_F(BradescoSampleTest, Cnab400AccountFile) {
  const auto recs = generate(1, 1);
  ASSERT_EQ(recs.size(), 7u);  // header, five instructions, trailer
  for (const auto& r : recs) EXPECT_EQ(r.size(), 400u);

  expect_positions(
      recs[0], {
                   {1, 26, "01REMESSA01COBRANCA       "},
                   {27, 46, "00000000000004567890"},            // the account's code at the bank
                   {47, 76, "TARVO DEMONSTRACAO INDUSTRIA E"},  // company name folded, cut to 30
                   {77, 94, "237BRADESCO       "},
                   {95, 100, "200525"},  // remittance of 20/05/2025
                   {101, 110, blanks(8) + "MX"},
                   {111, 117, "0000015"},
                   {118, 394, blanks(277)},
                   {395, 400, "000001"},
               });

  // First instruction: entry of title 1 (invoice 1001, instalment 1).
  expect_positions(
      recs[1],
      {
          {1, 20, "10000000000000000000"},
          {21, 37, "00090338100123456"},          // wallet 09, branch 3381, account 0012345-6
          {38, 62, "0000000001000000000000001"},  // account 1, title 1
          {63, 70, "00020200"},                   // 2% fine
          // Wallet 09 and number 00000001001, modulo 11 weights 2-7: remainder 4, digit 7.
          {71, 82, "000000010017"},
          {83, 94, "00000000002N"},  // the company prints the boleto
          {95, 108, blanks(11) + "2" + blanks(2)},
          {109, 110, "01"},  // entry
          {111, 120, "1001-1    "},
          {121, 126, "110625"},
          {127, 139, "0000000150000"},  // 1.500,00
          {140, 147, "00000000"},
          {148, 150, "01N"},  // species DM
          {151, 160, "1205250000"},
          {161, 173, "0000000000050"},  // 1.500,00 x 0,033% = 0,495 a day
          {174, 218, "000000" + std::string(39, '0')},
          {219, 234, "0211222333000181"},
          {235, 274, "ACAO COMERCIAL DE ALIMENTOS LTDA" + blanks(8)},
          {275, 299, "RUA CONCEICAO 245" + blanks(8)},
          {300, 314, "SAO JOSE DOS SP"},  // the city of the client's postal code, cut to 13
          {315, 334, blanks(12) + "12245000"},
          {335, 394, blanks(60)},
          {395, 400, "000002"},
      });
  for (std::size_t i = 1; i <= 5; ++i)
    EXPECT_EQ(WriterHarness::at(recs[i], 395, 400), "00000" + std::to_string(i + 1));

  EXPECT_EQ(recs[6], "9" + blanks(393) + "000007");
}

TEST_F(BradescoSampleTest, Cnab444AccountFileCarriesTheInvoiceKeyAndTheGuarantor) {
  const auto recs = generate(2, 2);
  ASSERT_EQ(recs.size(), 7u);
  EXPECT_EQ(recs[0].size(), 400u);
  EXPECT_EQ(recs[6], "9" + blanks(393) + "000007");
  const std::string& d = recs[1];  // title 6: invoice 1002, instalment 1
  ASSERT_EQ(d.size(), 444u);
  expect_positions(d, {
                          {21, 37, "00090338100543210"},
                          {38, 62, "0000000002000000000000006"},
                          // Wallet 09 and number 00000001003: remainder 8, digit 3.
                          {71, 82, "000000010033"},
                          {111, 120, "1002-1    "},
                          {127, 139, "0000000214025"},
                          {235, 274, "DISTRIBUIDORA SAO JOSE S.A." + blanks(13)},
                          {335, 394, "FUNDO DE RECEBIVEIS D AVILA" + blanks(33)},
                          {395, 400, "000002"},
                          {401, 444, "35250512345678000195550010000010021203040501"},
                      });
}

TEST_F(BradescoSampleTest, ARefusedLayoutLeavesAnEmptyFile) {
  ui::ScriptedDriver driver;
  const auto recs = generate(1, 0);
  EXPECT_TRUE(recs.empty());
  EXPECT_TRUE(std::filesystem::exists(path));
  ASSERT_EQ(driver.shown().size(), 1u);
  EXPECT_EQ(driver.shown()[0].caption, ".:: Erro ::.");
  EXPECT_EQ(driver.shown()[0].text, "Layout \"CNAB240\" não disponível para o Banco Bradesco.");
}
