/*
 * Checks the built library and host program from outside against the table of entry points. The
 * first two tests compare the table with the symbols nm lists and with those dlsym finds after
 * loading the library. The third checks lookup in the table itself, and the last runs the host
 * program on a test database and compares all it prints.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "face/export_table.h"
#include "platform/text/utf8.h"
#include "support/command.h"
#include "support/module_fixture.h"

namespace {

std::string run(const std::string& command) {
  return testing_support::run_command(command).out;
}

}  // namespace

TEST(Exports, TheLibraryExportsExactlyTheEntryPoints) {
  std::set<std::string> exported;
  std::istringstream nm(run(std::string("nm -D --defined-only ") + TARVO_MODULE_PATH));
  for (std::string line; std::getline(nm, line);) {
    // A line of nm ends with the name, as in "0000000000001139 T LibExit", so the text after the
    // last blank is the symbol.
    const auto space = line.rfind(' ');
    if (space != std::string::npos) exported.insert(line.substr(space + 1));
  }
  std::set<std::string> expected;
  for (const auto& e : EntryPoints()) expected.insert(std::string(e.name));
  EXPECT_EQ(exported, expected);
  // Equal sets could both lack a name, so three entry points are asked for by name.
  EXPECT_TRUE(expected.count("DBSyncXE") && expected.count("SetEmpresa") &&
              expected.count("LibExit"));
}

TEST(Exports, EveryNameOfTheTableIsARealExport) {
  // RTLD_NOW makes an unresolved function fail here, at the load, and not at a later call.
  void* lib = dlopen(TARVO_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  for (const auto& e : EntryPoints())
    EXPECT_NE(dlsym(lib, std::string(e.name).c_str()), nullptr) << e.name;
  // The library is shut down through its own export before it is unloaded.
  reinterpret_cast<void (*)()>(dlsym(lib, "LibExit"))();
  dlclose(lib);
}

TEST(Exports, NamesAreMatchedExactly) {
  for (const auto& e : EntryPoints()) {
    if (e.kind == EntryKind::Control) continue;
    // Compares addresses: the lookup must return the table's own element, not a copy.
    EXPECT_EQ(FindEntryPoint(e.name, e.kind), &e);
    std::string other(e.name);
    // Assumes names of these kinds start with a lower-case letter; a capital would stay unchanged
    // and still be found.
    other[0] = static_cast<char>(std::toupper(other[0]));
    EXPECT_EQ(FindEntryPoint(other, e.kind), nullptr) << other;
  }
  // The name is in the table, but under another kind.
  EXPECT_EQ(FindEntryPoint("DBSyncXE", EntryKind::Writer), nullptr);
}

TEST(HostProgram, ConnectPrintsTheCompanyTheDatabaseReports) {
  testing_support::TestDatabase database;
  // Error output is merged into the text, so a stray warning fails the comparison too.
  const std::string out = run("TARVO_DB_NAME=" + database.name() + " " + TARVO_HOST_PATH +
                              " connect --empresa 12 2>&1");
  EXPECT_EQ(out, "empresa=12\nusuario=" +
                     text::upper_ascii(testing_support::env_or_fail("TARVO_DB_USER")) + "\n");
}
