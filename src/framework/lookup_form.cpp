/*
 * Implements the lookup window: a caller's query is wrapped in a subselect, shown in a grid and
 * narrowed or sorted by rewriting the lines after it. Open builds the statement with MontaComando,
 * reads the column labels, loads the rows with AbreDados and shows the window modally. A search
 * replaces the condition through TrocaCondicao and a title click the order through TrocaOrdem;
 * both then call AbreDados again. The state they share is sql_, params_ and rotulos_, and
 * PreparaConsulta copies the first two into the query before each load.
 */
#include "framework/lookup_form.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "platform/db/named_params.h"
#include "platform/text/format.h"
#include "platform/text/utf8.h"
#include "shared/global_library.h"

TF_PesquisaGlobal7* F_PesquisaGlobal7 = nullptr;

namespace {

// The two markers are SQL comments, so the statement stays valid with nothing behind them, and
// they show where a condition or an order may be put in.
constexpr const char* kMarcaWhere = "/* Clausula WHERE */";
constexpr const char* kMarcaOrderBy = "/* Clausula ORDER BY */";

bool is_pattern(const std::string& op) {
  return op == "Iniciado" || op == "Finalizado" || op == "Contendo";
}

// Covers ASCII and the accented Latin-1 letters, whose cases lie 32 apart: é (E9) becomes É (C9).
// F7 is the division sign, not a letter, and ÿ (FF) is left out because its capital lies outside
// this range.
char32_t upper_cp(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  return c;
}

char32_t lower_cp(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  return c;
}

}  // namespace

namespace lookup_text {

std::string trim(std::string_view s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(' ');
  return std::string(s.substr(b, e - b + 1));
}

// Puts a backslash before the LIKE wildcards and before the backslash itself, so that typed text
// matches literally; it relies on the ESCAPE clause that Predicado writes.
std::string escape_like(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == '\\' || c == '%' || c == '_') out += '\\';
    out += c;
  }
  return out;
}

std::string converte(std::string_view s, TCaixaPesquisa caixa) {
  if (caixa == TCaixaPesquisa::Identico) return std::string(s);
  std::u32string cps = text::to_u32(s);
  for (char32_t& c : cps) c = caixa == TCaixaPesquisa::Maiusculas ? upper_cp(c) : lower_cp(c);
  return text::to_utf8(cps);
}

// Takes day/month/year with one or two digits for day and month, so "5/3/2024" is 5 March.
// Impossible dates give nullopt: "31/04/2024" exceeds the 30 days of April, and "29/02/1900" fails
// because 1900 divides by 100 but not by 400.
std::optional<text::DateTime> parse_date(std::string_view s) {
  const std::string t = trim(s);
  int d = 0, m = 0, y = 0;
  char a = 0, b = 0;
  int used = 0;
  // %n stores how many characters were read and is not counted in the result of 5; comparing it
  // with the length rejects trailing text such as "01/02/2024x".
  if (std::sscanf(t.c_str(), "%2d%c%2d%c%4d%n", &d, &a, &m, &b, &y, &used) != 5 || a != '/' ||
      b != '/' || used != static_cast<int>(t.size()))
    return std::nullopt;
  if (m < 1 || m > 12 || d < 1 || y < 1) return std::nullopt;
  static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (d > days[m - 1] || (m == 2 && d == 29 && !leap)) return std::nullopt;
  return text::DateTime::from(y, m, d);
}

std::optional<db::Value> parse_number(std::string_view s) {
  const auto v = text::parse_float(trim(s));
  if (!v) return std::nullopt;
  return db::Value(*v);
}

bool is_number(db::Kind k) {
  switch (k) {
    case db::Kind::Int8:
    case db::Kind::UInt8:
    case db::Kind::Int16:
    case db::Kind::UInt16:
    case db::Kind::Int32:
    case db::Kind::UInt32:
    case db::Kind::Int64:
    case db::Kind::UInt64:
    case db::Kind::Float32:
    case db::Kind::Float64:
    case db::Kind::Currency:
    case db::Kind::Decimal:
      return true;
    default:
      return false;
  }
}

}  // namespace lookup_text

const std::vector<std::string>& OperadoresPesquisa() {
  // The order is a contract: TOperador follows it position by position, Predicado takes the first
  // three as patterns, and the default operator is a 1-based position in it.
  static const std::vector<std::string> ops = {"Iniciado", "Finalizado", "Contendo", "=", "<",
                                               "<=",       ">",          ">=",       "<>"};
  return ops;
}

// TPesquisaBase ---------------------------------------------------------------

