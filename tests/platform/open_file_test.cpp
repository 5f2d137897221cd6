// Showing a file starts the system's viewer with the path as its one argument
// and leaves no finished child behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/ui/driver.h"
#include "support/module_fixture.h"

namespace {

namespace fs = std::filesystem;

class Viewer : public ui::Driver {
 public:
  ui::ModalResult answer(const ui::Prompt&) override { return ui::ModalResult::Ok; }
};

// Children of this process that have ended and were not waited for.
int ZombieChildren() {
  int zombies = 0;
  const std::string me = std::to_string(::getpid());
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // pid (comm) state ppid ...: the fields after the last ')'.
    const auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 1));
    std::string state, ppid;
    rest >> state >> ppid;
    if (ppid == me && state == "Z") ++zombies;
  }
  return zombies;
}

TEST(OpenFile, TheViewerGetsThePathAndIsReaped) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("viewer_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path seen = dir / "seen.txt";
  {
    std::ofstream script(dir / "xdg-open");
    script << "#!/bin/sh\nprintf '%s' \"$1\" > '" << seen.string() << "'\n";
  }
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  const char* path = std::getenv("PATH");
  testing_support::EnvGuard guard("PATH", (dir.string() + ":" + (path ? path : "")).c_str());
  Viewer viewer;
  const std::string file = "/tmp/a file; with 'quotes'.txt";
  viewer.open_file(file);
  // The viewer ends at once; the waiter reaps it (bounded wait, not a timing check).
  std::string got;
  for (int i = 0; i < 500 && (got.empty() || ZombieChildren() > 0); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(seen);
    std::getline(in, got);
  }
  EXPECT_EQ(got, file);
  EXPECT_EQ(ZombieChildren(), 0);
  fs::remove_all(dir);
}

}  // namespace
