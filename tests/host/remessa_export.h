// Runs `tarvo remessa gerar` on a remittance of the sample data, with a writer
// named on the command line or through the generation road, and reads back the
// file it wrote, for the tests that take writers through the host program.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/command.h"
#include "support/test_db.h"
#include "writers/writer_harness.h"

namespace testing_support {

struct ExportRun {
  int status;
  std::string out;
  std::vector<std::string> records;  // the file's records, a tail without line end last
};

// `options` follow `remessa gerar --remessa KEY --arquivo PATH`.
inline ExportRun run_gerar(const TestDatabase& db, int remessa, const std::string& path,
                           const std::string& options) {
  std::remove(path.c_str());
  const auto r = run_command("TARVO_DB_NAME=" + db.name() + " " + TARVO_HOST_PATH +
                             " remessa gerar --remessa " + std::to_string(remessa) + " --arquivo " +
                             path + options + " 2>&1");
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return {r.status, r.out, WriterHarness::records(ss.str())};
}

// The named writer alone, without the road's checks and recording.
inline ExportRun run_export(const TestDatabase& db, const std::string& writer, int remessa,
                            const std::string& path) {
  return run_gerar(db, remessa, path, " --export " + writer);
}

// Through the generation road, with the writer its account (else its bank) names.
inline ExportRun run_generation(const TestDatabase& db, int remessa, const std::string& path) {
  return run_gerar(db, remessa, path, " --empresa 1");
}

// The sample data in a throwaway database and a file the writers write to
// (removed at the end): each run is expected to end well.
class SampleExports {
 public:
  explicit SampleExports(const std::string& name)
      : path_(::testing::TempDir() + name + "_" + db_.name() + ".rem") {
    load_sample(db_);
  }
  ~SampleExports() { std::remove(path_.c_str()); }
  // Runs the writer on the remittance; `where` names the run in messages. A
  // writer that refuses the layout item leaves the empty file, exits 2 and
  // names no file written.
  ExportRun run(const std::string& writer, int remessa, std::string& where) const {
    where = writer + " remessa " + std::to_string(remessa);
    ExportRun r = run_export(db_, writer, remessa, path_);
    const bool refused = r.records.empty();
    EXPECT_EQ(r.status, refused ? 2 : 0) << where << "\n" << r.out;
    EXPECT_EQ(r.out.find("arquivo=") == std::string::npos, refused) << where << "\n" << r.out;
    return r;
  }
  // Runs the generation road on the remittance, with the writer its account
  // (else its bank) names.
  ExportRun generate(int remessa) const { return run_generation(db_, remessa, path_); }

 private:
  TestDatabase db_;
  std::string path_;
};

// The line number `n` in six digits.
inline std::string six_digits(std::size_t n) {
  const std::string s = std::to_string(n);
  return std::string(6 - s.size(), '0') + s;
}

}  // namespace testing_support
