// Runs a shell command and keeps what it printed and how it ended.
#pragma once

#include <cstdio>
#include <string>

namespace testing_support {

struct CommandRun {
  std::string out;  // standard output (and whatever the command redirects there)
  int status;       // exit status; -1 when it did not exit normally
};

CommandRun run_command(const std::string& command);

// The same in two steps, for a test that acts while the command runs: start
// gives the command's output stream (nullptr when it cannot start), finish reads
// it to the end and waits for the command.
std::FILE* start_command(const std::string& command);
CommandRun finish_command(std::FILE* pipe);

}  // namespace testing_support
