// Runs a shell command and keeps what it printed and how it ended.
#pragma once

#include <string>

namespace testing_support {

struct CommandRun {
  std::string out;  // standard output (and whatever the command redirects there)
  int status;       // exit status; -1 when it did not exit normally
};

CommandRun run_command(const std::string& command);

}  // namespace testing_support
