/*
 * Runs a command through the shell in two halves: popen starts it, then its output is read to the
 * end before pclose waits for it and gives the exit status.
 */
#include "support/command.h"

#include <sys/wait.h>

#include <array>

namespace testing_support {

std::FILE* start_command(const std::string& command) {
  return popen(command.c_str(), "r");
}

CommandRun finish_command(std::FILE* pipe) {
  CommandRun r{{}, -1};
  if (!pipe) return r;
  std::array<char, 4096> buf;
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) r.out.append(buf.data(), n);
  const int st = pclose(pipe);
  // A command ended by a signal has no exit status and gives -1.
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

CommandRun run_command(const std::string& command) {
  return finish_command(start_command(command));
}

}  // namespace testing_support
