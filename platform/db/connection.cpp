/*
 * Runs a PostgreSQL session through libpq: opening it, binding values, sending statements, and
 * turning failures into Error. Ordinary statements pass through exec(), which first finishes any
 * row stream still open, then sends the text directly or by way of a cached prepared statement,
 * and hands the outcome to check(). run() adds a savepoint frame around exec() inside a
 * transaction, and send_rows() and end_stream() split the same frame between the start and the end
 * of a stream. The transaction flags, the stream state and the prepared names belong to one server
 * session, so close() resets them together.
 */
#include "platform/db/connection.h"

#include <libpq-fe.h>
#include <sys/socket.h>

#include <algorithm>
#include <charconv>
#include <mutex>
#include <utility>

#include "platform/text/format.h"
#include "platform/text/utf8.h"

namespace db {
namespace {

// Type numbers that PostgreSQL assigns to its built-in types. A parameter left at 0 has its type
// inferred by the server from the statement.
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kNumeric = 1700, kTimestamp = 1114;

// libpq ends its error messages with a newline, which would otherwise land inside the text of an
// Error.
std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

// Guards the list behind live_list(). open() and close() hold it only while they change the list,
// and live() copies the list under it.
std::mutex live_mutex;
// Never destroyed: a connection of static storage may close at exit after a
// static list would already be gone.
std::vector<Connection*>& live_list() {
  static auto* list = new std::vector<Connection*>;
  return *list;
}

// Text of a number that PostgreSQL's numeric input reads back exactly.
std::string number_text(double v) {
  char buf[64];
  // Without a precision to_chars gives the shortest digits that read back as the same double, so
  // 0.1 is sent as "0.1" and not with its binary tail.
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, ec == std::errc() ? end : buf);
}

// Parallel arrays in the shape libpq takes them, one slot per parameter. The pointers in values
// lead into texts, so a Bound may be moved but not copied, and texts must not be resized once
// values is filled.
struct Bound {
  std::vector<Oid> types;
  std::vector<std::string> texts;
  std::vector<const char*> values;
  std::vector<int> lengths, formats;
};

// The host's database treats an empty text as NULL, so it is bound as one.
Bound bind(const std::vector<Value>& params) {
  Bound b;
  const std::size_t n = params.size();
  // All arrays get their final size before the loop, because growing texts later would leave the
  // pointers in values dangling. New slots hold type 0 and format 0, which is text.
  b.types.resize(n), b.texts.resize(n), b.values.resize(n), b.lengths.resize(n),
      b.formats.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Value& v = params[i];
    bool null = v.is_null();
    switch (v.kind()) {
      case Kind::Boolean:
        b.types[i] = kBool, b.texts[i].assign(1, v.as_bool() ? 't' : 'f');
        break;
      case Kind::Date:
        b.types[i] = kTimestamp, b.texts[i] = v.as_date().iso();
        break;
      case Kind::Bytes:
        // Format 1 is binary: the raw bytes go out unescaped and may contain zeros, so here the
        // length counts. For text parameters libpq ignores it.
        b.types[i] = kBytea, b.texts[i] = v.raw(), b.formats[i] = 1;
        break;
      case Kind::String:
        // The type stays 0, so the server takes it from the context and a text can be compared
        // with, say, a date column without a cast.
        b.texts[i] = v.raw(), null = v.raw().empty();
        break;
      case Kind::Decimal:
        b.types[i] = kNumeric, b.texts[i] = v.raw();
        break;
      case Kind::Float32:
      case Kind::Float64:
      case Kind::Currency:
        b.types[i] = kNumeric, b.texts[i] = number_text(v.as_double());
        break;
      case Kind::Empty:
      case Kind::Null:
        break;
      default:
        b.types[i] = kInt8, b.texts[i] = std::to_string(v.as_int());
        break;
    }
    b.values[i] = null ? nullptr : b.texts[i].data();
    b.lengths[i] = static_cast<int>(b.texts[i].size());
  }
  return b;
}

}  // namespace

Error::Error(std::string message, std::string sqlstate, std::string detail, std::string context)
    : std::runtime_error(std::move(message)),
      sqlstate_(std::move(sqlstate)),
      detail_(std::move(detail)),
      context_(std::move(context)) {}
Error::~Error() = default;

bool ConnectionDefinition::has_entry(std::string_view name) const {
  return std::any_of(entries.begin(), entries.end(),
                     [&](const auto& e) { return text::same_ascii_ci(e.first, name); });
}

