/*
 * Gives each test a database of its own, copied from a template and dropped when its TestDatabase
 * object ends. One administrative connection, shared by the process, creates and drops these
 * databases; tests open their own connections from the definition or hand the module a connection
 * text. Credentials come from the environment, and a missing one stops the test with an error.
 */
#include "support/test_db.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>

#include "platform/db/query.h"
#include "shared/settings.h"
#include "support/sql_script.h"

namespace testing_support {
namespace {

// Opened on first use, and again if it was closed. It uses the postgres database because a session
// cannot drop the database it is connected to.
db::Connection& admin() {
  static db::Connection c;
  if (!c.connected()) {
    c.definition.database = "postgres";
    c.definition.user_name = env_or_fail("TARVO_DB_USER");
    c.definition.password = env_or_fail("TARVO_DB_PASSWORD");
    c.open();
    // Dropping a database that is not there is not worth a notice.
    c.run_plain("SET client_min_messages = warning");
  }
  return c;
}

}  // namespace

std::string env_or_fail(const char* name) {
  const char* v = std::getenv(name);
  // An empty variable counts as not set.
  if (!v || !*v)
    throw std::runtime_error(std::string(name) + " is not set: run the tests through scripts/test");
  return v;
}

TestDatabase::TestDatabase() {
  static std::atomic<int> counter{0};
  // The process number separates test processes running at once, the counter the databases within
  // one process.
  name_ = "t_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
  const std::string tmpl =
      std::getenv("TARVO_DB_TEMPLATE") ? std::getenv("TARVO_DB_TEMPLATE") : "tarvo_template";
  // A database of this name can only be a leftover of an earlier process that
  // had the same process number and ended without dropping it.
  admin().run_plain("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
  admin().run_plain("CREATE DATABASE " + name_ + " TEMPLATE " + tmpl);
}

TestDatabase::~TestDatabase() {
  // An exception leaving a destructor would end the program, so a failed drop is ignored. FORCE
  // closes sessions that are still connected, which would otherwise block the drop.
  try {
    admin().run_plain("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
  } catch (...) {
  }
}

db::ConnectionDefinition TestDatabase::definition() const {
  db::ConnectionDefinition d;
  d.database = name_;
  d.user_name = env_or_fail("TARVO_DB_USER");
  d.password = env_or_fail("TARVO_DB_PASSWORD");
  return d;
}

void TestDatabase::connect(db::Connection& c) const {
  c.definition = definition();
  c.open();
}

std::string TestDatabase::connection_text(const std::string& company) const {
  const auto d = definition();
  std::string text = "SERVER NAME=" + d.database + "\r\nUSER NAME=" + d.user_name +
                     "\r\nPASSWORD=" + d.password + "\r\n";
  // An empty company leaves the line out altogether instead of sending an empty value.
  if (!company.empty()) text += "DEFAULT COMPANY=" + company + "\r\n";
  return text;
}

// The role lasts for the session, so each new connection needs this call of its own.
void enable_role(db::Connection& c) {
  db::Query q(c);
  q.sql = {"SELECT TARVO.CONFERE_SENHA_PAPEL('TARVO_USER', :SENHA)"};
  q.param("SENHA") = settings::require(settings::kRolePassword);
  q.execute();
  c.run_plain("SET ROLE TARVO_USER");
}

void load_sample(const TestDatabase& db) {
  db::Connection c;
  db.connect(c);
  enable_role(c);
  load_script(c, "host/sample/sample.sql");
  load_script(c, "host/sample/retornos.sql");
}

}  // namespace testing_support
