// The Caixa, Sicredi, Banco do Brasil, generic CNAB 240 and Sicoob writers,
// named on the host program's command line, write the sample remittances of
// their banks: Caixa (7001), Sicredi (7002), Banco do Brasil (7003), CNAB 240 at
// bank 133 (7004), Sicoob in CNAB 240 (7005) and CNAB 400 (7006).
#include <gtest/gtest.h>

#include <string>

#include "host/remessa_export.h"

namespace {

struct ExportCase {
  const char* writer;
  int remessa;
  std::size_t width;  // of every record
  std::string types;  // the first character of each record
  bool counted;       // the file's line number at 395-400 of every record
};

const ExportCase kRuns[] = {
    // header, company-printed detail, two bank-printed details with their messages
    {"ex_gera_remessa_cobranca_caixa", 7001, 400, "0112129", true},
    {"ex_gera_remessa_cobranca_caixav2", 7001, 400, "0112129", true},
    {"ex_gera_remessa_cobranca_caixav3", 7001, 400, "0112129", true},
    // detail, guarantor, discount; bank-printed detail, message, guarantor
    {"ex_gera_remessa_cobranca_sicredi", 7002, 400, "01671269", true},
    {"ex_gera_remessa_cobranca_sicrediv1", 7002, 400, "012671269", true},
    // two registrations, each with its fine record
    {"ex_gera_remessa_cobranca_brasil", 7003, 400, "075759", true},
    {"ex_gera_remessa_cobranca_brasil_cbr641_7pos", 7003, 400, "075759", true},
    {"ex_gera_remessa_cobranca_fidcs_exodus", 7003, 400, "0119", true},
    {"ex_gera_remessa_cobranca_cnab240", 7004, 240, "", false},
    {"ex_gera_remessa_cobranca_sicoob", 7005, 240, "", false},
    {"ex_gera_remessa_cobranca_sicoob", 7006, 400, "019", true},
};

TEST(OwnLayoutsCommand, EveryWriterWritesItsSampleRemittance) {
  const testing_support::SampleExports exports("own_layouts");
  for (const ExportCase& run : kRuns) {
    std::string where;
    const auto r = exports.run(run.writer, run.remessa, where);
    const auto& recs = r.records;
    if (run.width == 240) {
      // File header, batch header, P Q R per title, batch trailer, file trailer.
      ASSERT_GE(recs.size(), 4u) << where << "\n" << r.out;
      const std::size_t titles = (recs.size() - 4) / 3;
      ASSERT_EQ(recs.size(), 3 * titles + 4) << where;
      EXPECT_GT(titles, 0u) << where;
      for (std::size_t i = 0; i < recs.size(); ++i)
        EXPECT_EQ(recs[i].size(), 240u) << where << " line " << i + 1 << ": " << recs[i];
      EXPECT_EQ(recs.back().substr(23, 6), testing_support::six_digits(recs.size())) << where;
      continue;
    }
    ASSERT_EQ(recs.size(), run.types.size()) << where << "\n" << r.out;
    for (std::size_t i = 0; i < recs.size(); ++i) {
      const std::string& rec = recs[i];
      EXPECT_EQ(rec[0], run.types[i]) << where << " line " << i + 1 << ": " << rec;
      EXPECT_EQ(rec.size(), run.width) << where << " line " << i + 1;
      if (run.counted) {
        EXPECT_EQ(rec.substr(rec.size() - 6), testing_support::six_digits(i + 1))
            << where << " line " << i + 1 << ": " << rec;
      }
    }
  }
}

// The message record of a bank-printed Caixa title carries the template of
// bank 738 filled for the title: its invoice, order, client and representative.
TEST(OwnLayoutsCommand, TheCaixaMessageIsTheFilledTemplate) {
  const testing_support::SampleExports exports("own_layouts_msg");
  std::string where;
  const auto r = exports.run("ex_gera_remessa_cobranca_caixa", 7001, where);
  ASSERT_EQ(r.records.size(), 7u) << r.out;
  const std::string message = r.records[3].substr(142, 240);
  EXPECT_EQ(message.substr(0, 80),
            "Referente NF 7001, pedido 7788, cliente 103, representante 15. Apos o vencimento")
      << message;
  // The unregistered title's abatement of 1.234,50 enters its message.
  EXPECT_NE(r.records[5].find("Conceder Abatimento de 1.234,50 sobre o Valor do T"),
            std::string::npos)
      << r.records[5];
}

}  // namespace