std::string ConnectionDefinition::entry(std::string_view name) const {
  // The first entry whose name matches wins, without regard to ASCII case. An entry with an empty
  // value gives the same answer as no entry; has_entry() tells them apart.
  for (const auto& [k, v] : entries)
    if (text::same_ascii_ci(k, name)) return v;
  return {};
}

void ConnectionDefinition::set_entry(std::string_view name, std::string value) {
  for (auto& [k, v] : entries)
    if (text::same_ascii_ci(k, name)) {
      // An existing entry keeps its place and the spelling of its name; only the value changes.
      v = std::move(value);
      return;
    }
  entries.emplace_back(std::string(name), std::move(value));
}

void ConnectionDefinition::remove_entry(std::string_view name) {
  std::erase_if(entries, [&](const auto& e) { return text::same_ascii_ci(e.first, name); });
}

Connection::Connection() = default;

Connection::~Connection() {
  close();
}

std::vector<Connection*> Connection::live() {
  std::lock_guard lock(live_mutex);
  return live_list();
}

// Closes a session still open first, so a reopened connection starts without old statements,
// stream or transaction.
void Connection::open() {
  close();
  std::vector<const char*> keys, values;
  auto add = [&](const char* k, const std::string& v) {
    // An empty setting is left out so that libpq applies its own default. Only pointers are
    // stored, so the strings must live until the connect call; that is why encoding and timeout
    // are named locals.
    if (!v.empty()) keys.push_back(k), values.push_back(v.c_str());
  };
  add("dbname", definition.database);
  add("user", definition.user_name);
  add("password", definition.password);
  const std::string encoding = "UTF8", timeout = "10";
  add("application_name", definition.application_name);
  add("client_encoding", encoding);
  add("connect_timeout", timeout);
  // libpq finds the end of both arrays by a null keyword.
  keys.push_back(nullptr), values.push_back(nullptr);
  PGconn* c = PQconnectdbParams(keys.data(), values.data(), /*expand_dbname=*/0);
  // A null handle, which libpq returns only when memory runs out, also reports a bad status. A
  // failed handle still has to be freed, after its message has been copied.
  if (PQstatus(c) != CONNECTION_OK) {
    std::string message = c ? trimmed(PQerrorMessage(c)) : "out of memory";
    PQfinish(c);
    throw Error("could not connect to the database: " + message, "08001");
  }
  conn_ = c;
  in_transaction_ = false;
  prepared_.clear();
  {
    std::lock_guard lock(live_mutex);
    live_list().push_back(this);
  }
  // The hook runs with the connection already usable and listed, so it can send statements itself.
  if (after_connect) {
    try {
      after_connect(*this);
    } catch (...) {
      close();
      throw;
    }
  }
}

// Does nothing on a closed connection, so the destructor and open() can call it freely. A pending
// drain is dropped without being called, since its rows go with the session.
void Connection::close() {
  if (!conn_) return;
  streaming_ = false;
  drain_ = nullptr;
  PQfinish(conn_);
  conn_ = nullptr;
  // A transaction cut off by closing counts as ended too, so that cursors declared under the old
  // count are recognised as gone.
  if (in_transaction_) ++transactions_ended_;
  in_transaction_ = for_cursor_ = false;
  prepared_.clear();
  std::lock_guard lock(live_mutex);
  std::erase(live_list(), this);
}

namespace {

// Statements worth keeping prepared: those with a plan. Utility statements
// (SET, CALL, DECLARE, FETCH, SAVEPOINT ...) run as they come.
bool plannable(std::string_view sql) {
  std::size_t i = 0;
  while (i < sql.size()) {
    if (sql[i] == ' ' || sql[i] == '\n' || sql[i] == '\r' || sql[i] == '\t' || sql[i] == '(') {
      ++i;
    } else if (sql.substr(i, 2) == "/*") {
      const auto end = sql.find("*/", i + 2);
      i = end == std::string_view::npos ? sql.size() : end + 2;
    } else if (sql.substr(i, 2) == "--") {
      const auto end = sql.find('\n', i);
      i = end == std::string_view::npos ? sql.size() : end + 1;
    } else {
      break;
    }
  }
  // Six letters cover the longest words compared. WITH is shorter, so the piece may hold what
  // follows it, as in "WITH A", and is tested by its beginning.
  const std::string word = text::upper_ascii(sql.substr(i, 6));
  return word == "SELECT" || word == "INSERT" || word == "UPDATE" || word == "DELETE" ||
         word.starts_with("WITH");
}

constexpr std::size_t kMaxPrepared = 512;

}  // namespace

