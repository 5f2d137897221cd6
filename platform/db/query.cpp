/*
 * Runs SQL on a connection and walks the rows that come back. open() binds the named parameters by
 * position, then takes the whole result at once, or a batch at a time through a cursor or a
 * row-by-row stream. next() moves inside the batch and loads another when it runs out; base_
 * counts the rows before that batch, so a new cursor or a resent statement knows how many to pass
 * over. Fields hold no data: they read the query's current row on each call. end_walk() is the one
 * place where a stream, cursor and own transaction are released.
 */
#include "platform/db/query.h"

#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "platform/db/named_params.h"
#include "platform/text/format.h"
#include "platform/text/utf8.h"

namespace db {
namespace {

// The delivered kind of a column, by type and, for numeric, precision and scale.
Kind kind_of(Oid oid, int typmod) {
  switch (oid) {
    case 16:
      return Kind::Boolean;
    case 17:
      return Kind::Bytes;
    case 20:
      return Kind::Int64;
    case 21:
      return Kind::Int16;
    case 23:
    case 26:
      return Kind::Int32;
    case 700:
      return Kind::Float32;
    case 701:
      return Kind::Float64;
    case 790:
      return Kind::Currency;
    case 1082:
    case 1114:
    case 1184:
      return Kind::Date;
    case 1700: {
      // The type modifier is ((precision << 16) | scale) + 4. For numeric(10,2) it is 655366: less
      // 4, the high half gives 10 and the low half 2, so the kind is Float64.
      if (typmod < 4) return Kind::Decimal;  // no declared precision
      const int precision = ((typmod - 4) >> 16) & 0xFFFF, scale = (typmod - 4) & 0xFFFF;
      if (scale > 0) return Kind::Float64;
      // Each limit is a digit count whose largest number fits the kind: 99 in Int8, 9999 in Int16,
      // eight nines in Int32, eighteen nines in Int64.
      if (precision <= 2) return Kind::Int8;
      if (precision <= 4) return Kind::Int16;
      if (precision <= 8) return Kind::Int32;
      if (precision <= 18) return Kind::Int64;
      return Kind::Decimal;
    }
    default:
      return Kind::String;
  }
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// ---- Field ------------------------------------------------------------------

const std::string& Field::name() const {
  return q_->columns_.at(index_).name;
}
Kind Field::kind() const {
  return q_->columns_.at(index_).kind;
}

// The eof test must come first: past the last row row_ equals rows_, and row_result() would index
// batch_rows_ beyond its end. The pointer belongs to the result, so it lasts only as long as the
// query keeps that batch.
const char* Field::raw() const {
  if (q_->eof()) return nullptr;
  const pg_result* r = q_->row_result();
  const int row = q_->row_in_result();
  if (!r || PQgetisnull(r, row, index_)) return nullptr;
  return PQgetvalue(r, row, index_);
}

std::string_view Field::raw_text() const {
  if (q_->eof()) return {};
  const pg_result* r = q_->row_result();
  const int row = q_->row_in_result();
  if (!r || PQgetisnull(r, row, index_)) return {};
  return {PQgetvalue(r, row, index_), static_cast<std::size_t>(PQgetlength(r, row, index_))};
}

// Only String columns treat an empty text as null; an empty bytea arrives as "\x" and stays a
// value of zero bytes. Types that kind_of() does not list count as String here too.
bool Field::is_null() const {
  const char* r = raw();
  return r == nullptr || (kind() == Kind::String && *r == '\0');
}

std::string Field::as_string() const {
  return value().as_string();
}
std::int64_t Field::as_int() const {
  return value().as_int();
}
double Field::as_double() const {
  return value().as_double();
}
text::DateTime Field::as_date() const {
  return value().as_date();
}
// Returns the stored payload without conversion, so an integer, float or boolean column gives an
// empty string.
std::string Field::as_bytes() const {
  return value().raw();
}

Value Field::value() const {
  if (is_null()) return Value::null();
  const std::string_view r = raw();
  const Kind k = kind();
  switch (k) {
    case Kind::Boolean:
      return Value(r == "t");
    case Kind::String:
      return Value(r);
    case Kind::Decimal:
      return Value::decimal(std::string(r));
    case Kind::Date: {
      // 26 characters cover a timestamp down to microseconds, as in "2024-05-01 10:20:30.123456";
      // 19 stop at the seconds, which also cuts off a shorter fraction or a zone offset. A text
      // that parses neither way, such as "infinity", is delivered as a String.
      auto d = text::DateTime::parse_iso(r.substr(0, std::min<std::size_t>(r.size(), 26)));
      if (!d) d = text::DateTime::parse_iso(r.substr(0, 19));
      return d ? Value(*d) : Value(r);
    }
    case Kind::Bytes: {
      std::string out;
      // Two hex digits make one byte: "\x4142" has 4 digits after the prefix, reserves 2 bytes and
      // gives 65 and 66, "AB".
      if (r.starts_with("\\x")) {
        out.reserve((r.size() - 2) / 2);
        for (std::size_t i = 2; i + 1 < r.size(); i += 2)
          out += static_cast<char>(hex_value(r[i]) * 16 + hex_value(r[i + 1]));
      } else {
        out = r;
      }
      return Value::bytes(std::move(out));
    }
    case Kind::Float32:
    case Kind::Float64:
    case Kind::Currency: {
      if (k == Kind::Currency) {  // money prints with its symbol; keep the digits
        std::string digits;
        // "$1,234.50" becomes "1234.50", which strtod can read to its end.
        for (char c : r)
          if ((c >= '0' && c <= '9') || c == '.' || c == '-') digits += c;
        return Value::of_kind(k, std::strtod(digits.c_str(), nullptr));
      }
      return Value::of_kind(k, std::strtod(std::string(r).c_str(), nullptr));
    }
    default:
      // strtoll needs a terminating zero; r was built from the C string of raw(), so r.data() has
      // one.
      return Value::of_kind(k, static_cast<std::int64_t>(std::strtoll(r.data(), nullptr, 10)));
  }
}

// ---- Query ------------------------------------------------------------------

Query::Query(Connection& connection) : conn_(&connection), conn_alive_(connection.lifetime()) {}
// end_walk() talks to the connection, so it is skipped once the connection is gone. A moved-from
// query has an empty conn_alive_, which also counts as expired, so only the new owner ends the
// walk.
Query::~Query() {
  if (!conn_alive_.expired()) end_walk();
}

// The separator is added only once there is text, so empty lines at the start leave no newline
// behind.
std::string Query::text() const {
  std::string out;
  for (const auto& line : sql) {
    if (!out.empty()) out += '\n';
    out += line;
  }
  return out;
}

// A name not seen before is added with an Empty value, which prepared() refuses until it is
// assigned. Adding another parameter can move the vector's elements, so don't hold the reference
// across calls for different names.
Value& Query::param(std::string_view name) {
  const std::string key = text::upper_ascii(name);
  for (auto& [k, v] : params_)
    if (k == key) return v;
  return params_.emplace_back(key, Value()).second;
}

// Fills values in the order of ps.names, which is the order the statement's placeholders expect. A
// Null value is passed on; an Empty one, or a name never set, throws before anything is sent.
PositionalSql Query::prepared(std::vector<Value>& values) const {
  PositionalSql ps = to_positional(text());
  values.reserve(ps.names.size());
  for (const auto& name : ps.names) {
    auto it =
        std::find_if(params_.begin(), params_.end(), [&](auto& p) { return p.first == name; });
    if (it == params_.end() || it->second.kind() == Kind::Empty)
      throw Error("parameter '" + name + "' has no value", "07002");
    values.push_back(it->second);
  }
  return ps;
}

std::vector<Column> columns_of(const Result& r) {
  std::vector<Column> out;
  const int cols = PQnfields(r.get());
  out.reserve(cols);
  for (int i = 0; i < cols; ++i)
    out.push_back({text::upper_ascii(PQfname(r.get(), i)),
                   kind_of(PQftype(r.get(), i), PQfmod(r.get(), i)), PQftype(r.get(), i),
                   PQfname(r.get(), i)});
  return out;
}

// The columns are worked out once per open() and kept for later batches; close() clears them. The
// row count is read before the move, which leaves r empty.
void Query::take(Result r) {
  if (columns_.empty()) columns_ = columns_of(r);
  rows_ = PQntuples(r.get());
  result_ = std::move(r);
  row_ = 0;
}

void Query::fetch() {
  // A cursor dies with its transaction, so a changed count of ended transactions means it must be
  // declared again; declare() then moves past the base_ rows already read.
  if (cursor_.empty() || conn_->transactions_ended() != cursor_transactions_) declare();
  take(conn_->run("FETCH FORWARD " + std::to_string(fetch_batch) + " FROM " + cursor_));
  // A short batch shows that the rows have ended: 40 rows with a batch of 100 need no further
  // fetch. An exact multiple is noticed only by one more fetch that returns none. The rows are
  // already held here, so the cursor can be closed at once.
  exhausted_ = rows_ < fetch_batch;
  if (exhausted_) end_walk();
}

// A streamed row is a result of its own, always at index 0 in it, while a cursor batch is one
// result indexed by row_. Callers must check eof() first.
const pg_result* Query::row_result() const {
  return streamed_ ? batch_rows_[static_cast<std::size_t>(row_)].get() : result_.get();
}
int Query::row_in_result() const {
  return streamed_ ? 0 : row_;
}

void Query::take_rows(std::vector<Result> rows) {
  if (columns_.empty() && !rows.empty()) columns_ = columns_of(rows.front());
  // result_ is also what active() tests, so a stream keeps one row's result there; an empty batch
  // leaves the earlier one in place.
  if (!rows.empty()) result_ = rows.front();
  batch_rows_ = std::move(rows);
  rows_ = static_cast<int>(batch_rows_.size());
  row_ = 0;
}

// The next batch of a query read one row at a time: rows read ahead first, then
// rows from the connection. A query that went back to its first batch sends its
// statement again and passes over the rows already read.
void Query::fetch_rows() {
  if (send_again_) {
    send_again_ = false;
    // Settings need a transaction to be local to, and setting them runs statements, so this comes
    // before the rows start to flow.
    if (!settings.empty()) begin_reading();
    conn_->send_rows(declared_.text, declared_values_, [this] { drain(); });
    rows_coming_ = true;
    // base_ is 0 on open(), so nothing is skipped then. After first() and a walk past a first
    // batch of 100, the 100 rows are read and discarded. If the statement now returns fewer, the
    // empty result stops the loop.
    for (int skipped = 0; skipped < base_ && rows_coming_; ++skipped) {
      Result r = conn_->next_row();
      if (PQntuples(r.get()) == 0) rows_coming_ = false;
    }
  }
  std::vector<Result> rows;
  rows.reserve(static_cast<std::size_t>(fetch_batch));
  while (rows_coming_ && static_cast<int>(rows.size()) < fetch_batch) {
    Result r = conn_->next_row();
    // In single-row mode libpq closes the stream with a result of zero rows. It still describes
    // the columns, so a statement without rows has its columns too.
    if (PQntuples(r.get()) == 0) {
      rows_coming_ = false;
      if (columns_.empty()) columns_ = columns_of(r);
      if (!result_) result_ = r;
      break;
    }
    rows.push_back(std::move(r));
  }
  exhausted_ = !rows_coming_;
  if (exhausted_ && own_transaction_) end_walk();
  take_rows(std::move(rows));
}

// Another statement needs the connection: the rows still coming are left (the
// connection drops them) rather than held in memory, and the batches after the
// current one come from a cursor placed past the rows read so far.
void Query::drain() {
  if (!rows_coming_) return;
  rows_coming_ = false;
  to_cursor_ = true;
}

// The transaction that reads the rows (the connection's, or one begun here)
// with the query's settings made local to it.
void Query::begin_reading() {
  // The call stands on the left so that it always runs; the right side keeps ownership of a
  // transaction this query began earlier.
  own_transaction_ = conn_->begin_for_cursor() || own_transaction_;
  cursor_transactions_ = conn_->transactions_ended();
  for (const auto& [name, value] : settings)
    conn_->run("SELECT set_config($1, $2, true)", {Value(name), Value(value)});
}

// Declares the cursor in the connection's transaction (or one of its own) and
// moves it past the rows already read.
void Query::declare() {
  static std::atomic<unsigned> cursors{0};
  // The name is stored only after DECLARE succeeds, so a failure leaves end_walk() no cursor to
  // close. The atomic counter keeps names distinct between queries, even across threads.
  cursor_.clear();
  begin_reading();
  const std::string name = "batch_cursor_" + std::to_string(++cursors);
  conn_->run("DECLARE " + name + " NO SCROLL CURSOR FOR " + declared_.text, declared_values_);
  cursor_ = name;
  cursor_transactions_ = conn_->transactions_ended();
  if (base_ > 0) conn_->run("MOVE FORWARD " + std::to_string(base_) + " IN " + cursor_);
}

// Closes the cursor and ends the transaction begun for it. Never throws: it
// also runs while an error is on its way out, which it must not replace.
void Query::end_walk() noexcept {
  // Pending rows go first, since the connection cannot run CLOSE while they are still arriving.
  // The members are reset before any statement that may throw, so a second call finds nothing left
  // to do.
  if (rows_coming_) {
    rows_coming_ = false;
    if (conn_->streaming()) conn_->drop_rows();
  }
  const std::string name = std::move(cursor_);
  cursor_.clear();
  const bool own = own_transaction_;
  own_transaction_ = false;
  if (!conn_->connected()) return;
  try {
    // A changed count means the transaction is over and the cursor with it: CLOSE would fail, and
    // ending a transaction now could hit a later one.
    if (!name.empty() && conn_->transactions_ended() == cursor_transactions_)
      conn_->run("CLOSE " + name);
    if (own && conn_->transactions_ended() == cursor_transactions_) conn_->end_for_cursor();
  } catch (const Error&) {
    // the cursor or its transaction went with the session
  }
}

void Query::open() {
  close();
  std::vector<Value> values;
  PositionalSql ps = prepared(values);
  if (fetch_batch <= 0) {
    Result r = conn_->run(ps.text, values);
    rows_affected_ = std::atoi(PQcmdTuples(r.get()));
    take(std::move(r));
    bof_ = true;
    return;
  }
  batched_ = true;
  streamed_ = single_rows;
  to_cursor_ = false;
  // The statement and values are kept because a new cursor or a resend may need them long after
  // sql or the parameters have changed.
  declared_ = std::move(ps);
  declared_values_ = std::move(values);
  base_ = 0;
  try {
    if (streamed_) {
      send_again_ = true;
      fetch_rows();
    } else {
      fetch();
    }
  } catch (...) {
    // A failure partway may leave a transaction begun here; it is ended before the error goes on.
    end_walk();
    throw;
  }
  first_rows_ = batch_rows_;
  first_batch_ = result_;
  first_exhausted_ = exhausted_;
  bof_ = true;
}

void Query::execute() {
  close();
  std::vector<Value> values;
  const PositionalSql ps = prepared(values);
  Result r = conn_->run(ps.text, values);
  // PQcmdTuples gives an empty text for commands that count no rows, which atoi turns into 0.
  rows_affected_ = std::atoi(PQcmdTuples(r.get()));
}

// Leaves sql, the parameters and the settings alone, so the query can be opened again. The walk
// ends first, and exhausted_ is set so that next() on a closed query fetches nothing.
void Query::close() {
  end_walk();
  batched_ = streamed_ = send_again_ = to_cursor_ = false;
  batch_rows_.clear();
  first_rows_.clear();
  declared_ = {};
  declared_values_.clear();
  first_batch_.reset();
  result_.reset();
  columns_.clear();
  rows_ = row_ = base_ = 0;
  exhausted_ = first_exhausted_ = true;
  bof_ = true;
}

void Query::forward_only(const char* what) const {
  if (batched_) throw Error(std::string(what) + " is not offered on a batched query", "0A000");
}

// A batched query goes back to its kept first batch; the walk it leaves ends.
void Query::first() {
  // Within the first batch only the row index needs resetting, and the running walk goes on.
  if (batched_ && base_ > 0) {
    end_walk();
    result_ = first_batch_;
    // Tests single_rows rather than streamed_, which next() clears when a stream changes over to a
    // cursor.
    if (single_rows) {
      streamed_ = true, to_cursor_ = false;
      batch_rows_ = first_rows_;
      rows_ = static_cast<int>(batch_rows_.size());
      send_again_ = !first_exhausted_;
    } else {
      rows_ = PQntuples(result_.get());
    }
    base_ = 0;
    exhausted_ = first_exhausted_;
  }
  row_ = 0, bof_ = true;
}

void Query::next() {
  if (row_ < rows_) ++row_;
  if (row_ >= rows_ && batched_ && !exhausted_) {
    // base_ must grow before the fetch, which uses it to skip rows. With batches of 100 and 250
    // rows, it goes 0, 100, 200; the last batch holds 50, and at the end record_number() is 200 +
    // 50.
    base_ += rows_;
    if (to_cursor_) {
      to_cursor_ = streamed_ = false;
      batch_rows_.clear();
    }
    streamed_ ? fetch_rows() : fetch();
  }
  bof_ = false;
}

void Query::prior() {
  forward_only("prior");
  if (row_ > 0)
    --row_;
  else
    bof_ = true;
}

void Query::last() {
  forward_only("last");
  row_ = rows_ > 0 ? rows_ - 1 : 0, bof_ = false;
}

// Clamps to rows_ inclusive, so the end is a legal place: with 10 rows, 25 lands on 10 (eof) and
// -3 on 0.
void Query::move_to(int row) {
  forward_only("move_to");
  row_ = std::clamp(row, 0, rows_), bof_ = row_ == 0;
}

std::optional<Field> Query::find_field(std::string_view name) const {
  const std::string key = text::upper_ascii(name);
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i].name == key) return Field(*this, static_cast<int>(i));
  return std::nullopt;
}

Field Query::field(std::string_view name) const {
  if (auto f = find_field(name)) return *f;
  throw Error("field '" + text::upper_ascii(name) + "' not found", "42703");
}

}  // namespace db
