#include "host/app/common.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>

#include "platform/db/connection.h"

namespace host {
namespace {

std::string env(const char* name, const char* fallback = "") {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

// The connection text as the host hands it over: NAME=VALUE lines.
std::string connection_text(const Options& o) {
  return "SERVER NAME=" + env("TARVO_DB_NAME", "tarvo") + "\r\nUSER NAME=" + env("TARVO_DB_USER") +
         "\r\nPASSWORD=" + env("TARVO_DB_PASSWORD") +
         "\r\nDEFAULT COMPANY=" + o.flag("empresa", env("TARVO_COMPANY")) + "\r\n";
}

}  // namespace

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a.starts_with("--")) {
      if (i + 1 >= argc) throw std::invalid_argument("missing value for " + a);
      o.flags[a.substr(2)] = argv[++i];
    } else {
      o.words.push_back(a);
    }
  }
  return o;
}

std::filesystem::path module_path() {
  if (auto p = env("TARVO_MODULE"); !p.empty()) return p;
  const auto self = std::filesystem::read_symlink("/proc/self/exe");
  return self.parent_path().parent_path() / "lib" / "libpatchmodule001.so";
}

Module::Module(const Options& options) {
  handle_ = dlopen(module_path().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) throw std::runtime_error(std::string("cannot load the module: ") + dlerror());
  entry<void(std::intptr_t, std::intptr_t, const char*)>("DBSyncXE")(
      0, 0, connection_text(options).c_str());
}

// The library stays mapped: an exception the module raised may still be on its
// way up, and its type lives in the library. The process ends soon after.
Module::~Module() {
  if (void* libexit = symbol("LibExit")) reinterpret_cast<void (*)()>(libexit)();
}

void* Module::symbol(const std::string& name) const {
  return dlsym(handle_, name.c_str());
}

db::Connection& Module::connection() const {
  const auto live = db::Connection::live();
  if (live.empty()) throw std::runtime_error("the module holds no connection");
  return *live.back();
}

}  // namespace host
