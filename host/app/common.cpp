/*
 * Turns a command line into checked options, loads the module's shared library and connects it,
 * and stands in for the person in front of its forms. The connection text is built from
 * environment variables and the company option, and goes to the library through an entry point
 * looked up by name. While a ConsolePerson exists it is the user interface's driver: it answers
 * prompts and runs the turns registered under a form's name. The account helpers at the end rely
 * on this, registering a turn first and then working the controls that may open that form. Wrong
 * options are reported as std::invalid_argument.
 */
#include "host/app/common.h"

#include <dlfcn.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/button.h"
#include "platform/ui/choice.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/edit.h"
#include "platform/ui/grid.h"
#include "platform/ui/person.h"

namespace host {
namespace {

// A variable that is set but empty counts as not set and gives the fallback.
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

// The whole text must be the number: "12" and "-3" are taken, while "12a", "+5", " 7", an empty
// text and a value too large for long long give nullopt.
std::optional<long long> whole_number(const std::string& text) {
  long long v = 0;
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, v);
  if (text.empty() || ec != std::errc() || p != end) return std::nullopt;
  return v;
}

[[noreturn]] void refuse(const std::string& name, const std::string& value, const char* wanted) {
  throw std::invalid_argument("opção --" + name + ": valor '" + value + "' inválido (" + wanted +
                              ")");
}

// What each option takes.
enum class Takes { Text, Number, Numbers, Layout };
// parse refuses a name that is not in this table, and the kind given here decides how the value is
// checked.
const std::map<std::string, Takes, std::less<>>& known_options() {
  static const std::map<std::string, Takes, std::less<>> known = {
      {"empresa", Takes::Number}, {"remessa", Takes::Number},    {"arquivo", Takes::Text},
      {"export", Takes::Text},    {"banco", Takes::Number},      {"conta", Takes::Number},
      {"layout", Takes::Layout},  {"instrucao", Takes::Numbers}, {"modo", Takes::Number},
      {"de", Takes::Text},        {"ate", Takes::Text},          {"titulo", Takes::Text},
      {"bordero", Takes::Text},   {"especie", Takes::Text},
  };
  return known;
}

}  // namespace

// The fallback stands only for an option that was not given; a value that is no number throws
// instead of falling back to it.
long long Options::integer(const std::string& name, long long fallback) const {
  if (!has(name)) return fallback;
  const std::string& v = flags.at(name);
  if (const auto n = whole_number(v)) return *n;
  refuse(name, v, "esperado um número inteiro");
}

std::vector<long long> Options::integers(const std::string& name) const {
  std::vector<long long> out;
  if (!has(name)) return out;
  const std::string& v = flags.at(name);
  for (std::size_t at = 0; at < v.size();) {
    // Without a further space find gives npos, which min turns into the text's size; `at` then
    // passes the end and the loop stops. "12 15" gives 12 and 15, while two spaces in a row leave
    // an empty piece, which is refused.
    const std::size_t end = std::min(v.find(' ', at), v.size());
    const std::string one = v.substr(at, end - at);
    const auto n = whole_number(one);
    if (!n) refuse(name, one, "esperado um número inteiro");
    out.push_back(*n);
    at = end + 1;
  }
  return out;
}

// Name and value are two separate arguments, so "--banco=237" is an unknown option. A repeated
// option keeps its last value, except a list, which grows.
Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (!a.starts_with("--")) {
      o.words.push_back(a);
      continue;
    }
    const std::string name = a.substr(2);
    const auto known = known_options().find(name);
    if (known == known_options().end()) throw std::invalid_argument("opção desconhecida " + a);
    if (i + 1 >= argc) throw std::invalid_argument("opção " + a + " sem valor");
    const std::string value = argv[++i];
    if (known->second == Takes::Numbers) {
      // Numbers that follow are drawn into the list: "--instrucao 2 4 x" stores "2 4" and leaves x
      // as a word. A numeric word must therefore stand before this option.
      std::string& list = o.flags[name];
      for (list += (list.empty() ? "" : " ") + value;
           i + 1 < argc && whole_number(argv[i + 1]).has_value(); ++i)
        list += std::string(" ") + argv[i + 1];
      // Called only for its check: the loop takes the first value without looking at it.
      o.integers(name);
      continue;
    }
    o.flags[name] = value;
    // Flags stay stored as text; these checks only throw, and the number is parsed again when it
    // is asked for.
    switch (known->second) {
      case Takes::Text:
      case Takes::Numbers:
        break;
      case Takes::Number:
        o.integer(name);
        break;
      case Takes::Layout: {
        const auto item = whole_number(value);
        if (!item || *item < 0 || *item > 3) refuse(name, value, "esperado 0, 1, 2 ou 3");
        break;
      }
    }
  }
  return o;
}

// Without TARVO_MODULE, a program at /x/bin/app looks for the library in /x/lib.
std::filesystem::path module_path() {
  if (auto p = env("TARVO_MODULE"); !p.empty()) return p;
  const auto self = std::filesystem::read_symlink("/proc/self/exe");
  return self.parent_path().parent_path() / "lib" / "libpatchmodule001.so";
}

Module::Module(const Options& options) {
  // RTLD_NOW makes an unresolved symbol fail here rather than at a later call; RTLD_LOCAL keeps
  // the library's names out of the global scope, so entries are reached through the handle.
  handle_ = dlopen(module_path().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) throw std::runtime_error(std::string("cannot load the module: ") + dlerror());
  // An object whose constructor throws gets no destructor call, so the release has to happen in
  // this catch.
  try {
    entry<void(std::intptr_t, std::intptr_t, const char*)>("DBSyncXE")(
        0, 0, connection_text(options).c_str());
  } catch (...) {
    shut_down();  // a failed connect still releases the module's objects
    throw;
  }
}

