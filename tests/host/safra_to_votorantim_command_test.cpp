// Every writer of Safra, Daycoval, Sofisa, Fibra, Pine, C6 Bank, Cruzeiro do
// Sul, Prosper and Votorantim, named on the host program's command line, writes
// the sample remittance of its bank (75nn): two titles, the first with an
// invoice, a fine and an abatement sent with instruction 1, the second with an
// abatement sent with instruction 4; the Sofisa and C6 accounts send CNAB 444.
#include <gtest/gtest.h>

#include <string>

#include "host/remessa_export.h"

namespace {

struct ExportCase {
  const char* writer;
  int remessa;
  std::size_t length;  // of the details
  std::size_t lines;
  const char* kinds;  // the first character of each line
};

const ExportCase kRuns[] = {
    {"ex_gera_remessa_cobranca_safra", 7501, 400, 4, "0119"},
    {"ex_gera_remessa_cobranca_safrav1", 7501, 400, 4, "0119"},
    {"ex_gera_remessa_cobranca_safrav2", 7501, 400, 5, "01619"},  // the abatement in record "6"
    {"ex_gera_remessa_cobranca_safrav3", 7501, 400, 5, "01619"},
    {"ex_gera_remessa_cobranca_daycoval", 7502, 400, 5, "01419"},  // the invoice in record "4"
    {"ex_gera_remessa_cobranca_daycovalv1", 7502, 400, 5, "01419"},
    {"ex_gera_remessa_cobranca_daycoval_102018", 7502, 400, 5, "01419"},
    {"ex_gera_remessa_cobranca_daycovalv2", 7502, 400, 5, "01419"},
    {"ex_gera_remessa_cobranca_sofisa", 7503, 444, 4, "0119"},
    {"ex_gera_remessa_cobranca_sofisav2", 7503, 444, 6, "015159"},  // the guarantor in "5"
    {"ex_gera_remessa_cobranca_sofisav2_sacador", 7503, 444, 4, "0119"},
    {"ex_gera_remessa_cobranca_sofisav3_sacador", 7503, 444, 4, "0119"},
    {"ex_gera_remessa_cobranca_sofisav4_sacador", 7503, 444, 4, "0119"},
    {"ex_gera_remessa_cobranca_fibra", 7504, 400, 4, "0119"},
    {"ex_gera_remessa_cobranca_fibra_v3", 7504, 400, 4, "0119"},
    {"ex_gera_remessa_cobranca_fibra_v4", 7504, 400, 5, "01419"},
    {"ex_gera_remessa_cobranca_fibra_v5", 7504, 400, 5, "01419"},
    {"ex_gera_remessa_cobranca_pine", 7505, 400, 5, "01419"},
    {"ex_gera_remessa_cobranca_c6bank", 7506, 444, 4, "0119"},
    {"ex_gera_remessa_cobranca_cruzeirodosul", 7507, 400, 4, "0119"},
    {"ex_gera_remessa_cobranca_prosper", 7508, 400, 4, "0119"},
    {"ex_gera_remessa_cobranca_votorantim", 7509, 400, 4, "0119"},
};

TEST(SafraToVotorantimCommand, EveryWriterWritesItsSampleRemittance) {
  const testing_support::SampleExports exports("safra_votorantim");
  for (const ExportCase& run : kRuns) {
    std::string where;
    const auto r = exports.run(run.writer, run.remessa, where);
    const auto& recs = r.records;
    ASSERT_EQ(recs.size(), run.lines) << where << "\n" << r.out;
    for (std::size_t i = 0; i < recs.size(); ++i) {
      const std::string& rec = recs[i];
      const std::string line = where + " line " + std::to_string(i + 1) + ": " + rec;
      EXPECT_EQ(rec.substr(0, 1), std::string(1, run.kinds[i])) << line;
      EXPECT_EQ(rec.size(), rec[0] == '1' ? run.length : 400u) << line;
      EXPECT_EQ(testing_support::WriterHarness::at(rec, 395, 400),
                testing_support::six_digits(i + 1))
          << line;
    }
  }
}

}  // namespace
