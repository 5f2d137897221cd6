// A module connected to a database with one web-service account, its
// remittance and titles, the service's settings pointing at a fake of the
// service, a data folder of the test's own and a scripted person.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/driver.h"
#include "support/module_fixture.h"
#include "webservice/fake_plugboleto.h"

namespace testing_support {

// A token no output may ever show.
inline constexpr const char* kTokenSentinela = "5e2717e15e2717e15e2717e15e2717e1";

class PlugBoletoTest : public ModuleTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The first column of the first row, as text ("" for null or no row).
  std::string valor(const std::string& sql);
  void roda(const std::string& sql);
  int contagem(const std::string& sql) { return std::stoi(valor(sql)); }

  FakePlugBoleto fake;
  std::filesystem::path pasta;  // the data folder and a place for saved files
  std::vector<std::unique_ptr<EnvGuard>> ambiente;
  std::unique_ptr<ui::ScriptedDriver> pessoa;
};

}  // namespace testing_support
