// What the engine does with the target file when a run succeeds, fails or is
// refused, whatever the layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/db/connection.h"
#include "writers/record_map.h"
#include "writers/writer_harness.h"

namespace {

namespace fs = std::filesystem;
using testing_support::WriterHarness;
using namespace writers;

Layout small_layout() {
  Layout l;
  l.length = 0;  // records of any length
  l.items = {1};
  l.refusals = {"CNAB240 não", "Outro não"};
  l.numbering = Numbering::Counter;
  l.header = {{{lit("0"), record_number() | N(6)}}};
  l.per_row = {{{{lit("1"), percent_0000("VALOR") | N(5), record_number() | N(6)}}}};  // a number
  l.trailer = {{{lit("9"), record_number() | N(6)}}};
  return l;
}

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Run A writes the file; run B on the same path fails halfway: A's file stays,
// and nothing else is left in the folder.
TEST(WriteFile, AFailingRunKeepsTheFileOfTheRunBefore) {
  WriterHarness a;
  a.add({{"VALOR", "12"}});
  const std::string good = a.write(small_layout());
  ASSERT_EQ(good, "0000001\r\n101200000002\r\n9000003\r\n");

  WriterHarness b;
  b.path = a.path;
  b.add({{"VALOR", "12"}});
  b.add({{"VALOR", "x"}});
  EXPECT_THROW(b.write(small_layout()), std::exception);
  EXPECT_EQ(slurp(a.path), good);
  for (const auto& e : fs::directory_iterator(a.path.parent_path()))
    EXPECT_EQ(e.path().filename().string().find(a.path.filename().string() + ".tmp"),
              std::string::npos);
}

// A link at the name: the file it points to takes the new bytes, an empty file
// when the layout is refused, and keeps its bytes when the run fails.
// A link at the name would send the file out of its folder: refused, naming it,
// and what the link points to stays as it was.
TEST(WriteFile, ALinkAtTheNameIsRefused) {
  WriterHarness h;
  const fs::path real = h.path.parent_path() / (h.path.filename().string() + ".real");
  std::ofstream(real) << "OLD";
  fs::create_symlink(real, h.path);
  h.add({{"VALOR", "x"}});
  for (const int item : {1, 2}) {
    try {
      h.write(small_layout(), item);
      ADD_FAILURE() << "written through the link";
    } catch (const std::system_error& e) {
      EXPECT_EQ(
          std::string(e.what()).rfind(
              "O arquivo não é gravado sobre um link simbólico: '" + h.path.string() + "'", 0),
          0u)
          << e.what();
    }
    EXPECT_TRUE(fs::is_symlink(h.path));
    EXPECT_EQ(slurp(real), "OLD");
  }
  fs::remove(real);
}

// The temporary file has a short name of its own beside the target, so a target
// of the longest name the file system takes is written.
TEST(WriteFile, ATargetOfTheLongestNameIsWritten) {
  WriterHarness h;
  h.path = h.path.parent_path() / std::string(254, 'r');
  fs::remove(h.path);
  h.add({{"VALOR", "12"}});
  EXPECT_EQ(h.write(small_layout()), "0000001\r\n101200000002\r\n9000003\r\n");
  fs::remove(h.path);
}

// Rows that fail while read, then fail again when the engine goes back to the
// first row (a connection lost under the statement): the first error is the one
// the caller sees.
class LostRows final : public DataSource {
 public:
  void first() override {
    if (lost_) throw db::Error("not connected to the database", "08003");
  }
  void next() override {
    lost_ = true;
    throw db::Error("server closed the connection unexpectedly", "08006");
  }
  bool eof() const override { return false; }
  int find(std::string_view) const override { return 0; }
  std::string text(int) const override { return "1"; }
  bool is_null(int) const override { return false; }
  bool is_text(int) const override { return true; }
  double stored_number(int) const override { return 1; }

 private:
  bool lost_ = false;
};

TEST(WriteFile, TheErrorShownIsTheOneThatStoppedTheRun) {
  WriterHarness h;
  LostRows rows;
  Job job;
  job.path = h.path;
  job.item = 1;
  job.rows = &rows;
  job.services = &h.services;
  try {
    write_file(small_layout(), job);
    FAIL() << "no error";
  } catch (const db::Error& e) {
    EXPECT_STREQ(e.what(), "server closed the connection unexpectedly");
  }
  EXPECT_FALSE(fs::exists(h.path));
}

}  // namespace
