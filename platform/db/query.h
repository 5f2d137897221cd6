// A statement on a connection: SQL text as lines, :named parameters, and the
// rows it returns, read through typed fields found by name without regard to case.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/named_params.h"
#include "platform/db/value.h"

namespace db {

class Query;

struct Column {
  std::string name;  // upper case
  Kind kind;
  unsigned oid;
  std::string server_name;  // as the server spells it (for quoting it back)
};

// The columns of a statement's result, as the query reports them.
std::vector<Column> columns_of(const Result& result);

// One column of the query's current row; follows the query as it moves.
class Field {
 public:
  Field(const Query& q, int index) : q_(&q), index_(index) {}
  const std::string& name() const;
  Kind kind() const;
  int index() const { return index_; }

  // An empty text reads as NULL, as the host's database has no empty texts.
  bool is_null() const;
  // Numbers as their text without a trailing scale ("237", "12,5"), dates as
  // "dd/mm/yyyy" (with the time when there is one); NULL gives the empty text.
  std::string as_string() const;
  std::int64_t as_int() const;
  double as_double() const;
  text::DateTime as_date() const;
  std::string as_bytes() const;
  Value value() const;
  // The value's text as the server sent it, without a copy (what as_string()
  // gives for a text column); empty for NULL. Valid until the query moves.
  std::string_view raw_text() const;

 private:
  const char* raw() const;
  const Query* q_;
  int index_;
};

class Query {
 public:
  explicit Query(Connection& connection);
  ~Query();
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;
  Query(Query&&) = default;
  Query& operator=(Query&&) = default;

  Connection& connection() const { return *conn_; }

  // The statement, one entry per line.
  std::vector<std::string> sql;
  void add(std::string line) { sql.push_back(std::move(line)); }
  std::string text() const;

  // The value a parameter binds to; names are matched without regard to case.
  Value& param(std::string_view name);
  void clear_params() { params_.clear(); }

  // Rows are fetched from a server-side cursor this many at a time instead of
  // all at once (0: all at once), so memory does not grow with the rows. The
  // cursor lives in the connection's transaction; outside one, in a transaction
  // of its own that ends when the rows have been read to their end (or first()
  // goes back). The first batch is kept, so first() costs nothing; reading past
  // it again runs the statement again. prior(), last() and move_to() are not
  // offered.
  int fetch_batch = 0;
  // With fetch_batch: the rows come one at a time from the statement itself
  // instead of a cursor, which lets the server run it with a parallel plan; the
  // connection holds them in a batch of fetch_batch rows, and the first batch is
  // kept as with a cursor. Another statement on the connection while rows are
  // still to come leaves the rest of them: the batches after the current one
  // come from a cursor placed past the rows read (the statement runs again).
  bool single_rows = false;
  // With fetch_batch: server settings (name, value) for the reading of the rows,
  // local to the transaction that reads them. Outside a transaction the rows are
  // then read in one of their own (also with single_rows), so the settings end
  // with the rows; inside one, they hold until it ends.
  std::vector<std::pair<std::string, std::string>> settings;

  // Runs the statement and keeps its rows, positioned on the first.
  void open();
  // Runs a statement that returns no rows.
  void execute();
  void close();
  bool active() const { return result_ != nullptr; }

  int rows_affected() const { return rows_affected_; }
  int record_count() const { return batched_ ? -1 : rows_; }  // -1: not known
  int record_number() const { return base_ + row_; }          // 0-based
  bool eof() const { return row_ >= rows_; }
  bool bof() const { return bof_; }
  bool is_empty() const { return rows_ == 0; }
  void first();
  void next();
  void prior();
  void last();
  void move_to(int row);

  const std::vector<Column>& columns() const { return columns_; }
  // The first column of that name; throws when there is none.
  Field field(std::string_view name) const;
  std::optional<Field> find_field(std::string_view name) const;
  Field field(int index) const { return Field(*this, index); }

 private:
  friend class Field;
  PositionalSql prepared(std::vector<Value>& values) const;
  void take(Result r);
  void declare();
  void begin_reading();
  void fetch();
  void fetch_rows();
  void take_rows(std::vector<Result> rows);
  void drain();
  const pg_result* row_result() const;
  int row_in_result() const;
  void end_walk() noexcept;
  void forward_only(const char* what) const;
  Connection* conn_;
  std::weak_ptr<void> conn_alive_;
  // A batched query: its statement, the cursor while one is open, the
  // transaction count it was declared under, and its first batch.
  bool batched_ = false;
  PositionalSql declared_;
  std::vector<Value> declared_values_;
  std::string cursor_;
  unsigned long cursor_transactions_ = 0;
  bool own_transaction_ = false;
  Result first_batch_;
  // A query read one row at a time: the rows of its batch, its first batch,
  // whether its rows are still coming, and whether its next batch comes from a
  // cursor (another statement needed the connection while rows were coming).
  std::vector<Result> batch_rows_, first_rows_;
  bool streamed_ = false, rows_coming_ = false, send_again_ = false, to_cursor_ = false;
  bool first_exhausted_ = true;
  bool exhausted_ = true;
  int base_ = 0;  // rows before the current batch
  std::vector<std::pair<std::string, Value>> params_;
  Result result_;
  std::vector<Column> columns_;
  int rows_ = 0, row_ = 0, rows_affected_ = 0;
  bool bof_ = true;
};

}  // namespace db
