// A writer reading a batched statement whose connection drops half-way: the
// error that stopped the run reaches the caller, not one raised while the
// engine and the query clean up, and no file is left under the target name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/db/query.h"
#include "support/test_db.h"
#include "writers/data_source.h"
#include "writers/record_map.h"
#include "writers/writer_harness.h"

namespace {

using namespace writers;

class LostConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reader.definition = database.definition();
    database.connect(killer);
  }

  void open_reader() {
    reader.open();
    db::Query pid(reader);
    pid.sql = {"SELECT pg_backend_pid() AS pid"};
    pid.open();
    reader_pid = pid.field("pid").as_int();
  }

  // A layout of one record per row whose field ends the reader's session from
  // the second connection when it reaches row `at`.
  Layout layout_killing_at(int at) {
    Layout l;
    l.length = 0;  // records of any length
    l.numbering = Numbering::Counter;
    l.per_row = {{Record{{col("N"), computed([this, at](writers::Run& run) {
                            if (run.integer("N") == at) terminate_reader();
                            return std::string();
                          })}},
                  {}}};
    return l;
  }

  void terminate_reader() {
    db::Query q(killer);
    q.sql = {"SELECT pg_terminate_backend(CAST(:pid AS integer), 5000) AS done"};
    q.param("pid") = reader_pid;
    q.open();
    ASSERT_TRUE(q.field("done").value().as_bool());
  }

  testing_support::TestDatabase database;
  db::Connection reader, killer;
  std::int64_t reader_pid = 0;
};

TEST_F(LostConnectionTest, TheErrorThatStoppedTheRunIsTheOneRaised) {
  // In batches of 2, so the drop is met by a fetch in the middle of the rows;
  // with and without a transaction of the caller around the cursor.
  for (const bool in_transaction : {false, true}) {
    SCOPED_TRACE(in_transaction ? "inside the caller's transaction" : "outside any transaction");
    open_reader();
    if (in_transaction) reader.begin();
    db::Query rows(reader);
    rows.fetch_batch = 2;
    rows.sql = {"SELECT g AS n FROM generate_series(1, 10) g ORDER BY g"};
    rows.open();
    QuerySource source(rows);
    testing_support::FakeServices services;
    testing_support::WriterHarness files;
    Job job;
    job.path = files.path;
    job.item = 1;
    job.rows = &source;
    job.services = &services;
    try {
      write_file(layout_killing_at(3), job);
      FAIL() << "the run went on without its connection";
    } catch (const db::Error& e) {
      const std::string message = e.what();
      EXPECT_EQ(message.find("not connected"), std::string::npos) << message;
      EXPECT_EQ(e.sqlstate().substr(0, 2), "08") << message;
    }
    EXPECT_FALSE(std::filesystem::exists(files.path));
    EXPECT_FALSE(reader.connected());
    EXPECT_NO_THROW(rows.close());
  }
}

}  // namespace
