#include "framework/lookup_form_kv.h"

#include <algorithm>

#include "platform/text/format.h"
#include "platform/text/utf8.h"

TF_PesquisaGlobal_kv* F_PesquisaGlobal_kv = nullptr;

namespace {

bool is_pattern(int op) {
  return op >= 0 && op <= 2;  // Iniciado, Finalizado, Contendo
}

// The kinds on which a pattern operator means equality: 32-bit integers and
// floats. Other numbers are matched by their text.
bool compara_como_igual(db::Kind kind) {
  return kind == db::Kind::Int32 || kind == db::Kind::Float32 || kind == db::Kind::Float64;
}

bool starts_with(const std::string& s, const std::string& p) {
  return s.size() >= p.size() && s.compare(0, p.size(), p) == 0;
}

bool ends_with(const std::string& s, const std::string& p) {
  return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}

// The outcome of a comparison for the operators "=" to "<>" (positions 3 to 8).
template <class T>
bool compare(const T& a, const T& b, int op) {
  switch (op) {
    case 3:
      return a == b;
    case 4:
      return a < b;
    case 5:
      return a <= b;
    case 6:
      return a > b;
    case 7:
      return a >= b;
    case 8:
      return a != b;
    default:
      return false;
  }
}

bool matches_text(const std::string& s, const std::string& v, int op) {
  switch (op) {
    case 0:
      return starts_with(s, v);
    case 1:
      return ends_with(s, v);
    case 2:
      return s.find(v) != std::string::npos;
    default:
      return compare(s, v, op);
  }
}

// A field's text as the grid shows it.
std::string texto(const db::DataField& f) {
  return f.as_string();
}

}  // namespace

TF_PesquisaGlobal_kv::TF_PesquisaGlobal_kv(ui::Component* owner, std::string name)
    : TPesquisaBase(owner, std::move(name), "cxGrid1DBTableView1", "cdsPesquisa"),
      cxGrid1DBTableView1(&grid()),
      cdsPesquisa(dataset()) {
  F_PesquisaGlobal_kv = this;
  auto enable = std::move(Word_Search->on_change);
  Word_Search->on_change = [this, enable](ui::Edit& e) {
    if (enable) enable(e);
    if (packet_record_ == -1 && cdsPesquisa.active()) FiltraLinhas();
  };
  cxGrid1DBTableView1->on_sort_changed = [this](ui::Grid&) {
    if (packet_record_ != -1) cxGrid1DBTableView1SortingChanged();
  };
}

TF_PesquisaGlobal_kv::~TF_PesquisaGlobal_kv() {
  if (F_PesquisaGlobal_kv == this) F_PesquisaGlobal_kv = nullptr;
}

void TF_PesquisaGlobal_kv::ExtraiCampos(const std::string& sql, std::vector<std::string>& campos,
                                        std::string& sem_campos) {
  campos.clear();
  sem_campos = sql;
  std::size_t at = 0;
  while (true) {
    const std::size_t open = sql.find('"', at);
    if (open == std::string::npos) break;
    const std::size_t close = sql.find('"', open + 1);
    if (close == std::string::npos) break;
    at = close + 1;
    const std::string caption = sql.substr(open + 1, close - open - 1);
    if (caption.empty() || std::find(campos.begin(), campos.end(), caption) != campos.end())
      continue;
    campos.push_back(caption);
    const std::string quoted = "\"" + caption + "\"";
    for (std::size_t p; (p = sem_campos.find(quoted)) != std::string::npos;)
      sem_campos.erase(p, quoted.size());
  }
}

void TF_PesquisaGlobal_kv::AbreComTitulos() {
  // The rows come back in the order of the statement, which the sorted
  // columns of a row-buffer grid made.
  const std::vector<ui::GridSortKey> keys = cxGrid1DBTableView1->sorted_columns();
  AbreDados();
  auto& cols = cxGrid1DBTableView1->columns();
  for (std::size_t i = 0; i < cols.size() && i < Campos.size(); ++i) cols[i].caption = Campos[i];
  if (cxGrid1DBTableView1->row_buffer() > 0) cxGrid1DBTableView1->set_sorted_columns(keys);
}

