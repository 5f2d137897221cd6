// Every writer's sample remittance (host/sample/remessas.tsv) through the
// generation road of the host program, as the demo writes it: every record has
// its layout's exact length, the records are numbered in order and the trailer's
// counts and totals are those of the remittance. Each remittance holds six
// instructions, each for a title of its own (Indusval's, entries only: two):
// entries of 1.800,00 (with an invoice) and 920,40, an abatement on 640,00, a
// due-date change on 1.250,00, a write-off of 480,00 and a protest on 2.100,00,
// 7.190,40 in all.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "face/export_table.h"
#include "host/remessa_export.h"
#include "platform/db/query.h"
#include "support/sql_script.h"

namespace {

using testing_support::six_digits;
using testing_support::WriterHarness;

enum class Width {
  k400,  // every record 400 long
  k444,  // records "1" (the details) 444 long, the others 400
  k240,  // CNAB 240: every record 240 long
};

struct Field {
  std::size_t from, to;
  std::string text;
};

struct SampleCase {
  const char* writer;  // after ex_gera_remessa_cobranca_
  int remessa;
  const char* kinds;  // the first character of each record, in order
  Width width = Width::k400;
  // Where a detail carries its number: 395-400, or 396-400 (five digits).
  int number_digits = 6;
  std::vector<Field> trailer = {};  // positions of the trailer besides its number
};

// The remittance's six titles and their value: 7.190,40.
const std::string kTotal13 = "0000000719040";
// The trailer's count (8 records with header and trailer, or 6 titles) and total at 2-20.
const std::vector<Field> kRecords8{{2, 7, "000008"}, {8, 20, kTotal13}};
const std::vector<Field> kTitles6{{2, 7, "000006"}, {8, 20, kTotal13}};
// Safra's trailer: 6 titles, the total, and the file's sequence at 392-394.
std::vector<Field> safra_trailer(const char* sequence) {
  return {{369, 376, "00000006"}, {377, 391, "00" + kTotal13}, {392, 394, sequence}};
}

const SampleCase kCases[] = {
    {"bradesco", 20001, "01111119"},
    {"athena", 20002, "01111119"},
    {"sifra_bradesco", 20003, "014111119"},  // the invoice's record "4"
    {"sulinvest", 20004, "01111119"},
    // A record "7" with the guarantor's address after every detail.
    {"bocombradesco", 20005, "01717171717179"},
    {"bocombbm", 20006, "01717171717179"},
    {"bocombbm107", 20007, "01414141414149"},  // record "4": the invoice, zeros without one
    {"bradesco_sacador", 20008, "01111119"},
    {"bradesco_sacador_registro7", 20009, "01717171717179"},
    {"vale_cred", 20010, "01111119"},
    {"sifra_opiniao", 20011, "01111119"},
    {"bradesco_factoring", 20012, "01111119"},
    {"bradesco_generica", 20013, "01111119", Width::k444},
    {"qi_quata", 20014, "01717171717179"},
    {"qi_quata_v2", 20015, "01717171717179"},
    {"uy3", 20016, "01717171717179"},
    {"finaxis", 20017, "01717171717179"},
    {"ouribank", 20018, "012111119"},  // the invoice key in record "2"
    {"BMP", 20019, "01111119"},
    {"itau_jan00", 20020, "01111119"},
    {"itau_jan00Quinor", 20021, "01111119", Width::k444},
    {"itau_jan00_qrcodepix", 20022, "01111119"},
    // Record "2" (the fine) after every detail, record "5" (the guarantor) after it.
    {"itau_novoCNAB400", 20023, "01251251251251251259"},
    {"ubspactual", 20024, "01111119"},
    {"voiter", 20025, "01111119"},
    {"itau", 20026, "01111119"},
    {"santander", 20027, "01111119", Width::k400, 6, kRecords8},
    {"santanderV2_0", 20028, "01111119", Width::k400, 6, kRecords8},
    {"banespa", 20029, "01111119", Width::k400, 6, kTitles6},
    {"citibank", 20030, "01111119"},
    {"bic", 20031, "01212121212129"},  // a record "2" after every detail
    {"hsbc", 20032, "01111119"},
    {"unibanco", 20033, "01111119"},
    // The message record "8" after every detail; 6 titles of 7.190,40.
    {"real", 20034, "01818181818189", Width::k400, 6, kTitles6},
    // Entries go as instruction 24, each followed by the guarantor's record "1".
    {"banestes", 20035, "0111111119"},
    {"paulista", 20036, "01111119"},
    {"banconordeste", 20037, "01111119"},
    {"indusval", 20038, "0119"},
    {"kobold", 20039, "01111119", Width::k400, 5},
    {"trend_bank", 20040, "01111119", Width::k400, 5},
    {"zfac", 20041, "01111119", Width::k400, 5},
    {"rural", 20042, "01111119"},
    {"factoring_na", 20043, "01111119"},
    // The invoice's record "4" and a record "3" after every title with a fine.
    {"creditpartners", 20044, "014311311139"},
    {"abc_brasil", 20045, "01111119"},
    {"abc_brasilv2", 20046, "015415151515159"},  // the guarantor's "5", the invoice's "4"
    {"correspondente_autbank", 20047, "01111119"},
    {"industrial_brasil", 20048, "01515151515159"},
    {"industrial_brasilv2", 20049, "015415151515159"},
    {"industrial_brasilv3", 20050, "015415151515159"},
    {"rendimento", 20051, "01111119"},
    {"rendimento_v2", 20052, "015415151515159"},
    {"intercap", 20053, "01111119"},
    // The message record "2" after the title the bank prints.
    {"caixa", 20054, "011211119"},
    {"caixav2", 20055, "011211119"},
    {"caixav3", 20056, "011211119"},
    // The guarantor's "6" after every detail; the bank-printed title's message "2"
    // and its discount's "7" (version 1: a message for every title).
    {"sicredi", 20057, "0161267161616169", Width::k400, 6, {{2, 5, "1748"}, {6, 10, "00623"}}},
    {"sicrediv1",
     20058,
     "012612671261261261269",
     Width::k400,
     6,
     {{2, 5, "1748"}, {6, 10, "00658"}}},
    {"brasil", 20059, "0757577779"},  // the fine's record "5" after each registration
    {"brasil_cbr641_7pos", 20060, "0757577779"},
    {"fidcs_exodus", 20061, "01111119"},
    // File and batch headers, segments P, Q and R per title, batch and file trailers.
    {"cnab240", 20062, "1111111111111111111111", Width::k240},
    {"sicoob", 20063, "01111119"},
    {"safra", 20064, "01111119", Width::k400, 6, safra_trailer("164")},
    {"safrav1", 20065, "01111119", Width::k400, 6, safra_trailer("165")},
    {"safrav2", 20066, "01111119", Width::k400, 6, safra_trailer("166")},
    {"safrav3", 20067, "01111119", Width::k400, 6, safra_trailer("167")},
    {"daycoval", 20068, "014111119"},  // the invoice's record "4"
    {"daycovalv1", 20069, "014111119"},
    {"daycoval_102018", 20070, "014111119"},
    {"daycovalv2", 20071, "014111119"},
    {"sofisa", 20072, "01111119"},
    {"sofisav2", 20073, "01515151515159", Width::k444},  // the guarantor's "5"
    {"sofisav2_sacador", 20074, "01111119"},
    {"sofisav3_sacador", 20075, "01111119"},
    {"sofisav4_sacador", 20076, "01111119"},
    {"fibra", 20077, "01111119"},
    {"fibra_v3", 20078, "01111119"},
    {"fibra_v4", 20079, "014111119"},
    {"fibra_v5", 20080, "014111119"},
    {"pine", 20081, "014111119"},
    {"cruzeirodosul", 20082, "01111119"},
    {"prosper", 20083, "01111119"},
    {"c6bank", 20084, "01111119", Width::k444},
    {"votorantim", 20085, "01111119"},
};

std::string writer_name(const SampleCase& c) {
  return std::string("ex_gera_remessa_cobranca_") + c.writer;
}

std::size_t expected_length(Width width, char kind) {
  if (width == Width::k240) return 240;
  return width == Width::k444 && kind == '1' ? 444 : 400;
}

// CNAB 240: the records' types (8), the segments' sequence in the batch (9-13),
// the batch trailer's count of its records and the file trailer's counts.
void expect_cnab240(const std::vector<std::string>& recs, const std::string& where) {
  ASSERT_GE(recs.size(), 4u) << where;
  const std::size_t titles = (recs.size() - 4) / 3;
  std::string types;
  for (const std::string& r : recs) types += WriterHarness::at(r, 8, 8);
  EXPECT_EQ(types, "01" + std::string(3 * titles, '3') + "59") << where;
  for (std::size_t i = 0; i < 3 * titles; ++i) {
    const std::string& segment = recs[2 + i];
    EXPECT_EQ(WriterHarness::at(segment, 9, 13), six_digits(i + 1).substr(1)) << where;
    EXPECT_EQ(WriterHarness::at(segment, 14, 14), std::string(1, "PQR"[i % 3])) << where;
  }
  EXPECT_EQ(WriterHarness::at(recs[recs.size() - 2], 18, 23), six_digits(recs.size() - 2)) << where;
  EXPECT_EQ(WriterHarness::at(recs.back(), 18, 23), "000001") << where;
  EXPECT_EQ(WriterHarness::at(recs.back(), 24, 29), six_digits(recs.size())) << where;
}

// The record's number where its layout writes it.
std::string number_of(const std::string& rec, char kind, int digits) {
  return kind == '1' && digits == 5 ? WriterHarness::at(rec, 396, 400)
                                    : WriterHarness::at(rec, 395, 400);
}

TEST(SampleRemittancesCommand, EveryWritersFileHasItsLayoutsRecords) {
  const testing_support::SampleExports sample("sample_remittance");
  for (const SampleCase& c : kCases) {
    const std::string where = writer_name(c) + " remessa " + std::to_string(c.remessa);
    const auto r = sample.generate(c.remessa);
    ASSERT_EQ(r.status, 0) << where << "\n" << r.out;
    const auto& recs = r.records;
    std::string kinds;
    for (const std::string& rec : recs) kinds += rec.substr(0, 1);
    EXPECT_EQ(kinds, c.kinds) << where << "\n" << r.out;
    if (kinds != c.kinds) continue;
    if (c.width == Width::k240) {
      for (std::size_t i = 0; i < recs.size(); ++i)
        EXPECT_EQ(recs[i].size(), 240u) << where << " line " << i + 1;
      expect_cnab240(recs, where);
      continue;
    }
    for (std::size_t i = 0; i < recs.size(); ++i) {
      const std::string& rec = recs[i];
      const std::string line = where + " line " + std::to_string(i + 1) + ": " + rec;
      const std::string number = six_digits(i + 1);
      EXPECT_EQ(rec.size(), expected_length(c.width, rec[0])) << line;
      EXPECT_EQ(number_of(rec, rec[0], c.number_digits),
                rec[0] == '1' && c.number_digits == 5 ? number.substr(1) : number)
          << line;
    }
    for (const Field& f : c.trailer)
      EXPECT_EQ(WriterHarness::at(recs.back(), f.from, f.to), f.text)
          << where << " trailer " << f.from << "-" << f.to;
  }
}

// The manifest of the sample remittances names every writer of the module once,
// with the remittance the table above runs and its account, which names the
// writer.
TEST(SampleRemittancesCommand, TheManifestListsEveryWriterWithItsRemittance) {
  std::istringstream manifest(testing_support::read_source_file("host/sample/remessas.tsv"));
  std::string line;
  ASSERT_TRUE(std::getline(manifest, line));
  EXPECT_EQ(line, "gerador\tremessa\tconta");
  std::map<std::string, std::pair<int, int>> listed;
  while (std::getline(manifest, line)) {
    std::istringstream fields(line);
    std::string writer;
    int remessa = 0, conta = 0;
    fields >> writer >> remessa >> conta;
    EXPECT_TRUE(listed.emplace(writer, std::make_pair(remessa, conta)).second) << line;
  }
  std::set<std::string> writers;
  for (const EntryPoint& e : EntryPoints())
    if (e.kind == EntryKind::Writer) writers.emplace(e.name);
  std::set<std::string> in_table;
  for (const SampleCase& c : kCases) {
    const std::string name = writer_name(c);
    in_table.insert(name);
    const auto it = listed.find(name);
    ASSERT_NE(it, listed.end()) << name;
    EXPECT_EQ(it->second.first, c.remessa) << name;
  }
  EXPECT_EQ(in_table, writers);
  EXPECT_EQ(listed.size(), writers.size());

  testing_support::TestDatabase db;
  testing_support::load_sample(db);
  db::Connection c;
  db.connect(c);
  testing_support::enable_role(c);
  for (const auto& [writer, keys] : listed) {
    db::Query q(c);
    q.sql = {"SELECT C.REMESSA_COBRANCA_ELETRONICA, C.ATIVA", "  FROM TARVO_FIN.REMESSA R",
             "  JOIN TARVO_FIN.CONTA_CORRENTE C",
             "    ON C.SEQUENCIAL_CONTA_CORRENTE = R.SEQUENCIAL_CONTA_CORRENTE",
             " WHERE R.SEQUENCIAL_REMESSA = :REMESSA AND C.SEQUENCIAL_CONTA_CORRENTE = :CONTA"};
    q.param("REMESSA") = static_cast<double>(keys.first);
    q.param("CONTA") = static_cast<double>(keys.second);
    q.open();
    ASSERT_FALSE(q.eof()) << writer;
    EXPECT_EQ(q.field("REMESSA_COBRANCA_ELETRONICA").as_string(), writer);
    EXPECT_EQ(q.field("ATIVA").as_string(), "S") << writer;
  }
}

}  // namespace