TPesquisaBase::TPesquisaBase(ui::Component* owner, std::string name, const std::string& grid_name,
                             const std::string& dataset_name)
    : ui::Form(owner, std::move(name)),
      grid_(new ui::Grid(this, grid_name, this)),
      cds_(std::make_unique<db::ClientDataSet>(dataset_name)),
      rows_(cds_.get()) {
  Caption = "Pesquisa ";
  B_OK->set_caption("&OK");
  B_OK->modal_result = ui::ModalResult::Ok;
  B_Cancela->set_caption("&Cancela");
  B_Cancela->modal_result = ui::ModalResult::Cancel;
  B_Localiza->set_caption("&Localizar");
  B_Localiza->set_hint("Localiza um registro");
  B_Localiza->set_enabled(false);
  B_Localiza->on_click = [this] { Localiza(); };

  Label1->set_caption("Campo");
  Label2->set_caption("Operador");
  Label3->set_caption("Procurar por");
  ComboBox2->items = OperadoresPesquisa();
  RB_Maiusculas->set_caption("&Maiúsculas");
  RB_Minusculas->set_caption("Mi&núsculas");
  RB_Identico->set_caption("&Idêntico");
  RB_Maiusculas->set_checked(true);
  // An empty search text keeps the search button disabled; AplicaEstilo applies the same rule when
  // the window opens.
  Word_Search->on_change = [this](ui::Edit& e) { B_Localiza->set_enabled(!e.text().empty()); };

  Localizar1 = &PopupMenu1->add("Localizar1", "&Localizar", "F3", [this] { Localiza(); });
  OK1 = &PopupMenu1->add("OK1", "OK", "Enter", [this] { B_OK->click(); });
  Cancela1 = &PopupMenu1->add("Cancela1", "Cancela", "Esc", [this] { B_Cancela->click(); });
  popup_menu = PopupMenu1;
  // Enter in the search text searches and then hands the focus to the grid.
  Localizar2 = &PopupMenu2->add("Localizar2", "Localizar", "Enter", [this] {
    Localiza();
    // A search with a single hit sets a modal result and so ends the window; the focus moves only
    // while the window is still in use.
    if (visible() && modal_result() == ui::ModalResult::None && grid_->can_focus())
      grid_->set_focus();
  });
  Word_Search->popup_menu = PopupMenu2;

  grid_->read_only = true;
  grid_->set_data(&rows_);
  grid_->on_double_click = [this](ui::Grid&) { B_OK->click(); };
}

TPesquisaBase::~TPesquisaBase() {
  // The grid lets go of rows_ first, because rows_ reads from the dataset that is closed next and
  // both are destroyed with this object.
  grid_->set_data(nullptr);
  if (cds_) cds_->close();
}

// Finds a parameter by its upper-case name and adds an empty one when there is none, so an
// assignment to the result both declares and sets it.
db::Value& TPesquisaBase::Param(std::string_view name) {
  const std::string key = text::upper_ascii(name);
  for (auto& [k, v] : params_)
    if (k == key) return v;
  return params_.emplace_back(key, db::Value()).second;
}

TCaixaPesquisa TPesquisaBase::Caixa() const {
  if (RB_Minusculas->checked()) return TCaixaPesquisa::Minusculas;
  if (RB_Identico->checked()) return TCaixaPesquisa::Identico;
  return TCaixaPesquisa::Maiusculas;
}

// Returns the SQL text and the value to bind separately, so the typed text itself never enters the
// statement. Contendo with "50%" gives a LIKE on the parameter and the value "%50\%%", where only
// the outer percent signs are wildcards.
TPredicado TPesquisaBase::Predicado(const std::string& Operador, const std::string& Valor) {
  const std::string v = lookup_text::trim(Valor);
  const std::string param = ":" + std::string(kParametroPesquisa);
  const std::string like = "LIKE " + param + " ESCAPE '\\'";
  const std::string literal = lookup_text::escape_like(v);
  if (Operador == "Iniciado") return {like, db::Value(literal + "%")};
  if (Operador == "Finalizado") return {like, db::Value("%" + literal)};
  if (Operador == "Contendo") return {like, db::Value("%" + literal + "%")};
  const auto& ops = OperadoresPesquisa();
  // The operator itself does go into the SQL text, so it must be one of the list's comparison
  // signs; the search skips the three pattern names handled above.
  if (std::find(ops.begin() + 3, ops.end(), Operador) == ops.end())
    throw std::invalid_argument("Operador inválido: " + Operador);
  return {Operador + " " + param, db::Value(v)};
}

