// Every writer of the Bradesco-style family, named on the host program's command
// line, writes the sample remittances: a CNAB 400 account that prints its
// avalista, a CNAB 444 account and a Bocom BBM account.
#include <gtest/gtest.h>

#include <string>

#include "host/remessa_export.h"

namespace {

const char* const kWriters[] = {
    "ex_gera_remessa_cobranca_athena",
    "ex_gera_remessa_cobranca_sifra_bradesco",
    "ex_gera_remessa_cobranca_sulinvest",
    "ex_gera_remessa_cobranca_bocombradesco",
    "ex_gera_remessa_cobranca_bocombbm",
    "ex_gera_remessa_cobranca_bocombbm107",
    "ex_gera_remessa_cobranca_bradesco_sacador",
    "ex_gera_remessa_cobranca_bradesco_sacador_registro7",
    "ex_gera_remessa_cobranca_vale_cred",
    "ex_gera_remessa_cobranca_sifra_opiniao",
    "ex_gera_remessa_cobranca_bradesco_factoring",
    "ex_gera_remessa_cobranca_bradesco_generica",
    "ex_gera_remessa_cobranca_qi_quata",
    "ex_gera_remessa_cobranca_qi_quata_v2",
    "ex_gera_remessa_cobranca_uy3",
    "ex_gera_remessa_cobranca_finaxis",
    "ex_gera_remessa_cobranca_ouribank",
    "ex_gera_remessa_cobranca_BMP",
};

TEST(BradescoFamilyCommand, EveryWriterWritesTheSampleRemittances) {
  const testing_support::SampleExports exports("family");
  for (const char* writer : kWriters) {
    for (const int remessa : {1001, 1002, 1003}) {
      std::string where;
      const auto r = exports.run(writer, remessa, where);
      const auto& recs = r.records;
      // Writers of CNAB 400 alone refuse the 444 account: an empty file.
      if (remessa == 1002 && recs.empty()) continue;
      EXPECT_GE(recs.size(), 3u) << where << "\n" << r.out;
      if (recs.size() < 3) continue;
      EXPECT_EQ(recs.front().substr(0, 9), "01REMESSA") << where;
      EXPECT_EQ(recs.back().substr(0, 1), "9") << where;
      for (std::size_t i = 0; i < recs.size(); ++i) {
        const std::string& rec = recs[i];
        const bool key_detail = rec[0] == '1' && rec.size() == 444 && remessa == 1002;
        EXPECT_TRUE(rec.size() == 400 || key_detail)
            << where << " line " << i + 1 << " of " << rec.size() << " characters: " << rec;
        EXPECT_EQ(testing_support::WriterHarness::at(rec, 395, 400),
                  testing_support::six_digits(i + 1))
            << where << " line " << i + 1;
      }
    }
  }
}

}  // namespace