// Runs in the destructor and while another exception is being handled, so whatever LibExit throws
// is swallowed; escaping a noexcept function would end the process.
void Module::shut_down() noexcept {
  if (void* libexit = symbol("LibExit")) {
    try {
      reinterpret_cast<void (*)()>(libexit)();
    } catch (...) {
    }
  }
}

// The library stays mapped: an exception the module raised may still be on its
// way up, and its type lives in the library. The process ends soon after.
Module::~Module() {
  shut_down();
}

// Gives null for a name the library does not export.
void* Module::symbol(const std::string& name) const {
  return dlsym(handle_, name.c_str());
}

db::Connection& Module::connection() const {
  const auto live = db::Connection::live();
  if (live.empty()) throw std::runtime_error("the module holds no connection");
  return *live.back();
}

// The earlier driver is put back on destruction, so nested persons must end in reverse order.
ConsolePerson::ConsolePerson() : previous_(ui::set_driver(this)) {}

ConsolePerson::~ConsolePerson() {
  ui::set_driver(previous_);
}

ui::ModalResult ConsolePerson::answer(const ui::Prompt& p) {
  std::cout << "mensagem: " << ui::describe(p) << "\n";
  // Yes wins wherever it is offered; any other prompt gets Ok, whatever its buttons.
  for (ui::Button b : p.buttons)
    if (b == ui::Button::Yes) return ui::ModalResult::Yes;
  return ui::ModalResult::Ok;
}

std::optional<std::string> ConsolePerson::choose_file(const ui::FilePrompt& p) {
  std::cout << "arquivo proposto: " << p.file_name << "\n";
  return save_as;
}

void ConsolePerson::act_in(ui::Form& form) {
  if (auto t = turns.find(form.name()); t != turns.end()) {
    // The turn is taken out of the map before it runs, so it serves once and may itself register a
    // new turn for the same form.
    auto turn = std::move(t->second);
    turns.erase(t);
    turn(form);
  }
  // A form still modal after its turn, or one without a turn, is closed here so that the run does
  // not wait for input.
  if (form.visible() && form.showing_modal()) form.close();
}

Conta read_account(db::Connection& c, long long key) {
  db::Query q(c);
  q.sql = {"SELECT C.NUMERO_CONTA, C.TIPO_REMESSA,",
           "       '(' || TO_CHAR(E.CODIGO_EMPRESA, 'FM09') || ') ' || E.RAZAO_SOCIAL EMPRESA",
           "  FROM TARVO_FIN.CONTA_CORRENTE C",
           "  JOIN TARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA",
           " WHERE C.SEQUENCIAL_CONTA_CORRENTE = :CONTA"};
  q.param("CONTA") = static_cast<double>(key);
  q.open();
  if (q.eof())
    throw std::invalid_argument("opção --conta: a conta " + std::to_string(key) + " não existe");
  // EMPRESA must have the same text as the items of the company list, since choose_account
  // compares them whole: company 5 reads "(05) " and its name.
  return {key, q.field("NUMERO_CONTA").as_string(), q.field("TIPO_REMESSA").as_string(),
          q.field("EMPRESA").as_string()};
}

// Makes the grid's current row the one whose `field` column shows `value`.
bool go_to_row(ui::Grid& grid, const std::string& field, long long value) {
  // Rows are matched by the text shown, so 1234 finds "1234" but not "1.234".
  const int column = grid.column_of(field);
  for (int r = 0; r < grid.row_count(); ++r)
    if (grid.cell(r, column) == std::to_string(value)) {
      grid.set_current_row(r);
      return true;
    }
  return false;
}

// Picks the account's company and types its number; a lookup offered for a
// number of several accounts is answered with the account's key.
bool choose_account(ConsolePerson& person, ui::Form& list, const Conta& conta, long long key) {
  // Registered before the number is typed, because typing may open the lookup. The key is captured
  // by value: if no lookup opens, the turn stays in the map after this function returns.
  person.turns["F_PesquisaConta"] = [key](ui::Form& lookup) {
    if (go_to_row(find_control<ui::Grid>(lookup, "DBGrid1"), "ID", key))
      ui::click(find_control<ui::ClickButton>(lookup, "B_OK"));
  };
  auto& empresa = find_control<ui::ComboBox>(list, "DBKLP_Empresa");
  for (int i = 0; i < static_cast<int>(empresa.items.size()); ++i)
    if (empresa.items[i] == conta.empresa && empresa.item_index() != i) ui::choose(empresa, i);
  auto& edit = find_control<ui::Edit>(list, "EDT_ContaCorrente");
  if (!ui::type_into(edit, conta.numero)) return false;
  return ui::focus(find_control<ui::Grid>(list, "cxGrid1"));
}

// The mode (`otherwise` when not given) and the dates of the add dialog,
// checked before any form opens.
long long check_mode(const Options& o, long long otherwise) {
  // The range check covers `otherwise` too, so a caller's default must itself lie between 1 and 5.
  const long long modo = o.integer("modo", otherwise);
  if (modo < 1 || modo > 5)
    throw std::invalid_argument("opção --modo: valor '" + o.flag("modo") +
                                "' inválido (esperado 1, 2, 3, 4 ou 5)");
  for (const char* option : {"de", "ate"})
    if (o.has(option) && !ui::DateEdit::parse(o.flag(option)))
      throw std::invalid_argument("opção --" + std::string(option) + ": data '" + o.flag(option) +
                                  "' inválida (esperado dd/mm/aaaa)");
  return modo;
}

}  // namespace host
