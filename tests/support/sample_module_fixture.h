// The module connected to company 1 of a test database holding the sample
// data (host/sample/sample.sql), with helpers to change and read rows.
#pragma once

#include <string>

#include "platform/db/query.h"
#include "support/module_fixture.h"
#include "support/sql_script.h"

namespace testing_support {

class SampleModuleTest : public ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    connect("1");
    load_script(connection(), "host/sample/sample.sql");
  }
  void roda(const std::string& sql) { connection().run_plain(sql); }
  // The first column of the first row; null when there is no row.
  db::Value valor(const std::string& sql) {
    db::Query q(connection());
    q.sql = {sql};
    q.open();
    return q.eof() ? db::Value::null() : q.field(0).value();
  }
};

}  // namespace testing_support