db::Value TF_PesquisaGlobal_kv::Open(const std::string& SQL, int ResultField, int DefaultField,
                                     int DefaultOperator, pgStyle Style, int PacketRecord,
                                     const std::string& OrderField) {
  FechaDados();
  struct Closer {
    TF_PesquisaGlobal_kv& f;
    ~Closer() { f.FechaDados(); }
  } closer{*this};
  set_modal_result(ui::ModalResult::None);
  LinhaEscolhida.clear();
  packet_record_ = PacketRecord;
  std::string sem_campos;
  ExtraiCampos(SQL, Campos, sem_campos);
  // All rows at once: the columns keep their own names and the captions only
  // name the grid's columns. Otherwise the captions name the columns, so that
  // the database search can use them.
  const std::string& text = PacketRecord == -1 ? sem_campos : SQL;
  // Rows not all loaded: the grid holds one packet of rows at a time, reads
  // the next packet as the person moves on, and takes no column filters.
  SetPacketRecords(PacketRecord);
  cxGrid1DBTableView1->set_row_buffer(PacketRecord == -1 ? 0 : std::max(PacketRecord, 1));
  MontaComando(text, "");
  LeRotulos(text);
  MontaComando(text, OrderField);
  AbreComTitulos();
  AplicaEstilo(Style, Campos, DefaultField, DefaultOperator);
  if (packet_record_ == -1 && !Word_Search->text().empty()) FiltraLinhas();
  if (show_modal() != ui::ModalResult::Ok) return db::Value::null();
  const db::Value answer = ValorDaColuna(ResultField);
  if (cdsPesquisa.active() && !cdsPesquisa.is_empty())
    for (int i = 0; i < cdsPesquisa.field_count(); ++i)
      LinhaEscolhida.push_back(cdsPesquisa.field(i).value());
  cdsPesquisa.clear_filter();
  return answer;
}

void TF_PesquisaGlobal_kv::B_LocalizaClick() {
  if (packet_record_ == -1) {
    FiltraLinhas();
    return;
  }
  TrocaCondicao(CondicaoDaPesquisa());
  AbreComTitulos();
}

void TF_PesquisaGlobal_kv::FiltraLinhas() {
  cdsPesquisa.clear_filter();
  // Only the typed value follows the case option; the rows are compared as
  // they are.
  const std::string value = lookup_text::converte(lookup_text::trim(Word_Search->text()), Caixa());
  const int field = ComboBox1->item_index();
  const int op = ComboBox2->item_index();
  if (value.empty() || field < 0 || field >= cdsPesquisa.field_count() || op < 0) return;
  const db::Kind kind = cdsPesquisa.field(field).kind();
  if (is_pattern(op) && compara_como_igual(kind)) {
    // A pattern on a whole number or a float asks for the rows that hold
    // exactly the typed number.
    const auto number = lookup_text::parse_number(value);
    cdsPesquisa.set_filter([=](db::ClientDataSet& ds) {
      const db::DataField f = ds.field(field);
      return number && !f.is_null() && f.as_double() == number->as_double();
    });
  } else if (lookup_text::is_number(kind) && !is_pattern(op)) {
    const auto number = lookup_text::parse_number(value);
    cdsPesquisa.set_filter([=](db::ClientDataSet& ds) {
      const db::DataField f = ds.field(field);
      return number && !f.is_null() && compare(f.as_double(), number->as_double(), op);
    });
  } else if (kind == db::Kind::Date && !is_pattern(op)) {
    const auto date = lookup_text::parse_date(value);
    cdsPesquisa.set_filter([=](db::ClientDataSet& ds) {
      const db::DataField f = ds.field(field);
      return date && !f.is_null() && compare(f.as_date(), *date, op);
    });
  } else {
    cdsPesquisa.set_filter([=](db::ClientDataSet& ds) {
      const db::DataField f = ds.field(field);
      return !f.is_null() && matches_text(texto(f), value, op);
    });
  }
  if (!cdsPesquisa.is_empty()) cdsPesquisa.first();
}

void TF_PesquisaGlobal_kv::cxGrid1DBTableView1SortingChanged() {
  const std::vector<ui::GridSortKey> keys = cxGrid1DBTableView1->sorted_columns();
  const auto& cols = cxGrid1DBTableView1->columns();
  std::string order;
  for (const ui::GridSortKey& k : keys) {
    const std::string& field = cols.at(static_cast<std::size_t>(k.column)).field;
    const int i = ColunaDoCampo(field);
    order += (order.empty() ? "" : ", ") +
             Identificador(i >= 0 ? rotulos_[static_cast<std::size_t>(i)] : field) + " ASC";
  }
  TrocaOrdem(order);
  AbreComTitulos();
}
