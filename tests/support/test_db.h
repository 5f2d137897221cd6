// A database of the test's own, cloned from the template that scripts/pg loads,
// and dropped again at the end.
#pragma once

#include <string>

#include "platform/db/connection.h"

namespace testing_support {

class TestDatabase {
 public:
  TestDatabase();
  ~TestDatabase();
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  const std::string& name() const { return name_; }
  // How the host would connect to it.
  db::ConnectionDefinition definition() const;
  // Opens `c` on it, as the host would connect.
  void connect(db::Connection& c) const;
  // The host's connection text, lines ended by CR LF.
  std::string connection_text(const std::string& company = "") const;

 private:
  std::string name_;
};

// A connection as the module's role sees the database: logged in, role enabled.
void enable_role(db::Connection& c);

// Loads the sample host data (host/sample/sample.sql, then the accounts and
// titles of the sample return files, host/sample/retornos.sql) into the
// database, as the module's role.
void load_sample(const TestDatabase& db);

std::string env_or_fail(const char* name);

}  // namespace testing_support