void TPesquisaBase::MontaComando(const std::string& sql, const std::string& order_field) {
  // TrocaCondicao and TrocaOrdem count on this layout: three lines for the wrapped query, then the
  // WHERE marker, then the ORDER BY marker, with an order after it if there is one. They start
  // their search at the fourth line, past the caller's own SQL.
  sql_ = {"SELECT * FROM (", sql, ") q", kMarcaWhere, kMarcaOrderBy};
  const std::string order = lookup_text::trim(order_field);
  if (!order.empty()) sql_.push_back("ORDER BY " + Identificador(Rotulo(order)));
}

void TPesquisaBase::TrocaCondicao(const std::string& condition) {
  const auto w = std::find(sql_.begin() + 3, sql_.end(), kMarcaWhere);
  const auto o = std::find(w, sql_.end(), kMarcaOrderBy);
  if (w == sql_.end() || o == sql_.end())
    throw std::logic_error("lookup statement without markers");
  // Removes what stands between the markers, so a new search replaces the previous condition
  // instead of adding to it. The order behind the second marker is kept, and an empty condition
  // shows all the rows again.
  const auto at = sql_.erase(w + 1, o);
  if (!condition.empty()) sql_.insert(at, condition);
}

void TPesquisaBase::TrocaOrdem(const std::string& columns) {
  const auto o = std::find(sql_.begin() + 3, sql_.end(), kMarcaOrderBy);
  if (o == sql_.end()) throw std::logic_error("lookup statement without markers");
  // The order is the last part of the statement, so everything behind its marker can go; the
  // condition before it stays in force.
  sql_.erase(o + 1, sql_.end());
  if (!columns.empty()) sql_.push_back("ORDER BY " + columns);
}

// Builds the WHERE line from the three search boxes and stores its value in params_, where the
// next PreparaConsulta picks it up. The kind of the chosen field decides how both sides are
// compared. For a text column Nome, Iniciado, capitals and "ana", the column becomes UPPER("Nome")
// and the bound value "ANA%".
std::string TPesquisaBase::CondicaoDaPesquisa() {
  const std::string name = Rotulo(ComboBox1->text());
  const int col = ColunaDoCampo(name);
  // The kind is read from the loaded dataset; a name that matches no column or field is searched
  // as text.
  const db::Kind kind = col >= 0 && cds_->find_field(text::upper_ascii(name))
                            ? cds_->field(text::upper_ascii(name)).kind()
                            : db::Kind::String;
  const std::string op = ComboBox2->text();
  const std::string value = lookup_text::trim(Word_Search->text());
  std::string column = Identificador(name);
  TPredicado p;
  if (kind == db::Kind::Date) {
    // A date is searched by its text as shown, or compared as a date.
    if (is_pattern(op)) {
      column = "TO_CHAR(" + column + ", 'DD/MM/YYYY')";
      p = Predicado(op, value);
    } else {
      p = Predicado(op, value);
      // If the text is no valid date, the value stays the plain string set by Predicado; the
      // number branch below does the same.
      if (auto d = lookup_text::parse_date(value)) p.Valor = db::Value(*d);
    }
  } else if (lookup_text::is_number(kind)) {
    // A number is searched by its text, or compared as a number.
    if (is_pattern(op)) {
      column = "TO_CHAR(CAST(" + column + " AS NUMERIC))";
      p = Predicado(op, value);
    } else {
      p = Predicado(op, value);
      if (auto n = lookup_text::parse_number(value)) p.Valor = *n;
    }
  } else {
    // The column and the typed value get the same case, or a match would depend on how the text
    // was typed.
    const TCaixaPesquisa caixa = Caixa();
    if (caixa == TCaixaPesquisa::Maiusculas) column = "UPPER(" + column + ")";
    if (caixa == TCaixaPesquisa::Minusculas) column = "LOWER(" + column + ")";
    p = Predicado(op, lookup_text::converte(value, caixa));
  }
  Param(kParametroPesquisa) = p.Valor;
  return "WHERE " + column + " " + p.Texto;
}

