/*
 * Connects an edit box to a lookup query in two directions. Click opens the lookup window and
 * writes the chosen row's code and description back; DescricaoDoBanco starts from a typed code and
 * reads its description from the database. LigaRetorno attaches the key and exit steps that start
 * them from the box: F3 goes through click, leaving a filled box through ReturnExit. Both paths
 * call Param first, so OnParam can refresh the values in CorvelleOptions.Params that are then
 * bound to the query.
 */
#include "framework/lookup_button.h"

#include <memory>
#include <stdexcept>

#include "framework/db_edit.h"
#include "framework/lookup_form_kv.h"
#include "platform/db/named_params.h"
#include "platform/db/query.h"
#include "platform/text/utf8.h"
#include "platform/ui/driver.h"
#include "shared/global_library.h"

namespace {

// An explicit connection wins over the one in Global_Library; with neither, the call throws, so
// callers always get a usable reference.
db::Connection& connection_of(db::Connection* c) {
  if (c) return *c;
  if (Global_Library) return Global_Library->DBXConnection;
  throw std::logic_error("lookup button without a connection");
}

std::string quoted(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

enum class ColumnType { Text, Number, Date, Other };

// Sorts PostgreSQL type numbers by how a typed code has to be parsed. A type that ends up as Other
// makes DescricaoDoBanco report the code as not found without querying for it.
ColumnType type_of(unsigned oid) {
  switch (oid) {
    case 20:    // int8
    case 21:    // int2
    case 23:    // int4
    case 700:   // float4
    case 701:   // float8
    case 1700:  // numeric
      return ColumnType::Number;
    case 1082:  // date
    case 1114:  // timestamp
    case 1184:  // timestamptz
      return ColumnType::Date;
    case 25:    // text
    case 1042:  // char
    case 1043:  // varchar
    case 19:    // name
      return ColumnType::Text;
    default:
      return ColumnType::Other;
  }
}

}  // namespace

namespace kvPesquisa {

void TCorvelle::SetSQL(std::vector<std::string> lines) {
  sql_ = std::move(lines);
  // The list is rebuilt from the new text, but a name that was already there keeps its value. With
  // ANO set to 2024, a new query using :ANO and :MES keeps 2024 for ANO and gets an empty MES.
  std::vector<std::pair<std::string, db::Value>> params;
  for (const auto& name : db::to_positional(SQLText()).names) {
    db::Value v;
    for (const auto& [k, old] : Params)
      if (k == name) v = old;
    params.emplace_back(name, v);
  }
  Params = std::move(params);
  active_ = false;
}

std::string TCorvelle::SQLText() const {
  std::string out;
  for (const auto& line : sql_) {
    if (!out.empty()) out += '\n';
    out += line;
  }
  return out;
}

db::Value& TCorvelle::ParamByName(std::string_view name) {
  const std::string key = text::upper_ascii(name);
  for (auto& [k, v] : Params)
    if (k == key) return v;
  throw std::invalid_argument("Parameter '" + std::string(name) + "' not found");
}

ui::Edit* TCorvelle::Return() const {
  return owner_.return_.get();
}

void TCorvelle::SetReturn(ui::Edit* edit) {
  owner_.LigaRetorno(edit);
}

void TCorvelle::SetActive(bool active) {
  if (!active) {
    active_ = false;
    return;
  }
  active_ = true;
  // The destructor clears the flag on each way out, also when the connection is absent or the
  // query throws, so Active is true only while the test runs.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{active_};
  db::Query q(connection_of(Connection));
  q.sql = sql_;
  for (const auto& [name, value] : Params)
    q.param(name) = value.kind() == db::Kind::Empty ? db::Value::null() : value;
  q.open();
  q.close();
  ui::message_dialog("SQL Executado com Sucesso !", ui::DialogKind::Information, {ui::Button::Ok});
}

void TCorvelle::Assign(const TCorvelle& other) {
  SetSQL(other.sql_);
  // Must follow SetSQL, which would otherwise leave this object's own earlier values under names
  // that both queries use.
  Params = other.Params;
  Connection = other.Connection;
  Default = other.Default;
  PacketRecords = other.PacketRecords;
  description_ = other.description_.get();
  Operator = other.Operator;
}

}  // namespace kvPesquisa

TkvPesquisa::TkvPesquisa(ui::Component* owner, std::string name, ui::Control* parent)
    : ui::ToolButton(owner, std::move(name), parent) {}

TkvPesquisa::~TkvPesquisa() {
  // The steps attached to the box capture this button, so they have to be detached before it goes
  // away.
  DesligaRetorno();
}

void TkvPesquisa::Param() {
  if (OnParam) OnParam(*this);
}

void TkvPesquisa::LigaRetorno(ui::Edit* edit) {
  // Setting the same box again returns here, so its steps are not attached twice.
  if (edit == return_.get()) return;
  DesligaRetorno();
  return_ = edit;
  if (!edit) return;
  // Beside the form's own handlers of the box, never in their place.
  edit->attach(
      *this, [this](ui::Control&, ui::KeyEvent& e) { ReturnKey(e); },
      [this](ui::Control&) { ReturnExit(); });
}

void TkvPesquisa::DesligaRetorno() {
  if (ui::Edit* edit = return_.get()) edit->detach(*this);
  return_ = nullptr;
}

void TkvPesquisa::ReturnKey(ui::KeyEvent& e) {
  if (e.key != ui::key::f(3) || e.shift || e.ctrl || e.alt) return;
  e.handled = true;
  click();
}

void TkvPesquisa::ReturnExit() {
  if (return_ && !return_->text().empty()) DescricaoDoBanco();
}

void TkvPesquisa::Click() {
  Param();
  auto window = std::make_unique<TF_PesquisaGlobal_kv>(this);
  window->Width = LarguraPesquisa;
  window->Connection = CorvelleOptions.Connection;
  for (const auto& [name, value] : CorvelleOptions.Params)
    window->Param(name) = value.kind() == db::Kind::Empty ? db::Value::null() : value;
  // TOperador counts from 0 and the window's operator position from 1, so Contendo, value 2, is
  // passed as 3.
  const db::Value answer =
      window->Open(CorvelleOptions.SQLText(), CorvelleOptions.Result, CorvelleOptions.Default,
                   static_cast<int>(CorvelleOptions.Operator) + 1, pgWordSearch,
                   CorvelleOptions.PacketRecords, "");
  // Copied out because the next line destroys the window, and the description below still needs
  // the row.
  const std::vector<db::Value> row = window->LinhaEscolhida;
  window.reset();
  if (!answer.is_null()) {
    if (ui::Edit* edit = return_.get()) {
      auto* bound = dynamic_cast<TDBEdit*>(edit);
      if (bound && bound->DataSet() && bound->DataSet()->active()) {
        db::ClientDataSet& ds = *bound->DataSet();
        if (ds.state() == db::ClientDataSet::State::Browse) ds.edit();
        // A bound box gets the code through its field, as a value and not as text. LoadField then
        // shows it, so UpdateRecord finds no difference to write when the box is left.
        ds.field(bound->DataField()).set(answer);
        bound->LoadField();
      } else {
        edit->set_text(answer.as_string());
      }
    }
    Codigo = answer;
    // The description comes from the chosen row itself.
    const int desc = CorvelleOptions.ResultDesc;
    if (ui::Control* d = CorvelleOptions.Description(); d && desc >= 1)
      d->set_caption(desc <= static_cast<int>(row.size())
                         ? row[static_cast<std::size_t>(desc - 1)].as_string()
                         : std::string());
    if (ui::Edit* edit = return_.get(); edit && edit->can_focus()) edit->set_focus();
  }
}

// Works in two steps: an empty run of the query tells the name and type of the Result column, then
// the typed code, converted to that type, is looked up in that column. A code that cannot be
// converted skips the second query and is reported like one without a row.
void TkvPesquisa::DescricaoDoBanco() {
  ui::Edit* edit = return_.get();
  if (!edit) return;
  Param();
  db::Connection& conn = connection_of(CorvelleOptions.Connection);
  // The line breaks keep a "--" comment on the query's last line from swallowing the closing
  // parenthesis.
  const std::string inner = "SELECT * FROM (\n" + CorvelleOptions.SQLText() + "\n) q";
  const auto bind = [&](const db::PositionalSql& ps, const db::Value& campo) {
    std::vector<db::Value> values;
    for (const auto& name : ps.names) {
      db::Value v = db::Value::null();
      if (name == "CAMPO") v = campo;
      for (const auto& [k, value] : CorvelleOptions.Params)
        if (k == name && value.kind() != db::Kind::Empty) v = value;
      values.push_back(v);
    }
    return values;
  };
  // The column names and types of the query, without reading a row.
  const db::PositionalSql meta = db::to_positional(inner + "\nWHERE 1 = 0");
  const db::Result r = conn.run(meta.text, bind(meta, db::Value::null()));
  const auto columns = db::columns_of(r);
  // Result starts at 1, so its default of 0 gives -1 here and is refused below.
  const int col = CorvelleOptions.Result - 1;
  if (col < 0 || col >= static_cast<int>(columns.size()))
    throw std::out_of_range("lookup result column out of range");
  const std::string name = columns[static_cast<std::size_t>(col)].server_name;
  // The typed code as a value of the column's type; a code that is no value
  // of that type has no row.
  const std::string typed = lookup_text::trim(edit->text());
  // Stays empty when the text does not parse: "12x" for a numeric column cannot match a row, so no
  // query is sent.
  std::optional<db::Value> campo;
  switch (type_of(columns[static_cast<std::size_t>(col)].oid)) {
    case ColumnType::Text:
      campo = db::Value(edit->text());
      break;
    case ColumnType::Number:
      campo = lookup_text::parse_number(typed);
      break;
    case ColumnType::Date:
      if (auto d = lookup_text::parse_date(typed)) campo = db::Value(*d);
      break;
    case ColumnType::Other:
      break;
  }
  bool found = false;
  std::string description;
  if (campo) {
    db::Query q(conn);
    q.sql = {inner, "WHERE " + quoted(name) + " = :campo"};
    for (const auto& [k, value] : CorvelleOptions.Params)
      q.param(k) = value.kind() == db::Kind::Empty ? db::Value::null() : value;
    q.param("campo") = *campo;
    q.open();
    found = !q.is_empty();
    // ResultDesc is optional: 0 gives -1, the description stays empty and the code still counts as
    // found.
    const int desc = CorvelleOptions.ResultDesc - 1;
    if (found && desc >= 0 && desc < static_cast<int>(q.columns().size()))
      description = q.field(desc).as_string();
  }
  ui::Control* label = CorvelleOptions.Description();
  if (found) {
    if (label) label->set_caption(description);
    return;
  }
  ui::message_dialog(CorvelleOptions.MsgNotFound, ui::DialogKind::Error, {ui::Button::Ok});
  if (label) label->set_caption(CorvelleOptions.MsgNotFound);
  if (edit->can_focus()) edit->set_focus();
}
