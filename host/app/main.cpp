// The host program: loads the module, hands it the database connection and the
// company, and calls its entry points.
//
//   tarvo connect [--empresa N]
//
// The connection comes from the environment: TARVO_DB_NAME (the database),
// TARVO_DB_USER and TARVO_DB_PASSWORD (the login), PGHOST/PGPORT (where the
// server is). TARVO_MODULE overrides the module's path.
#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "platform/db/query.h"
#include "platform/ui/abort.h"

namespace {

std::string env(const char* name, const char* fallback = "") {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

std::filesystem::path module_path() {
  if (auto p = env("TARVO_MODULE"); !p.empty()) return p;
  const auto self = std::filesystem::read_symlink("/proc/self/exe");
  return self.parent_path().parent_path() / "lib" / "libpatchmodule001.so";
}

class Module {
 public:
  explicit Module(const std::filesystem::path& path) {
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) throw std::runtime_error(std::string("cannot load the module: ") + dlerror());
  }
  ~Module() { dlclose(handle_); }
  template <typename F>
  F* entry(const char* name) const {
    void* sym = dlsym(handle_, name);
    if (!sym) throw std::runtime_error(std::string("the module has no entry point ") + name);
    return reinterpret_cast<F*>(sym);
  }

 private:
  void* handle_;
};

struct Options {
  std::vector<std::string> words;
  std::map<std::string, std::string> flags;
};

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

// The connection text as the host hands it over: NAME=VALUE lines.
std::string connection_text(const Options& o) {
  std::string company = o.flags.count("empresa") ? o.flags.at("empresa") : env("TARVO_COMPANY");
  return "SERVER NAME=" + env("TARVO_DB_NAME", "tarvo") + "\r\nUSER NAME=" + env("TARVO_DB_USER") +
         "\r\nPASSWORD=" + env("TARVO_DB_PASSWORD") + "\r\nDEFAULT COMPANY=" + company + "\r\n";
}

int connect(const Options& o) {
  Module module(module_path());
  auto* dbsync = module.entry<void(std::intptr_t, std::intptr_t, const char*)>("DBSyncXE");
  auto* libexit = module.entry<void()>("LibExit");
  dbsync(0, 0, connection_text(o).c_str());
  const auto live = db::Connection::live();
  if (live.empty()) throw std::runtime_error("the module holds no connection");
  db::Query q(*live.back());
  q.sql = {"SELECT PKG_TARVO.GET_EMPRESA() EMPRESA, upper(session_user) USUARIO"};
  q.open();
  std::cout << "empresa=" << q.field("EMPRESA").as_string() << "\n"
            << "usuario=" << q.field("USUARIO").as_string() << "\n";
  libexit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Options o = parse(argc, argv);
    if (o.words.size() == 1 && o.words[0] == "connect") return connect(o);
    std::cerr << "usage: tarvo connect [--empresa N]\n";
    return 64;
  } catch (const ui::Abort&) {
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "erro: " << e.what() << "\n";
    return 1;
  }
}