void TPesquisaBase::PreparaConsulta() {
  db::Connection* conn = Connection;
  if (!conn && Global_Library) conn = &Global_Library->DBXConnection;
  if (!conn) throw std::logic_error("lookup window without a connection");
  // Query and provider are rebuilt only when the connection changes. The order matters: the
  // dataset is closed and cut off from the provider, and the provider is dropped before the query
  // it was built on is replaced.
  if (conn != bound_ || !qry_) {
    cds_->close();
    cds_->set_source(nullptr);
    dsp_.reset();
    qry_ = std::make_unique<db::Query>(*conn);
    dsp_ = std::make_unique<TPacketProvider>(*qry_);
    cds_->set_source(dsp_.get());
    bound_ = conn;
  }
  dsp_->PacketRecords = packet_records_;
  qry_->sql = sql_;
  // The parameters are set afresh from params_ each time, so none from an earlier statement is
  // left over.
  qry_->clear_params();
  for (const auto& [name, value] : params_) qry_->param(name) = value;
}

void TPesquisaBase::LeRotulos(const std::string& sql) {
  PreparaConsulta();
  // The condition is false for all rows, so this run returns only the column list, which yields
  // the labels with the spelling the server uses. It runs on bound_, which PreparaConsulta has
  // just set.
  const db::PositionalSql ps = db::to_positional("SELECT * FROM (\n" + sql + "\n) q WHERE 1 = 0");
  std::vector<db::Value> values;
  for (const auto& name : ps.names) {
    auto it = std::find_if(params_.begin(), params_.end(),
                           [&](const auto& p) { return p.first == name; });
    values.push_back(it == params_.end() ? db::Value::null() : it->second);
  }
  const db::Result r = bound_->run(ps.text, values);
  rotulos_.clear();
  for (const auto& c : db::columns_of(r)) rotulos_.push_back(c.server_name);
}

// Leads from a name as shown back to the server's label, the closest match first: identical, then
// equal to the displayed form, then equal but for case. With labels "nome" and "Nome", the shown
// "NOME" finds "nome" in the second pass. An unknown name comes back unchanged.
std::string TPesquisaBase::Rotulo(const std::string& shown) const {
  for (const auto& r : rotulos_)
    if (r == shown) return r;
  for (int i = 0; i < static_cast<int>(rotulos_.size()); ++i)
    if (NomeExibido(i) == shown) return rotulos_[static_cast<std::size_t>(i)];
  for (const auto& r : rotulos_)
    if (text::upper_ascii(r) == text::upper_ascii(shown)) return r;
  return shown;
}

std::string TPesquisaBase::NomeExibido(int i) const {
  const std::string& r = rotulos_.at(static_cast<std::size_t>(i));
  // A label made only of lower-case letters, digits, "_", "$" and "#", and not starting with a
  // digit, is shown in capitals: "nome_2" as "NOME_2". Labels with capitals, blanks or accents,
  // such as "Nome", keep their spelling.
  const bool plain =
      !r.empty() && !(r[0] >= '0' && r[0] <= '9') && std::all_of(r.begin(), r.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' || c == '#';
      });
  return plain ? text::upper_ascii(r) : r;
}

int TPesquisaBase::ColunaDoCampo(std::string_view field) const {
  const std::string key = text::upper_ascii(field);
  for (std::size_t i = 0; i < rotulos_.size(); ++i)
    if (text::upper_ascii(rotulos_[i]) == key) return static_cast<int>(i);
  return -1;
}

