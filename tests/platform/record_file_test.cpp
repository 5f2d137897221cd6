/*
 * Checks a writer that gathers records in a temporary file next to its target and puts them under
 * the target's name when commit is called. Each test works in a folder of its own, so listing that
 * folder shows whether a temporary was left behind. A writer destroyed without commit, or one that
 * fails, has to leave the earlier content alone, and failures come out as std::system_error with
 * the path in the message. Expected contents are compared as raw bytes, because both the encoding
 * and the line ends matter.
 */
#include "platform/text/record_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

class RecordFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A random name keeps test processes that run at the same time out of each other's folders.
    std::random_device rd;
    dir_ = fs::path(::testing::TempDir()) / ("record_file_" + std::to_string(rd()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // The error_code form doesn't throw when the folder can't be removed, so cleaning up doesn't
    // hide the result of the test.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Binary mode keeps CR and LF as they lie on disk.
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void write(const fs::path& p, const std::string& bytes) {
    // The unnamed stream closes at the end of the statement, so the bytes are in the file before
    // the caller goes on.
    std::ofstream(p, std::ios::binary) << bytes;
  }
  // The order of a directory listing is unspecified, so tests compare the list itself just where
  // one entry is expected and otherwise its size.
  std::vector<fs::path> entries() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename());
    return out;
  }

  fs::path dir_;
};

TEST_F(RecordFileTest, WritesWindows1252RecordsEachEndedByCrLf) {
  const fs::path target = dir_ / "CB010100.REM";
  {
    text::RecordFile file(target);
    file.write_record("01REMESSA AÇÃO");
    // write_text adds no line end and isn't counted: its text shares a line with the following
    // record, and three records are reported.
    file.write_text("é€");
    file.write_record("9");
    file.write_record("");
    EXPECT_EQ(file.records(), 3u);
    file.commit();
  }
  // The literal is split after \x80 because a hex escape takes as many hex digits as follow;
  // joined to the 9 it would be read as \x809. In Windows-1252 the euro sign is the single byte
  // 80.
  EXPECT_EQ(read(target),
            "01REMESSA A\xC7\xC3O\r\n\xE9\x80"
            "9\r\n\r\n");
  EXPECT_EQ(entries(), std::vector<fs::path>{"CB010100.REM"});
}

TEST_F(RecordFileTest, NothingIsWrittenUntilCommit) {
  const fs::path target = dir_ / "out.txt";
  {
    text::RecordFile file(target);
    file.write_record("LINE");
    EXPECT_FALSE(fs::exists(target));
    // The temporary lies beside the target, with a short name of its own.
    ASSERT_EQ(entries().size(), 1u);
    EXPECT_TRUE(entries()[0].string().starts_with(".tarvo")) << entries()[0];
    // The eight digits stand for any eight characters; just the length of the name is compared.
    EXPECT_EQ(entries()[0].string().size(), std::string(".tarvo12345678.tmp").size());
  }
  EXPECT_TRUE(entries().empty());
}

TEST_F(RecordFileTest, AbandonedWriterLeavesAnExistingTargetAlone) {
  const fs::path target = dir_ / "out.txt";
  write(target, "OLD\r\n");
  {
    text::RecordFile file(target);
    file.write_record("NEW");
  }
  EXPECT_EQ(read(target), "OLD\r\n");
  EXPECT_EQ(entries().size(), 1u);
}

TEST_F(RecordFileTest, CommitReplacesAnExistingFile) {
  const fs::path target = dir_ / "out.txt";
  // The old content is longer than the new, so writing in place without truncating would leave a
  // tail that the comparison catches.
  write(target, "A MUCH LONGER OLD CONTENT\r\n");
  text::RecordFile file(target);
  file.write_record("NEW");
  file.commit();
  EXPECT_EQ(read(target), "NEW\r\n");
  EXPECT_EQ(entries().size(), 1u);
  // Commit ends the writer. Writing afterwards is a mistake of the caller and gives logic_error,
  // unlike the system_error of a failed file operation.
  EXPECT_THROW(file.write_record("late"), std::logic_error);
}

TEST_F(RecordFileTest, TwoWritersOfOneTargetUseSeparateTemporaries) {
  const fs::path target = dir_ / "out.txt";
  text::RecordFile a(target);
  text::RecordFile b(target);
  a.write_record("A");
  b.write_record("B");
  EXPECT_EQ(entries().size(), 2u);
  // The first commit must not touch the temporary of the other writer; the last one to commit
  // decides the content.
  a.commit();
  EXPECT_EQ(read(target), "A\r\n");
  b.commit();
  EXPECT_EQ(read(target), "B\r\n");
}

TEST_F(RecordFileTest, MissingFolderFailsWithThePathInTheMessage) {
  const fs::path target = dir_ / "missing" / "out.txt";
  try {
    // The constructor already creates the temporary in the target's folder, so a missing folder is
    // noticed before any record is written.
    text::RecordFile file(target);
    FAIL() << "no error";
  } catch (const std::system_error& e) {
    EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
  }
}

TEST_F(RecordFileTest, FailedCommitThrowsAndRemovesTheTemporary) {
  // A non-empty folder under the target name cannot be replaced by a file.
  const fs::path target = dir_ / "taken";
  fs::create_directories(target / "inner");
  // Opening works, since the temporary lies beside the folder named taken; the error comes when
  // commit tries to replace that folder.
  text::RecordFile file(target);
  file.write_record("X");
  EXPECT_THROW(file.commit(), std::system_error);
  EXPECT_EQ(entries(), std::vector<fs::path>{"taken"});
  EXPECT_TRUE(fs::is_directory(target / "inner"));
}

