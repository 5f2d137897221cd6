#include <gtest/gtest.h>

#include "platform/db/named_params.h"
#include "platform/db/query.h"
#include "support/test_db.h"

using db::Kind;

TEST(NamedParams, RewritesNamesToPositions) {
  struct Case {
    const char* sql;
    const char* text;
    std::vector<std::string> names;
  } cases[] = {
      {"SELECT :a + :A", "SELECT $1 + $1", {"A"}},
      {"WHERE x = :CODIGO AND y = :CODIGO_BANCO",
       "WHERE x = $1 AND y = $2",
       {"CODIGO", "CODIGO_BANCO"}},
      {"SELECT ':nao', \"a:b\", 'it''s :x'", "SELECT ':nao', \"a:b\", 'it''s :x'", {}},
      {"SELECT 1::numeric, :v::text", "SELECT 1::numeric, $1::text", {"V"}},
      {"SELECT 1 -- :nao\n, :sim /* :nao */", "SELECT 1 -- :nao\n, $1 /* :nao */", {"SIM"}},
      {"WHERE k = :1", "WHERE k = $1", {"1"}},
      {"SELECT a:b", "SELECT a$1", {"B"}},
      {"SELECT :", "SELECT :", {}},
  };
  for (const auto& c : cases) {
    const auto p = db::to_positional(c.sql);
    EXPECT_EQ(p.text, c.text) << c.sql;
    EXPECT_EQ(p.names, c.names) << c.sql;
  }
}

class DbTest : public ::testing::Test {
 protected:
  void SetUp() override { database.connect(conn); }
  db::Query select(const std::string& sql) {
    db::Query q(conn);
    q.sql = {sql};
    q.open();
    return q;
  }
  testing_support::TestDatabase database;
  db::Connection conn;
};

TEST_F(DbTest, ParametersBindByNameWherever_TheyStand) {
  db::Query q(conn);
  q.sql = {"SELECT :n + :N AS dobro,", "       ':n' AS texto, :t::text || '!' AS cast"};
  q.param("n") = 21;
  q.param("T") = "ok";
  q.open();
  EXPECT_EQ(q.field("DOBRO").as_int(), 42);
  EXPECT_EQ(q.field("texto").as_string(), ":n");
  EXPECT_EQ(q.field("Cast").as_string(), "ok!");
}

TEST_F(DbTest, MissingParameterValueIsAnError) {
  db::Query q(conn);
  q.sql = {"SELECT :falta"};
  EXPECT_THROW(q.open(), db::Error);
}

TEST_F(DbTest, FieldNamesAreUpperCaseAndTheFirstOfARepeatedNameWins) {
  auto q = select("SELECT 1 AS codigo, 2 AS \"Nome\", 3 AS codigo");
  ASSERT_EQ(q.columns().size(), 3u);
  EXPECT_EQ(q.columns()[0].name, "CODIGO");
  EXPECT_EQ(q.columns()[1].name, "NOME");
  EXPECT_EQ(q.field("Codigo").as_int(), 1);
  EXPECT_EQ(q.field("nome").as_int(), 2);
  EXPECT_FALSE(q.find_field("outro"));
  EXPECT_THROW(q.field("outro"), db::Error);
}

TEST_F(DbTest, EmptyTextIsNullBothWays) {
  db::Query q(conn);
  q.sql = {"SELECT :v::text IS NULL AS vazio_nulo, '' AS vazio, NULL::text AS nulo, ' ' AS branco"};
  q.param("v") = "";
  q.open();
  EXPECT_TRUE(q.field("vazio_nulo").value().as_bool());
  EXPECT_TRUE(q.field("vazio").is_null());
  EXPECT_TRUE(q.field("nulo").is_null());
  EXPECT_EQ(q.field("nulo").value().kind(), Kind::Null);
  EXPECT_FALSE(q.field("branco").is_null());
  EXPECT_EQ(q.field("branco").as_string(), " ");
}