// Passes a successful result through and throws for the rest. If the session itself is lost, it is
// closed first and the error gets state 08006, so callers can test connected() or the 08 class.
// The message is copied before close() frees the handle that owns it.
Result Connection::check(Result r) {
  const auto status = PQresultStatus(r.get());
  if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) return r;
  const char* state = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
  const char* primary = PQresultErrorField(r.get(), PG_DIAG_MESSAGE_PRIMARY);
  std::string message = primary ? primary : trimmed(PQerrorMessage(conn_));
  if (PQstatus(conn_) != CONNECTION_OK) {
    close();
    throw Error(message.empty() ? "connection to the database lost" : message, "08006");
  }
  const char* detail = PQresultErrorField(r.get(), PG_DIAG_MESSAGE_DETAIL);
  const char* context = PQresultErrorField(r.get(), PG_DIAG_CONTEXT);
  throw Error(message, state ? state : "", detail ? detail : "", context ? context : "");
}

// The server keeps the statement parsed and, after a few runs, its plan:
// statements that run once per line of a file pay for planning only once.
const std::string& Connection::prepared_name(const std::string& sql,
                                             const std::vector<unsigned>& types) {
  // Parameter types are fixed when a statement is prepared, so they are part of the key. One text
  // with $1 bound as kInt8 and later as kNumeric gives two keys, ending in 20 and 1700, and two
  // statements.
  std::string key = sql;
  for (Oid t : types) key += '\0' + std::to_string(t);
  auto it = prepared_.find(key);
  if (it == prepared_.end()) {
    // At the limit the server's statements and the map are emptied together; a name left on one
    // side only would fail when used.
    if (prepared_.size() >= kMaxPrepared) {
      check(Result(PQexec(conn_, "DEALLOCATE ALL"), PQclear));
      prepared_.clear();
    }
    std::string name = "stmt_" + std::to_string(++prepared_serial_);
    check(Result(
        PQprepare(conn_, name.c_str(), sql.c_str(), static_cast<int>(types.size()), types.data()),
        PQclear));
    // Stored only after the server accepted the statement, so a failed prepare is tried again next
    // time. The returned reference holds until the map is next cleared.
    it = prepared_.emplace(std::move(key), std::move(name)).first;
  }
  return it->second;
}

Result Connection::exec(const std::string& sql, const std::vector<Value>& params) {
  if (!conn_) throw Error("not connected to the database", "08003");
  // The function is moved out before the call because reading the last row runs end_stream(),
  // which clears drain_ and would destroy the function while it is running. Rows the drain leaves
  // unread are dropped by the next line.
  if (streaming_ && drain_) std::exchange(drain_, nullptr)();
  if (streaming_) drop_rows();
  if (trace) trace(sql);
  Bound b = bind(params);
  const int n = static_cast<int>(params.size());
  if (!plannable(sql))
    return check(Result(PQexecParams(conn_, sql.c_str(), n, b.types.data(), b.values.data(),
                                     b.lengths.data(), b.formats.data(), 0),
                        PQclear));
  const std::string& name = prepared_name(sql, b.types);
  return check(Result(PQexecPrepared(conn_, name.c_str(), n, b.values.data(), b.lengths.data(),
                                     b.formats.data(), 0),
                      PQclear));
}

void Connection::send_rows(const std::string& sql, const std::vector<Value>& params,
                           std::function<void()> drain) {
  // The frame opened here is closed by end_stream(), when the last row has been read or the rest
  // dropped.
  if (!conn_) throw Error("not connected to the database", "08003");
  // Inside a transaction the statement gets the savepoint frame of run().
  if (in_transaction_) exec("SAVEPOINT statement_frame", {});
  if (trace) trace(sql);
  Bound b = bind(params);
  const std::string& name = prepared_name(sql, b.types);
  // Single-row mode has to be chosen right after sending, before any result is fetched; otherwise
  // libpq collects the whole result in memory.
  if (!PQsendQueryPrepared(conn_, name.c_str(), static_cast<int>(params.size()), b.values.data(),
                           b.lengths.data(), b.formats.data(), 0) ||
      !PQsetSingleRowMode(conn_)) {
    PQclear(PQgetResult(conn_));
    check(Result(PQgetResult(conn_), PQclear));
    throw Error(trimmed(PQerrorMessage(conn_)), "08006");
  }
  streaming_ = true;
  drain_ = std::move(drain);
}