TEST_F(RecordFileTest, ManyRecordsAreWrittenCompletely) {
  const fs::path target = dir_ / "big.txt";
  const std::string record(240, 'X');
  text::RecordFile file(target);
  for (int i = 0; i < 100000; ++i) file.write_record(record);
  file.commit();
  EXPECT_EQ(file.records(), 100000u);
  // Each record takes 240 characters plus CR and LF, 242 bytes.
  EXPECT_EQ(fs::file_size(target), 100000u * 242);
}

TEST_F(RecordFileTest, RecordsOfManyBuffersArriveInTheirOrder) {
  // Far more than one buffer, with characters the code page changes.
  const fs::path target = dir_ / "ordered.txt";
  std::string expected;
  text::RecordFile file(target);
  for (int i = 0; i < 60000; ++i) {
    char record[64];
    std::snprintf(record, sizeof record, "%08d ação %040d", i, i);
    file.write_record(record);
    // The record is UTF-8: eight digits and a space make 9 bytes, and "ação " takes 7 because ç
    // and ã need two each, so the second number starts at byte 16. In the code page the same word
    // is one byte per letter.
    expected += std::string(record, 9) + "a\xE7\xE3o " + std::string(record + 16) + "\r\n";
  }
  file.commit();
  // Compared with EXPECT_TRUE because EXPECT_EQ would print both strings, over 3 MB each, on a
  // mismatch.
  EXPECT_TRUE(read(target) == expected);
  EXPECT_EQ(entries(), std::vector<fs::path>{"ordered.txt"});
}

TEST_F(RecordFileTest, AWriteThatFailsPastTheFirstBufferLeavesTheOldFileAndNoTemporary) {
  // Files may grow to 1 MiB only: a write past it fails (EFBIG) long before the
  // last record; the error comes out of that write or of commit.
  const fs::path target = dir_ / "limited.txt";
  write(target, "old");
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // By default SIGXFSZ ends the process; with the signal ignored, the write returns an error that
  // the writer can report.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = before;
  // Just the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again afterwards.
  limited.rlim_cur = 1 << 20;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  bool failed = false;
  try {
    text::RecordFile file(target);
    // 40000 records of 102 bytes make about 4 MB, well past the limit of 1048576 bytes.
    for (int i = 0; i < 40000; ++i) file.write_record(std::string(100, 'Z'));
    file.commit();
  } catch (const std::system_error& e) {
    failed = true;
    EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
  }
  // The limit holds for the whole process, so it is lifted before the checks and before any later
  // test writes a file.
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previous);
  EXPECT_TRUE(failed);
  EXPECT_EQ(read(target), "old");
  EXPECT_EQ(entries(), std::vector<fs::path>{"limited.txt"});
}

TEST_F(RecordFileTest, CommitWithoutRecordsWritesAnEmptyFileOverTheOldOne) {
  const fs::path fresh = dir_ / "fresh.txt";
  // No record is written, so the file at the target comes from commit alone.
  text::RecordFile(fresh).commit();
  ASSERT_TRUE(fs::exists(fresh));
  EXPECT_EQ(fs::file_size(fresh), 0u);

  const fs::path old = dir_ / "old.txt";
  write(old, "CONTENT");
  text::RecordFile(old).commit();
  EXPECT_EQ(fs::file_size(old), 0u);
}

// A link at the name: the file it points to is replaced, the link stays a link,
// and a run that fails leaves both as they were.
// The file is made in the folder its name gives: a link at the name (or a
// chain of them) is refused, and nothing is made where it points.
TEST_F(RecordFileTest, LinkAtTheNameIsRefused) {
  fs::create_directories(dir_ / "real");
  const fs::path real = dir_ / "real" / "CB.REM";
  const fs::path link = dir_ / "CB.REM";
  write(real, "OLD");
  fs::create_symlink(real, link);
  // LATER.REM doesn't exist yet: the name leads over mid to a missing file, so a check that
  // follows links would find nothing there.
  const fs::path later = dir_ / "real" / "LATER.REM";
  fs::create_symlink(later, dir_ / "mid");
  fs::create_symlink(dir_ / "mid", dir_ / "LATER.REM");
  for (const fs::path& name : {link, dir_ / "LATER.REM"}) {
    try {
      text::RecordFile file(name);
      ADD_FAILURE() << "opened through the link " << name;
    } catch (const std::system_error& e) {
      // Just the start is compared, because system_error appends the text of its error code to the
      // message.
      EXPECT_TRUE(std::string(e.what()).starts_with(
          "O arquivo não é gravado sobre um link simbólico: '" + name.string() + "'"))
          << e.what();
    }
  }
  EXPECT_EQ(read(real), "OLD");
  EXPECT_FALSE(fs::exists(later));
  // Listing the folder behind the links shows that no temporary was made there either.
  std::vector<fs::path> in_real;
  for (const auto& e : fs::directory_iterator(dir_ / "real")) in_real.push_back(e.path());
  EXPECT_EQ(in_real, std::vector<fs::path>{real});
}

}  // namespace