TEST_F(DbTest, NumbersAndDatesReadAsTheHostWritesThem) {
  struct Case {
    const char* expr;
    const char* text;
    Kind kind;
  } cases[] = {
      {"237::numeric(10,0)", "237", Kind::Int64},
      {"237.00::numeric(12,2)", "237", Kind::Float64},
      {"12.50::numeric(12,2)", "12,5", Kind::Float64},
      {"(-0.10)::numeric(5,2)", "-0,1", Kind::Float64},
      {"12.5::numeric", "12,5", Kind::Decimal},
      {"1234567.000::numeric", "1234567", Kind::Decimal},
      {"0::numeric(12,2)", "0", Kind::Float64},
      {"7::numeric(2,0)", "7", Kind::Int8},
      {"7::numeric(4,0)", "7", Kind::Int16},
      {"7::numeric(8,0)", "7", Kind::Int32},
      {"7::numeric(30,0)", "7", Kind::Decimal},
      {"count(*)", "1", Kind::Int64},
      {"0.1::float8", "0,1", Kind::Float64},
      {"42::int4", "42", Kind::Int32},
      {"true", "True", Kind::Boolean},
      {"'2026-12-17'::date", "17/12/2026", Kind::Date},
      {"'2026-12-17 10:11:12'::timestamp(0)", "17/12/2026 10:11:12", Kind::Date},
      {"'2026-01-02 00:00:00'::timestamp", "02/01/2026", Kind::Date},
  };
  for (const auto& c : cases) {
    auto q = select(std::string("SELECT ") + c.expr + " AS v");
    EXPECT_EQ(q.field("V").as_string(), c.text) << c.expr;
    EXPECT_EQ(q.field("V").kind(), c.kind) << c.expr;
  }
}

TEST_F(DbTest, ValuesBindWithTheirOwnTypes) {
  db::Query q(conn);
  q.sql = {
      "SELECT :d + interval '1 day' AS amanha, :f * 2 AS dobro, :i / 2 AS metade,",
      "       pg_typeof(:d)::text AS td, pg_typeof(:f)::text AS tf, pg_typeof(:i)::text AS ti"};
  q.param("d") = text::DateTime::from(2026, 12, 31, 23, 0, 0);
  q.param("f") = 1.25;
  q.param("i") = 7;
  q.open();
  EXPECT_EQ(q.field("amanha").as_date(), text::DateTime::from(2027, 1, 1, 23, 0, 0));
  EXPECT_EQ(q.field("dobro").as_string(), "2,5");
  EXPECT_EQ(q.field("td").as_string(), "timestamp without time zone");
  EXPECT_EQ(q.field("tf").as_string(), "numeric");
  EXPECT_EQ(q.field("ti").as_string(), "bigint");
  EXPECT_EQ(q.field("metade").as_int(), 3);
}

TEST_F(DbTest, ByteaRoundTrip) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  db::Query q(conn);
  q.sql = {"SELECT :b AS b, length(:b) AS n"};
  q.param("b") = db::Value::bytes(all);
  q.open();
  EXPECT_EQ(q.field("B").kind(), Kind::Bytes);
  EXPECT_EQ(q.field("B").as_bytes(), all);
  EXPECT_EQ(q.field("N").as_int(), 256);
}

TEST_F(DbTest, RowsNavigationAndRowsAffected) {
  conn.run_plain("CREATE TEMP TABLE t (k int, v text)");
  db::Query ins(conn);
  ins.sql = {"INSERT INTO t SELECT g, 'v' || g FROM generate_series(1, :n) g"};
  ins.param("n") = 3;
  ins.execute();
  EXPECT_EQ(ins.rows_affected(), 3);
  auto q = select("SELECT k FROM t ORDER BY k");
  std::vector<std::int64_t> seen;
  for (; !q.eof(); q.next()) seen.push_back(q.field("k").as_int());
  EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_TRUE(q.field("k").is_null());  // past the last row
  q.last();
  EXPECT_EQ(q.field("k").as_int(), 3);
  q.first();
  EXPECT_EQ(q.field("k").as_int(), 1);
}

TEST_F(DbTest, FailingStatementInsideATransactionLeavesItUsable) {
  conn.run_plain("CREATE TEMP TABLE t (k int PRIMARY KEY)");
  conn.begin();
  conn.run("INSERT INTO t VALUES (1)");
  try {
    conn.run("INSERT INTO t VALUES (1)");
    FAIL() << "duplicate key accepted";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.sqlstate(), "23505");
  }
  conn.run("INSERT INTO t VALUES (2)");
  conn.commit();
  EXPECT_EQ(select("SELECT count(*) AS n FROM t").field("n").as_int(), 2);

  conn.begin();
  conn.run("INSERT INTO t VALUES (3)");
  conn.rollback();
  EXPECT_EQ(select("SELECT count(*) AS n FROM t").field("n").as_int(), 2);
}

