/*
 * Looks settings up through find, which caches nothing, so a change to the environment or the file
 * takes effect at the next call. An absent setting becomes an error in require and a default
 * folder in data_dir.
 */
#include "shared/settings.h"

#include <cstdlib>
#include <fstream>

namespace settings {

std::optional<std::string> find(std::string_view name) {
  const std::string key(name);
  // An environment variable that is set but empty counts as absent, and the file is tried.
  if (const char* v = std::getenv(key.c_str()); v && *v) return std::string(v);
  const char* path = std::getenv("TARVO_SETTINGS");
  if (!path || !*path) return std::nullopt;
  std::ifstream in(path);
  std::optional<std::string> found;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    const auto eq = line.find('=', start);
    if (eq == std::string::npos) continue;
    auto end = line.find_last_not_of(" \t", eq == 0 ? 0 : eq - 1);
    if (line.substr(start, end + 1 - start) != key) continue;
    const auto value = line.find_first_not_of(" \t", eq + 1);
    // A name with nothing after "=" is found as an empty text: require returns it, while data_dir
    // moves on to its defaults.
    found = value == std::string::npos ? std::string() : line.substr(value);  // the last one wins
  }
  return found;
}

std::string data_dir() {
  if (auto dir = find(kDataDir); dir && !dir->empty()) return *dir;
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && *data) return std::string(data) + "/tarvo";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : ".") + "/.local/share/tarvo";
}

std::string require(std::string_view name) {
  if (auto v = find(name)) return *v;
  throw MissingSetting("setting " + std::string(name) +
                       " is missing (environment or TARVO_SETTINGS file)");
}

}  // namespace settings
