/*
 * Runs one of the module's return importers on a file and prints what it left behind as JSON
 * lines. The options are checked first, then the module is loaded, the form filled and the
 * importer called. Its results are read back from the form's two datasets and from the messages
 * the driver kept. Printing starts after the importer has returned or aborted, so another
 * exception from it leaves no rows on the output.
 */
#include "host/app/retorno_command.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "face/export_table.h"
#include "host/forms/arquivo_retorno_detalhe.h"
#include "platform/db/query.h"
#include "platform/ui/abort.h"
#include "platform/ui/driver.h"

namespace host {
namespace {

// Answers every message with its first button and keeps what was shown.
class RecordingDriver : public ui::Driver {
 public:
  // Takes over as the current driver for its lifetime and puts the former one back at the end.
  RecordingDriver() : previous_(ui::set_driver(this)) {}
  ~RecordingDriver() override { ui::set_driver(previous_); }
  ui::ModalResult answer(const ui::Prompt& p) override {
    shown.push_back(p);
    // A prompt without buttons counts as Ok, and a first button other than Ok or Yes is answered
    // with Cancel.
    if (p.buttons.empty() || p.buttons.front() == ui::Button::Ok) return ui::ModalResult::Ok;
    return p.buttons.front() == ui::Button::Yes ? ui::ModalResult::Yes : ui::ModalResult::Cancel;
  }
  std::vector<ui::Prompt> shown;

 private:
  ui::Driver* previous_;
};

std::string json_number(double v) {
  // Whole values below 1e15 print without fraction or exponent, so 1250.0 gives 1250; the bound
  // also keeps the cast within long long. Others, such as 0.1, get the shortest text that reads
  // back as the same double.
  if (std::floor(v) == v && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, ec == std::errc() ? end : buf);
}

std::string json_value(const db::DataField& f) {
  if (f.is_null()) return "null";
  switch (f.kind()) {
    case db::Kind::String:
      return json_text(f.as_string());
    case db::Kind::Date: {
      const text::DateTime d = f.as_date();
      return json_text(d.format(d.has_time() ? "yyyy-mm-dd hh:nn:ss" : "yyyy-mm-dd"));
    }
    case db::Kind::Boolean:
      return f.as_int() ? "true" : "false";
    case db::Kind::Decimal:  // every digit, as a JSON number
      // Going through as_double would round values with more digits than a double holds.
      return f.value().raw();
    default:
      return json_number(f.as_double());
  }
}

const char* icon_name(ui::Icon i) {
  switch (i) {
    case ui::Icon::Warning:
      return "alerta";
    case ui::Icon::Error:
      return "erro";
    case ui::Icon::Question:
      return "confirmacao";
    case ui::Icon::Information:
      return "informacao";
    case ui::Icon::None:
      break;
  }
  return "nenhum";
}

// Moves the dataset's cursor, because json_row reads the current row, and leaves it at the end.
void print_all(db::ClientDataSet& ds, const char* wrapper) {
  for (ds.first(); !ds.eof(); ds.next()) {
    if (wrapper)
      std::cout << "{" << json_text(wrapper) << ":" << json_row(ds) << "}\n";
    else
      std::cout << json_row(ds) << "\n";
  }
}

}  // namespace

std::string json_text(const std::string& s) {
  // Text that is not valid UTF-8 is written with U+FFFD in its place.
  return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string json_row(db::ClientDataSet& ds) {
  std::string out = "{";
  for (int i = 0; i < ds.field_count(); ++i) {
    const db::DataField f = ds.field(i);
    // A column that was not set is left out, while one set to null is still written, as null.
    if (!f.assigned()) continue;
    // Tests the text rather than the index: when field 0 is skipped, field 1 must not start with a
    // comma.
    if (out.size() > 1) out += ",";
    out += json_text(f.name()) + ":" + json_value(f);
  }
  return out + "}";
}

int retorno_importar(const Options& o) {
  const std::string name = o.flag("export");
  if (!FindEntryPoint(name, EntryKind::Importer))
    throw std::invalid_argument("o módulo não tem o importador '" + name + "'");
  if (!o.has("arquivo") || !o.has("banco"))
    throw std::invalid_argument("informe --arquivo e --banco");

  const long long bank = o.integer("banco");
  Module module(o);
  db::Query known(module.connection());
  known.sql = {"SELECT 1 FROM TARVO_FIN.BANCO WHERE CODIGO_BANCO = :CODIGO_BANCO"};
  known.param("CODIGO_BANCO") = static_cast<double>(bank);
  known.open();
  if (known.eof())
    throw std::invalid_argument("opção --banco: o banco " + o.flag("banco") + " não existe");
  // Installed once the module is connected, so messages shown during loading are not among those
  // printed.
  RecordingDriver messages;
  ArquivoRetornoDetalhe form(module.connection());
  // Without --conta the form gets account 0, and without --layout it gets layout 1.
  form.prepara(o.flag("arquivo"), static_cast<int>(bank), static_cast<double>(o.integer("conta")),
               static_cast<int>(o.integer("layout", 1)));

  int status = 0;
  try {
    // The importer takes the address of the variable holding the form, not the form's own address,
    // hence the named pointer.
    TF_ArquivoRetornoDetalhe* variable = &form;
    module.entry<void(void*)>(name)(&variable);
  } catch (const ui::Abort&) {
    // An abort ends the import but not the command: the rows, errors and messages gathered so far
    // are still printed.
    status = 2;
  }
  print_all(form.retorno, nullptr);
  print_all(form.erros, "erro_retorno");
  for (const auto& p : messages.shown)
    std::cout << "{\"mensagem\":{\"tipo\":" << json_text(icon_name(p.icon))
              << ",\"titulo\":" << json_text(p.caption) << ",\"texto\":" << json_text(p.text)
              << "}}\n";
  return status;
}

}  // namespace host
