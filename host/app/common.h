// What the host program's subcommands share: options, the loaded module and
// the connection it holds.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/driver.h"
#include "platform/ui/form.h"

namespace db {
class Connection;
}

namespace ui {
class Grid;
}

namespace host {

struct Options {
  std::vector<std::string> words;            // subcommand words, in order
  std::map<std::string, std::string> flags;  // --name value
  std::string flag(const std::string& name, const std::string& fallback = "") const {
    auto it = flags.find(name);
    return it == flags.end() ? fallback : it->second;
  }
  bool has(const std::string& name) const { return flags.count(name) != 0; }
  // The option as a whole number; `fallback` when it is not given.
  long long integer(const std::string& name, long long fallback = 0) const;
  // An option that takes one or more whole numbers (given after it, or by
  // repeating it).
  std::vector<long long> integers(const std::string& name) const;
};

// The words and options of the command line. An unknown option, one without its
// value, or a value that is not what the option takes is refused with a message
// naming the option and the value.
Options parse(int argc, char** argv);

// The module loaded as the host loads it, connected (DBSyncXE) with the
// connection from the environment; shut down (LibExit) and unloaded at the end.
class Module {
 public:
  explicit Module(const Options& options);
  ~Module();
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  void* symbol(const std::string& name) const;  // nullptr when not exported
  template <typename F>
  F* entry(const std::string& name) const {
    void* s = symbol(name);
    if (!s) throw std::runtime_error("the module has no entry point " + name);
    return reinterpret_cast<F*>(s);
  }
  // The module's database connection (to read what the database reports).
  db::Connection& connection() const;

 private:
  void shut_down() noexcept;  // LibExit
  void* handle_;
};

std::filesystem::path module_path();

// An account named by --conta: its key, number, remittance type and its
// company's entry in the list's company box ("(01) NAME"); std::invalid_argument
// when there is no such account.
struct Conta {
  long long key;
  std::string numero;
  std::string tipo_remessa;
  std::string empresa;
};
Conta read_account(db::Connection& c, long long key);

// A person at the console for the screen commands: prints every message shown
// ("mensagem: ..."), says Yes when asked, takes the turn scripted for a modal
// form by its name (once), closes a modal form left open, and answers a save
// dialog with `save_as` (none: cancelled).
class ConsolePerson final : public ui::Driver {
 public:
  ConsolePerson();
  ~ConsolePerson() override;
  std::map<std::string, std::function<void(ui::Form&)>> turns;
  std::optional<std::string> save_as;
  ui::ModalResult answer(const ui::Prompt& p) override;
  std::optional<std::string> choose_file(const ui::FilePrompt& p) override;
  void act_in(ui::Form& form) override;

 private:
  ui::Driver* previous_;
};

// Makes the grid's current row the one whose `field` column shows `value`.
bool go_to_row(ui::Grid& grid, const std::string& field, long long value);
// Picks the account's company in the remittance list and types its number; a
// lookup offered for a number of several accounts is answered with the
// account's key.
bool choose_account(ConsolePerson& person, ui::Form& list, const Conta& conta, long long key);
// --modo (1 to 5; `otherwise` when not given, if not 0) and the dates --de and
// --ate (dd/mm/aaaa) of the add dialogs, checked before any form opens:
// std::invalid_argument naming the option. Gives the mode.
long long check_mode(const Options& o, long long otherwise = 0);

// The form's component of that name and type; std::logic_error when none.
template <class T>
T& find_control(ui::Form& form, const std::string& name) {
  auto* c = dynamic_cast<T*>(form.find(name));
  if (!c) throw std::logic_error(form.name() + " has no " + name);
  return *c;
}

}  // namespace host
