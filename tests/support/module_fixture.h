// The module loaded as the host loads it (load routine, connection text), on a
// database of the test's own; shut down again after each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "face/module.h"
#include "shared/global_library.h"
#include "support/test_db.h"

namespace testing_support {

class ModuleTest : public ::testing::Test {
 protected:
  void SetUp() override { face::Load(); }
  void TearDown() override {
    if (Global_Library) face::LibExit();
  }
  void connect(const std::string& company = "5") {
    face::DBSyncXE(0, 0, database.connection_text(company).c_str());
  }
  db::Connection& connection() { return Global_Library->DBXConnection; }
  TestDatabase database;
};

// Sets an environment variable for the life of the guard.
class EnvGuard {
 public:
  EnvGuard(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value, 1);
  }
  ~EnvGuard() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace testing_support