// Reads what is left of the stream's results, up to the end of the statement.
void Connection::end_stream(bool failed) {
  // Cleared before the exec() below, which would otherwise try to end the same stream again. libpq
  // accepts a new command only once PQgetResult() has returned null.
  streaming_ = false;
  drain_ = nullptr;
  while (PGresult* rest = PQgetResult(conn_)) PQclear(rest);
  if (in_transaction_ && PQstatus(conn_) == CONNECTION_OK)
    exec(failed ? "ROLLBACK TO SAVEPOINT statement_frame" : "RELEASE SAVEPOINT statement_frame",
         {});
}

Result Connection::next_row() {
  if (!streaming_) throw Error("no rows are coming on this connection", "24000");
  Result r(PQgetResult(conn_), PQclear);
  const auto status = PQresultStatus(r.get());
  // Each row arrives as PGRES_SINGLE_TUPLE. PGRES_TUPLES_OK without rows marks a good end, and
  // another status means the statement failed midway.
  if (status == PGRES_SINGLE_TUPLE) return r;
  const bool failed = status != PGRES_TUPLES_OK;
  try {
    end_stream(failed);
  } catch (const Error&) {
    // When the statement failed, a second error from undoing the frame is swallowed so that
    // check() reports the original one.
    if (!failed) throw;
  }
  return check(std::move(r));
}

void Connection::drop_rows() noexcept {
  if (!streaming_ || !conn_) return;
  try {
    end_stream(false);
  } catch (const Error&) {
    // the session went with the rows
  }
}

Result Connection::run(const std::string& sql, const std::vector<Value>& params) {
  if (!in_transaction_) return exec(sql, params);
  static const std::string save = "SAVEPOINT statement_frame",
                           release = "RELEASE SAVEPOINT statement_frame",
                           undo = "ROLLBACK TO SAVEPOINT statement_frame";
  exec(save, {});
  try {
    Result r = exec(sql, params);
    exec(release, {});
    return r;
  } catch (const Error&) {
    // conn_ is null here when check() found the session lost; there is then nothing to roll back
    // to.
    if (conn_) exec(undo, {});
    throw;
  }
}

bool Connection::ended_by_server() {
  if (!conn_) return true;
  // An idle session is sent nothing until the server ends it: then its last
  // message and the end of the stream.
  for (int i = 0; i < 2 && PQstatus(conn_) == CONNECTION_OK; ++i) {
    char byte;
    // Peeking leaves the bytes for libpq to read. A negative result means nothing is waiting, so
    // the session is alive; 0 is the end of the stream, which PQconsumeInput() turns into a bad
    // status.
    if (recv(PQsocket(conn_), &byte, 1, MSG_PEEK | MSG_DONTWAIT) < 0) break;
    PQconsumeInput(conn_);
  }
  if (PQstatus(conn_) == CONNECTION_OK) return false;
  close();
  return true;
}

void Connection::run_plain(const std::string& sql) {
  exec(sql, {});
}

void Connection::begin() {
  if (in_transaction_ && for_cursor_) {  // the cursor's transaction becomes the caller's
    for_cursor_ = false;
    return;
  }
  if (in_transaction_) throw Error("a transaction is already active", "25001");
  exec("BEGIN ISOLATION LEVEL READ COMMITTED", {});
  // Set only after BEGIN succeeded, so a failure leaves the connection outside a transaction.
  in_transaction_ = true;
}

void Connection::commit() {
  if (!in_transaction()) throw Error("no transaction is active", "25P01");
  // The state changes before COMMIT is sent because a COMMIT the server refuses ends the
  // transaction as well.
  in_transaction_ = false;
  ++transactions_ended_;
  exec("COMMIT", {});
}

void Connection::rollback() {
  // Silent when there is nothing to roll back, and a transaction begun for a cursor is left alone.
  if (!in_transaction()) return;
  in_transaction_ = false;
  ++transactions_ended_;
  if (conn_) exec("ROLLBACK", {});
}

bool Connection::begin_for_cursor() {
  // False also when another cursor's transaction is running.
  if (in_transaction_) return false;
  begin();
  for_cursor_ = true;
  return true;
}

void Connection::end_for_cursor() {
  // After begin() has taken the transaction over, for_cursor_ is false and the cursor's end no
  // longer commits it.
  if (!in_transaction_ || !for_cursor_) return;
  // Must come first: commit() refuses to run while in_transaction() hides a cursor's transaction.
  for_cursor_ = false;
  commit();
}

}  // namespace db