TEST_F(DbTest, ErrorsCarryTheirSqlState) {
  try {
    select("SELECT 1/0");
    FAIL();
  } catch (const db::Error& e) {
    EXPECT_EQ(e.sqlstate(), "22012");
  }
}

TEST_F(DbTest, StatementsAreTracedInOrder) {
  std::vector<std::string> seen;
  conn.trace = [&](std::string_view sql) { seen.emplace_back(sql); };
  db::Query q(conn);
  q.sql = {"SELECT :a", "  , 2"};
  q.param("a") = 1;
  q.open();
  EXPECT_EQ(seen, (std::vector<std::string>{"SELECT $1\n  , 2"}));
}

TEST_F(DbTest, AWrongLoginFailsWithoutShowingThePassword) {
  db::Connection other;
  other.definition = database.definition();
  other.definition.password = "not-the-password-xyz";
  try {
    other.open();
    FAIL();
  } catch (const db::Error& e) {
    EXPECT_EQ(std::string(e.what()).find("not-the-password-xyz"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(other.connected());
}

// Both ways of reading in batches: a cursor, and the statement's rows one at a time.
TEST_F(DbTest, BatchedQueriesWalkAllRowsAndGoBackToTheFirst) {
  for (const bool single_rows : {false, true}) {
    SCOPED_TRACE(single_rows ? "single rows" : "cursor");
    db::Query q(conn);
    q.fetch_batch = 3;
    q.single_rows = single_rows;
    q.sql = {"SELECT g AS n, 'r' || g AS t FROM generate_series(1, :last) g ORDER BY g"};
    q.param("last") = 10;
    q.open();
    EXPECT_EQ(q.columns().size(), 2u);
    std::vector<std::int64_t> seen;
    for (; !q.eof(); q.next()) {
      seen.push_back(q.field("N").as_int());
      if (seen.size() == 4) {  // another statement while rows are still coming
        db::Query other(conn);
        other.sql = {"SELECT 42 AS x"};
        other.open();
        EXPECT_EQ(other.field("x").as_int(), 42);
      }
    }
    EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    q.first();
    EXPECT_EQ(q.field("T").as_string(), "r1");
    EXPECT_EQ(q.record_number(), 0);
    EXPECT_THROW(q.last(), db::Error);
    for (seen.clear(); !q.eof(); q.next()) seen.push_back(q.field("N").as_int());
    EXPECT_EQ(seen.size(), 10u);  // past the kept first batch the statement runs again

    q.param("last") = 0;  // no rows: still the columns
    q.open();
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.columns().size(), 2u);
    q.close();
    EXPECT_EQ(select("SELECT count(*) AS n FROM pg_cursors WHERE is_holdable").field("n").as_int(),
              0);
  }
}

// A batched query's settings hold while the server reads its rows and end with
// the transaction that read them: one of the query's own outside a transaction
// (also for rows read one at a time), the caller's inside one.
TEST_F(DbTest, BatchedQueriesReadUnderTheirSettingsForTheirTransactionOnly) {
  auto work_mem = [&] {
    return select("SELECT current_setting('work_mem') AS w").field("w").as_string();
  };
  const std::string before = work_mem();
  ASSERT_NE(before, "7MB");
  for (const bool single_rows : {false, true}) {
    for (const bool caller_transaction : {false, true}) {
      SCOPED_TRACE(std::string(single_rows ? "single rows" : "cursor") +
                   (caller_transaction ? ", caller's transaction" : ", own transaction"));
      db::Query q(conn);
      q.fetch_batch = 3;
      q.single_rows = single_rows;
      q.settings = {{"work_mem", "7MB"}};
      q.sql = {"SELECT g AS n, current_setting('work_mem') AS w FROM generate_series(1, 7) g"};
      if (caller_transaction) conn.begin();
      q.open();
      int rows = 0;
      for (; !q.eof(); q.next(), ++rows) EXPECT_EQ(q.field("w").as_string(), "7MB");
      EXPECT_EQ(rows, 7);
      EXPECT_EQ(work_mem(), caller_transaction ? "7MB" : before);
      if (caller_transaction) conn.commit();
      EXPECT_EQ(work_mem(), before);
      EXPECT_FALSE(conn.in_transaction());
    }
  }
}

// Rows read one at a time: no cursor; a statement that fails after some rows
// fails the walk at the batch of the failing row, and inside a transaction leaves it usable;
// another statement in the middle of the walk leaves the rows still coming, which the walk then
// reads from a cursor; a query closed before its last row leaves the connection free.
TEST_F(DbTest, SingleRowQueriesFailWhereTheStatementFailsAndFreeTheConnection) {
  db::Query q(conn);
  q.fetch_batch = 3;
  q.single_rows = true;
  q.sql = {"SELECT 10 / (8 - g) AS n FROM generate_series(1, 10) g"};
  conn.begin();
  q.open();
  int read = 0;
  try {
    for (; !q.eof(); q.next()) ++read;
    ADD_FAILURE() << "no error";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.sqlstate(), "22012");
  }
  EXPECT_EQ(read, 6);  // the batch that holds the failing row fails whole, as a FETCH would
  EXPECT_EQ(select("SELECT 5 AS x").field("x").as_int(), 5);
  conn.commit();

  q.sql = {"SELECT g AS n FROM generate_series(1, 100) g"};
  q.open();
  q.next();
  EXPECT_EQ(select("SELECT count(*) AS n FROM pg_cursors WHERE name LIKE 'batch_cursor_%'")
                .field("n")
                .as_int(),
            0);
  EXPECT_EQ(q.field("n").as_int(), 2);  // the rows still coming were left for that statement
  EXPECT_FALSE(conn.streaming());
  // The walk goes on from a cursor placed past the rows read, not from memory.
  int walked = 2;
  for (q.next(); !q.eof(); q.next()) {
    EXPECT_EQ(q.field("n").as_int(), walked + 1);
    ++walked;
    if (walked == 4) {
      EXPECT_EQ(select("SELECT count(*) AS n FROM pg_cursors WHERE name LIKE 'batch_cursor_%'")
                    .field("n")
                    .as_int(),
                1);
    }
  }
  EXPECT_EQ(walked, 100);
  q.close();
  EXPECT_FALSE(conn.streaming());
  EXPECT_EQ(select("SELECT 6 AS x").field("x").as_int(), 6);
}

// A batched query reads its cursor inside a transaction: its own while the rows
// are walked when the caller has none (ended with the walk, so no transaction
// stays open), the caller's when there is one; a commit of the caller's in the
// middle of the walk does not lose the rows still to come.
TEST_F(DbTest, BatchedQueriesReadTheirCursorInsideATransaction) {
  // Whether the session has a transaction open: a setting made for the
  // transaction only is still there for the next statement.
  auto transaction_open = [&] {
    select("SELECT set_config('test.marker', 'open', true) AS m");
    return select("SELECT current_setting('test.marker', true) AS m").field("m").as_string() ==
           "open";
  };
  auto open_cursors = [&] {
    return select("SELECT count(*) AS n FROM pg_cursors WHERE name LIKE 'batch_cursor_%'")
        .field("n")
        .as_int();
  };
  db::Query q(conn);
  q.fetch_batch = 3;
  q.sql = {"SELECT g AS n FROM generate_series(1, 10) g ORDER BY g"};

  q.open();
  EXPECT_FALSE(conn.in_transaction());  // the cursor's transaction is not the caller's
  EXPECT_TRUE(transaction_open());
  EXPECT_EQ(open_cursors(), 1);
  int seen = 0;
  for (; !q.eof(); q.next()) ++seen;
  EXPECT_EQ(seen, 10);
  EXPECT_FALSE(transaction_open());
  EXPECT_EQ(open_cursors(), 0);
  q.first();  // the first batch is kept: going back asks nothing of the server
  EXPECT_EQ(q.field("n").as_int(), 1);
  EXPECT_FALSE(transaction_open());

  conn.begin();
  q.open();
  std::vector<std::int64_t> rows;
  for (; !q.eof(); q.next()) {
    rows.push_back(q.field("n").as_int());
    if (rows.size() == 4) conn.commit();
  }
  EXPECT_EQ(rows, (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  q.first();
  for (rows.clear(); !q.eof(); q.next()) rows.push_back(q.field("n").as_int());
  EXPECT_EQ(rows.size(), 10u);  // a second walk reads past the first batch again
  q.close();
  EXPECT_FALSE(transaction_open());
  EXPECT_EQ(open_cursors(), 0);
}
