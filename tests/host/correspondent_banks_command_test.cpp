// Every writer of the correspondent banks and factoring receivers, named on the
// host program's command line, writes the sample remittance of its bank: ABC
// Brasil (8001), Autbank at Rendimento (8002), Industrial do Brasil (8003),
// Banestes (8004), Paulista (8005, a boleto message), Rendimento (8006),
// INTERCAP (8007), Nordeste (8008), Indusval (8009), Kobold's map (8010), Rural
// (8011), Factoring NA (8012) and Credit Partners (8013).
#include <gtest/gtest.h>

#include <string>

#include "host/remessa_export.h"

namespace {

struct ExportCase {
  const char* writer;
  int remessa;
  std::size_t lines;     // in the file
  const char* optional;  // the first characters of the records after the header, in order
};

const ExportCase kRuns[] = {
    {"ex_gera_remessa_cobranca_abc_brasil", 8001, 4, "119"},
    {"ex_gera_remessa_cobranca_abc_brasilv2", 8001, 7, "154159"},
    {"ex_gera_remessa_cobranca_correspondente_autbank", 8002, 3, "19"},
    {"ex_gera_remessa_cobranca_industrial_brasil", 8003, 6, "15159"},
    {"ex_gera_remessa_cobranca_industrial_brasilv2", 8003, 7, "154159"},
    {"ex_gera_remessa_cobranca_industrial_brasilv3", 8003, 7, "154159"},
    {"ex_gera_remessa_cobranca_banestes", 8004, 7, "111119"},  // two sacador records
    {"ex_gera_remessa_cobranca_paulista", 8005, 5, "1219"},    // the message record "2"
    {"ex_gera_remessa_cobranca_rendimento", 8006, 4, "119"},
    {"ex_gera_remessa_cobranca_rendimento_v2", 8006, 7, "154159"},
    {"ex_gera_remessa_cobranca_intercap", 8007, 3, "19"},
    {"ex_gera_remessa_cobranca_banconordeste", 8008, 4, "119"},
    {"ex_gera_remessa_cobranca_indusval", 8009, 4, "119"},
    {"ex_gera_remessa_cobranca_kobold", 8010, 4, "119"},
    {"ex_gera_remessa_cobranca_trend_bank", 8010, 4, "119"},
    {"ex_gera_remessa_cobranca_zfac", 8010, 4, "119"},
    {"ex_gera_remessa_cobranca_rural", 8011, 3, "19"},
    {"ex_gera_remessa_cobranca_factoring_na", 8012, 4, "119"},
    {"ex_gera_remessa_cobranca_creditpartners", 8013, 6, "14319"},
};

TEST(CorrespondentBanksCommand, EveryWriterWritesItsSampleRemittance) {
  const testing_support::SampleExports exports("correspondents");
  for (const ExportCase& run : kRuns) {
    std::string where;
    const auto r = exports.run(run.writer, run.remessa, where);
    const auto& recs = r.records;
    ASSERT_EQ(recs.size(), run.lines) << where << "\n" << r.out;
    EXPECT_EQ(recs.front().substr(0, 1), "0") << where;
    std::string kinds;
    for (std::size_t i = 1; i < recs.size(); ++i) kinds += recs[i].substr(0, 1);
    EXPECT_EQ(kinds, run.optional) << where;
    for (std::size_t i = 0; i < recs.size(); ++i) {
      const std::string& rec = recs[i];
      EXPECT_EQ(rec.size(), 400u) << where << " line " << i + 1 << ": " << rec;
      // The line number closes the record (five digits in Kobold's details).
      const std::string number = testing_support::six_digits(i + 1).substr(1);
      EXPECT_EQ(rec.substr(rec.size() - 5), number) << where << " line " << i + 1 << ": " << rec;
    }
  }
}

// The Paulista file carries the title's newest boleto message, split at its
// line ends, in the record after its detail.
TEST(CorrespondentBanksCommand, PaulistaWritesTheNewestBoletoMessage) {
  const testing_support::SampleExports exports("paulista");
  std::string where;
  const auto r = exports.run("ex_gera_remessa_cobranca_paulista", 8005, where);
  ASSERT_EQ(r.records.size(), 5u) << r.out;
  const std::string& message = r.records[2];
  using testing_support::WriterHarness;
  const auto line = [](const std::string& text) {
    return text + std::string(69 - text.size(), ' ');
  };
  EXPECT_EQ(WriterHarness::at(message, 38, 106), line("Nao receber apos 30 dias do vencimento"));
  EXPECT_EQ(WriterHarness::at(message, 108, 176), line("Apos o vencimento, multa de 2%"));
  EXPECT_EQ(WriterHarness::at(message, 178, 246), line("Pedido 8009 - entrega total"));
  EXPECT_EQ(WriterHarness::at(message, 248, 316), std::string(69, ' '));
}

}  // namespace
