// Every writer of the Itaú map, Santander, Citibank, BIC, HSBC, Unibanco, Real
// and the old Itaú map, named on the host program's command line, writes the
// sample remittances of its bank: Itaú CNAB 400 (3001, with PIX locations and a
// registered guarantor) and CNAB 444 (3002), the old Itaú layout (3003),
// Santander (3004), Real (3005), Citibank (3006) and BIC (3007).
#include <gtest/gtest.h>

#include <string>

#include "host/remessa_export.h"

namespace {

struct ExportCase {
  const char* writer;
  int remessa;
  std::size_t length;       // of the details
  std::size_t lines;        // in the file, a tail without line end not counted
  std::size_t frame = 400;  // of the header and the trailer
};

const ExportCase kRuns[] = {
    {"ex_gera_remessa_cobranca_itau_jan00", 3001, 400, 5},
    {"ex_gera_remessa_cobranca_itau_jan00", 3002, 444, 4, 444},
    {"ex_gera_remessa_cobranca_itau_jan00Quinor", 3001, 400, 5},
    {"ex_gera_remessa_cobranca_itau_jan00Quinor", 3002, 444, 4},
    {"ex_gera_remessa_cobranca_itau_jan00_qrcodepix", 3001, 400, 6},  // one record "3"
    {"ex_gera_remessa_cobranca_itau_jan00_qrcodepix", 3002, 444, 4, 444},
    {"ex_gera_remessa_cobranca_itau_novoCNAB400", 3001, 400, 11},  // records "2" and "5"
    {"ex_gera_remessa_cobranca_itau_novoCNAB400", 3002, 444, 4, 444},
    {"ex_gera_remessa_cobranca_ubspactual", 3001, 400, 5},
    {"ex_gera_remessa_cobranca_voiter", 3001, 400, 5},
    {"ex_gera_remessa_cobranca_itau", 3003, 400, 4},
    {"ex_gera_remessa_cobranca_santander", 3004, 400, 4},
    {"ex_gera_remessa_cobranca_santanderV2_0", 3004, 400, 4},
    {"ex_gera_remessa_cobranca_banespa", 3004, 400, 4},
    {"ex_gera_remessa_cobranca_citibank", 3006, 400, 3},
    {"ex_gera_remessa_cobranca_bic", 3007, 400, 6},  // a record "2" per title
    {"ex_gera_remessa_cobranca_hsbc", 3004, 400, 4},
    {"ex_gera_remessa_cobranca_unibanco", 3004, 400, 4},
    {"ex_gera_remessa_cobranca_real", 3005, 400, 6},  // a message record per title
};

TEST(ItauAndBanksCommand, EveryWriterWritesItsSampleRemittance) {
  const testing_support::SampleExports exports("itau_banks");
  for (const ExportCase& run : kRuns) {
    std::string where;
    auto r = exports.run(run.writer, run.remessa, where);
    auto& recs = r.records;
    // Quinor's CNAB 400 file ends with 43 blanks without a line end.
    if (!recs.empty() && recs.back() == "<no CR LF>" + std::string(43, ' ')) recs.pop_back();
    ASSERT_EQ(recs.size(), run.lines) << where << "\n" << r.out;
    EXPECT_EQ(recs.front().substr(0, 9), "01REMESSA") << where;
    EXPECT_EQ(recs.back().substr(0, 1), "9") << where;
    for (std::size_t i = 0; i < recs.size(); ++i) {
      const std::string& rec = recs[i];
      const bool detail = i > 0 && i + 1 < recs.size() && rec[0] == '1';
      EXPECT_EQ(rec.size(), detail ? run.length : run.frame)
          << where << " line " << i + 1 << ": " << rec;
      // The line number closes the record, or precedes the invoice key (Quinor's 444).
      const std::string number = testing_support::six_digits(i + 1);
      EXPECT_TRUE(rec.substr(rec.size() - 6) == number ||
                  testing_support::WriterHarness::at(rec, 395, 400) == number)
          << where << " line " << i + 1 << ": " << rec;
    }
  }
  // Writers of CNAB 400 alone refuse the CNAB 444 account: an empty file.
  for (const char* writer :
       {"ex_gera_remessa_cobranca_ubspactual", "ex_gera_remessa_cobranca_voiter"}) {
    std::string where;
    const auto r = exports.run(writer, 3002, where);
    EXPECT_TRUE(r.records.empty()) << writer;
  }
}

}  // namespace
