#include "support/command.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace testing_support {

CommandRun run_command(const std::string& command) {
  CommandRun r{{}, -1};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buf;
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) r.out.append(buf.data(), n);
  const int st = pclose(pipe);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

}  // namespace testing_support