// Encloses the label in quotes and doubles quotes inside it, because a quoted name keeps its case
// and may hold blanks; it therefore needs the server's spelling, which Rotulo supplies.
std::string TPesquisaBase::Identificador(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

void TPesquisaBase::FechaDados() {
  cds_->close();
  if (qry_) qry_->close();  // a query read by packets lets its rows go
}

void TPesquisaBase::AbreDados() {
  PreparaConsulta();
  cds_->close();
  // Fields, filter and order of the previous load are dropped, since the next statement may have
  // other columns.
  cds_->clear_fields();
  cds_->clear_filter();
  cds_->set_order({});
  cds_->open();
  grid_->clear_sort_marker();
  grid_->create_columns();
  for (auto& c : grid_->columns()) {
    // Captions come from the labels, so the grid shows the same names as the field list of the
    // search.
    const int i = ColunaDoCampo(c.field);
    if (i >= 0) c.caption = NomeExibido(i);
    if (text::same_ascii_ci(c.field, "ROWID")) c.visible = false;
  }
  if (grid_->selected_column() < 0) grid_->select_next_column(false);
}

void TPesquisaBase::AplicaEstilo(pgStyle style, const std::vector<std::string>& entries,
                                 int default_field, int default_operator) {
  if (style == pgWordSearch) {
    Panel1->set_visible(true);
    B_Localiza->set_visible(true);
    Localizar1->enabled = true;
    ComboBox1->items = entries;
    ComboBox1->set_item_index(
        default_field >= 1 && default_field <= static_cast<int>(entries.size()) ? default_field - 1
                                                                                : -1);
    // The default position counts a ROWID entry too, so the name is noted before that entry is
    // removed and then selected again by text. With ROWID, CODIGO and NOME, default 2 means
    // CODIGO, which ends up first in the list.
    const std::string chosen = ComboBox1->text();
    std::erase_if(ComboBox1->items,
                  [](const std::string& s) { return text::same_ascii_ci(s, "ROWID"); });
    ComboBox1->set_item_index(-1);
    if (!chosen.empty()) ComboBox1->set_text(chosen);
    const int ops = static_cast<int>(ComboBox2->items.size());
    ComboBox2->set_item_index(
        default_operator >= 1 && default_operator <= ops ? default_operator - 1 : -1);
    B_Localiza->set_enabled(!Word_Search->text().empty());
    Word_Search->set_focus();
    Word_Search->select_all();
  } else {
    Panel1->set_visible(false);
    B_Localiza->set_visible(false);
    Localizar1->enabled = false;
    grid_->set_focus();
  }
}

// Gives null when there is no row or the 1-based column is out of range, which callers of Open
// cannot tell from a cancelled window.
db::Value TPesquisaBase::ValorDaColuna(int result_field) {
  if (!cds_->active() || cds_->is_empty()) return db::Value::null();
  if (result_field < 1 || result_field > cds_->field_count()) return db::Value::null();
  return cds_->field(result_field - 1).value();
}

// TF_PesquisaGlobal7 ----------------------------------------------------------

TF_PesquisaGlobal7::TF_PesquisaGlobal7(ui::Component* owner, std::string name)
    : TPesquisaBase(owner, std::move(name), "DBGrid1", "cdsMain"),
      DBGrid1(&grid()),
      cdsMain(dataset()) {
  DBGrid1->on_title_click = [this](ui::Grid&, int column) { DBGrid1TitleClick(column); };
}

TF_PesquisaGlobal7::~TF_PesquisaGlobal7() {
  // The global pointer is cleared only if it refers to this window, so destroying another one
  // leaves it alone.
  if (F_PesquisaGlobal7 == this) F_PesquisaGlobal7 = nullptr;
}

db::Value TF_PesquisaGlobal7::Open(const std::string& SQL, int ResultField, int DefaultField,
                                   int DefaultOperator, pgStyle Style,
                                   const std::string& OrderField) {
  FechaDados();
  // Closes the data on each way out, also after an exception. The result is read before this
  // destructor runs, so ValorDaColuna still finds the dataset open.
  struct Closer {
    TF_PesquisaGlobal7& f;
    ~Closer() { f.FechaDados(); }
  } closer{*this};
  // A window used before still carries its last modal result, which must not count for this run.
  set_modal_result(ui::ModalResult::None);
  // Built twice on purpose: the order name is translated through the labels, and those belong to
  // the previous query until LeRotulos has run.
  MontaComando(SQL, "");
  LeRotulos(SQL);
  MontaComando(SQL, OrderField);
  AbreDados();
  std::vector<std::string> names;
  for (const auto& d : cdsMain.field_defs()) {
    const int i = ColunaDoCampo(d.name);
    names.push_back(i >= 0 ? NomeExibido(i) : d.name);
  }
  AplicaEstilo(Style, names, DefaultField, DefaultOperator);
  const ui::ModalResult r = show_modal();
  return r == ui::ModalResult::Ok ? ValorDaColuna(ResultField) : db::Value::null();
}

void TF_PesquisaGlobal7::B_LocalizaClick() {
  TrocaCondicao(CondicaoDaPesquisa());
  AbreDados();
  // Only none, one or several rows matter, hence the cap at 2. One row accepts itself and closes
  // the window, several put the cursor on the first, and with none the window stays open on an
  // empty grid.
  const int found = std::min(cdsMain.record_count(), 2);
  if (found == 1)
    set_modal_result(ui::ModalResult::Ok);  // the single row is the answer
  else if (found == 2)
    cdsMain.first();
}

void TF_PesquisaGlobal7::DBGrid1TitleClick(int column) {
  if (column < 0 || column >= static_cast<int>(DBGrid1->columns().size())) return;
  const std::string field = DBGrid1->columns()[static_cast<std::size_t>(column)].field;
  const int i = ColunaDoCampo(field);
  TrocaOrdem(Identificador(i >= 0 ? rotulos_[static_cast<std::size_t>(i)] : field));
  AbreDados();
  // Set after AbreDados, which clears the marker and creates the columns anew.
  DBGrid1->set_sort_marker(column, false);
}
