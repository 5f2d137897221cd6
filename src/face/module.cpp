/*
 * Sets up the module's global objects at load, connects the shared data module to the database
 * from the host's parameters, and takes everything down again in a fixed order. Load has to come
 * first: connecting and changing the company both throw while Global_Library is null. The company
 * is set through the same connection that DBSyncXE opens.
 */
#include "face/module.h"

#include <memory>
#include <string>
#include <vector>

#include "face/export_table.h"
#include "framework/lookup_form.h"
#include "platform/db/query.h"
#include "platform/text/cp1252.h"
#include "platform/text/format.h"
#include "platform/text/utf8.h"
#include "shared/global_library.h"
#include "webservice/instala.h"

namespace face {

std::function<void(std::string_view)> on_shutdown_step;

namespace {

// The value of NAME in lines NAME=VALUE split at CR, LF or CR LF; the first
// line of that name counts; a missing name gives the empty text.
std::string value_of(const std::vector<std::string>& lines, std::string_view name) {
  for (const auto& line : lines) {
    const auto eq = line.find('=');
    // A line without '=' is skipped, and only the first '=' splits: "USER NAME=a=b" gives "a=b".
    if (eq != std::string::npos && text::same_ascii_ci(std::string_view(line).substr(0, eq), name))
      return line.substr(eq + 1);
  }
  return {};
}

// Blank lines stay as empty texts, but a final line end adds none: "A=1\r\nB=2\r\n" gives two
// lines.
std::vector<std::string> split_lines(std::string_view s) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\r' && s[i] != '\n') continue;
    lines.emplace_back(s.substr(start, i - start));
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < s.size()) lines.emplace_back(s.substr(start));
  return lines;
}

void step(std::string_view what) {
  if (on_shutdown_step) on_shutdown_step(what);
}

}  // namespace

void Load() {
  ui::component_pack::initialize();
  ui::Application& app = ModuleApplication();
  ui::set_current_application(&app);
  Global_Library = new TGlobal_Library(&app);
  F_PesquisaGlobal7 = new TF_PesquisaGlobal7(&app);
  text::FormatSettings& fs = text::format_settings();
  fs.decimal_separator = ',';
  fs.thousand_separator = '.';
  fs.short_date_format = "dd/mm/yyyy";
  webservice::InstalaPlugBoleto();
  InstalaGeradores();
}

void DBSyncXE(std::intptr_t, std::intptr_t, const char* parameters) {
  ModuleApplication().ensure_main_window();
  // A null pointer is treated as an empty text, so the lookups below find nothing.
  const auto lines = split_lines(text::decode_cp1252(parameters ? parameters : ""));
  if (!Global_Library) throw std::logic_error("the module is not loaded");
  // Again here: loaded as a library, the load routine may run before the static
  // initialisers that empty the hooks.
  webservice::InstalaPlugBoleto();
  db::Connection& c = Global_Library->DBXConnection;
  c.definition.database = value_of(lines, "SERVER NAME");
  c.definition.user_name = value_of(lines, "USER NAME");
  c.definition.password = value_of(lines, "PASSWORD");
  // Without a company the entry is removed, so one left by an earlier call does not survive the
  // reconnect.
  if (std::string company = value_of(lines, "DEFAULT COMPANY"); company.empty())
    c.definition.remove_entry("DEFAULT COMPANY");
  else
    c.definition.set_entry("DEFAULT COMPANY", std::move(company));
  c.open();  // a second call reconnects with the new parameters
}

void SetEmpresa(double company) {
  if (!Global_Library) throw std::logic_error("the module is not loaded");
  db::Query q(Global_Library->DBXConnection);
  q.sql = {"CALL PKG_TARVO.SET_EMPRESA(:empresa)"};
  q.param("empresa") = company;
  q.execute();
}

void LibExit() {
  std::unique_ptr<TF_PesquisaGlobal7> form(F_PesquisaGlobal7);
  // Cleared before the delete, so code that the destructor runs sees null rather than a
  // half-destroyed form.
  F_PesquisaGlobal7 = nullptr;
  // Deleted here and not at the end of the scope, so the step is reported once the form is gone,
  // and the form goes before the data module.
  form.reset();
  step("F_PesquisaGlobal7");
  std::unique_ptr<TGlobal_Library> data(Global_Library);
  Global_Library = nullptr;
  data.reset();
  step("Global_Library");
  ui::component_pack::finalize();
  step("component pack");
}

}  // namespace face
