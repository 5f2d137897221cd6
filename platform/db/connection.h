// A connection to the host's database through libpq.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/db/value.h"

struct pg_conn;
struct pg_result;

namespace db {

// A database failure. The message never carries the connection's password.
// The server's detail (what exactly was refused) and context (where: the
// routine and line that raised it) are kept apart; empty when it sent none.
class Error : public std::runtime_error {
 public:
  Error(std::string message, std::string sqlstate, std::string detail = {},
        std::string context = {});
  ~Error() override;
  const std::string& sqlstate() const { return sqlstate_; }
  const std::string& detail() const { return detail_; }
  const std::string& context() const { return context_; }

 private:
  std::string sqlstate_, detail_, context_;
};

// What the connection is opened with. The server name is the database's name;
// where it runs (socket folder or host, port) comes from the standard PGHOST and
// PGPORT environment. Extra entries are kept for the owner, not sent.
struct ConnectionDefinition {
  std::string database;
  std::string user_name;
  std::string password;
  std::string application_name;  // how the server lists the session
  std::vector<std::pair<std::string, std::string>> entries;

  bool has_entry(std::string_view name) const;
  std::string entry(std::string_view name) const;  // empty when absent
  void set_entry(std::string_view name, std::string value);
  void remove_entry(std::string_view name);
};

// The rows of one executed statement, shared by the query and its fields.
using Result = std::shared_ptr<pg_result>;

class Connection {
 public:
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  ConnectionDefinition definition;
  // Runs after every successful open; a failure closes the connection again and
  // reaches the caller of open().
  std::function<void(Connection&)> after_connect;
  // Sees the text of every statement sent on this connection, in order.
  std::function<void(std::string_view)> trace;

  void open();
  void close();
  bool connected() const { return conn_ != nullptr; }
  // Looks, without waiting, at what the server sent to the idle session: true
  // when it has ended the session (the connection is then closed).
  bool ended_by_server();

  // Read-committed transaction. Inside it every statement runs under a savepoint,
  // so a failing statement leaves the transaction usable.
  void begin();
  void commit();
  void rollback();
  // An explicit transaction is active (one begun for a cursor does not count).
  bool in_transaction() const { return in_transaction_ && !for_cursor_; }

  // A transaction for a server-side cursor that is read outside any transaction:
  // begun here when none is active (true), committed again by end_for_cursor().
  // A begin() while it runs takes it over as an explicit transaction.
  bool begin_for_cursor();
  void end_for_cursor();
  // Counts the transactions that ended; a cursor declared under another count is gone.
  unsigned long transactions_ended() const { return transactions_ended_; }

  // Runs one statement with positional parameters ($1 ...).
  Result run(const std::string& sql, const std::vector<Value>& params = {});
  // Runs a statement without parameters and without the savepoint frame.
  void run_plain(const std::string& sql);

  // A statement whose rows come one at a time (a plain statement, which the
  // server may run with a parallel plan, unlike a cursor's). send_rows() sends
  // it; next_row() gives each row as a result of its own and, after the last, a
  // result of no rows that still describes the columns: the stream is then over.
  // While rows are still to come, any other statement on the connection first
  // calls `drain`, which must read them all with next_row(); drop_rows() reads
  // and forgets them.
  void send_rows(const std::string& sql, const std::vector<Value>& params,
                 std::function<void()> drain);
  Result next_row();
  void drop_rows() noexcept;
  bool streaming() const { return streaming_; }

  // Open connections of the process, oldest first (for diagnostics).
  static std::vector<Connection*> live();
  // Expires when the connection object is destroyed.
  std::weak_ptr<void> lifetime() const { return alive_; }

 private:
  Result exec(const std::string& sql, const std::vector<Value>& params);
  // The name of the server-side statement prepared for `sql` with those types.
  const std::string& prepared_name(const std::string& sql, const std::vector<unsigned>& types);
  void end_stream(bool failed);
  Result check(Result r);
  pg_conn* conn_ = nullptr;
  bool in_transaction_ = false;
  bool for_cursor_ = false;
  unsigned long transactions_ended_ = 0;
  std::shared_ptr<void> alive_ = std::make_shared<char>();
  std::unordered_map<std::string, std::string> prepared_;  // text and types -> statement name
  unsigned long prepared_serial_ = 0;
  bool streaming_ = false;
  std::function<void()> drain_;
};

}  // namespace db
