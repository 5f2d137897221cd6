// The lookup windows: a modal form that shows the rows of a caller's query,
// lets the person search them by one column and hands back one column of the
// chosen row. The caller's text is wrapped as a sub-select and the search and
// the ordering go between two marker lines, so they never touch it:
//
//   SELECT * FROM (
//   <the caller's query>
//   ) q
//   /* Clausula WHERE */
//   WHERE <column> <predicate>          (after a search)
//   /* Clausula ORDER BY */
//   ORDER BY "<column>"                 (when ordered)
//
// The search value is always bound as the parameter :VALOR_PESQUISA; the
// pattern operators take it as a literal (%, _ and \ escaped).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/base_forms.h"
#include "framework/packet_provider.h"
#include "platform/db/client_dataset.h"
#include "platform/db/provider.h"
#include "platform/db/query.h"
#include "platform/ui/button.h"
#include "platform/ui/choice.h"
#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/menu.h"
#include "platform/ui/static_controls.h"

// Whether the lookup window shows only the grid or also the search panel.
enum pgStyle { pgSingle, pgWordSearch };

// The operator list of the search panel, in this order; the lookup callers
// choose an operator by its 1-based position.
const std::vector<std::string>& OperadoresPesquisa();

// How the search treats letter case: value and column in upper case, in
// lower case, or both as they are.
enum class TCaixaPesquisa { Maiusculas, Minusculas, Identico };

// A search condition for one operator: the text that follows the column, with
// the parameter :VALOR_PESQUISA, and the value bound to it.
struct TPredicado {
  std::string Texto;
  db::Value Valor;
};

// Text helpers of the search.
namespace lookup_text {
// Without blanks at both ends.
std::string trim(std::string_view s);
// The text as a literal inside a LIKE pattern with the escape character '\'.
std::string escape_like(std::string_view s);
// Letters (ASCII and Latin-1) in upper or lower case as the case option asks.
std::string converte(std::string_view s, TCaixaPesquisa caixa);
// A date typed as "dd/mm/yyyy"; nullopt when it is none.
std::optional<text::DateTime> parse_date(std::string_view s);
// A number typed with the decimal comma; nullopt when it is none.
std::optional<db::Value> parse_number(std::string_view s);
// Whether values of this kind are numbers.
bool is_number(db::Kind kind);
}  // namespace lookup_text

// The name of the bound search parameter.
inline constexpr std::string_view kParametroPesquisa = "VALOR_PESQUISA";

// What both lookup windows share: the tool bar, the search panel, the menus,
// the grid over a client dataset fed by a query, and the statement layout.
class TPesquisaBase : public ui::Form {
 public:
  ~TPesquisaBase() override;

  // The window's caption.
  std::string Caption;
  const std::string& caption() const override { return Caption; }
  void set_caption(std::string caption) override { Caption = std::move(caption); }

  // The connection the query runs on; the module's connection when none is set.
  db::Connection* Connection = nullptr;
  // A value for a :NAME parameter of the caller's text (names without regard
  // to case). Values stay until ClearParams.
  db::Value& Param(std::string_view name);
  void ClearParams() { params_.clear(); }

  // The condition for an operator (its text as the list shows it) and a
  // search value: the value is trimmed and bound, never pasted.
  static TPredicado Predicado(const std::string& Operador, const std::string& Valor);

  // The statement as it stands, one entry per line.
  const std::vector<std::string>& Statement() const { return sql_; }

  // Tool bar.
  ui::Panel* Panel_ToolBar = new ui::Panel(this, "Panel_ToolBar", this);
  ui::ToolButton* B_OK = new ui::ToolButton(this, "B_OK", Panel_ToolBar);
  ui::ToolButton* B_Cancela = new ui::ToolButton(this, "B_Cancela", Panel_ToolBar);
  ui::ToolButton* B_Localiza = new ui::ToolButton(this, "B_Localiza", Panel_ToolBar);
  // Search panel.
  ui::Panel* Panel1 = new ui::Panel(this, "Panel1", this);
  ui::Label* Label1 = new ui::Label(this, "Label1", Panel1);
  ui::ComboBox* ComboBox1 = new ui::ComboBox(this, "ComboBox1", Panel1);
  ui::Label* Label2 = new ui::Label(this, "Label2", Panel1);
  ui::ComboBox* ComboBox2 = new ui::ComboBox(this, "ComboBox2", Panel1);
  ui::Label* Label3 = new ui::Label(this, "Label3", Panel1);
  ui::Edit* Word_Search = new ui::Edit(this, "Word_Search", Panel1);
  ui::RadioButton* RB_Maiusculas = new ui::RadioButton(this, "RB_Maiusculas", Panel1);
  ui::RadioButton* RB_Minusculas = new ui::RadioButton(this, "RB_Minusculas", Panel1);
  ui::RadioButton* RB_Identico = new ui::RadioButton(this, "RB_Identico", Panel1);
  // Context menu of the window and of the search text.
  ui::PopupMenu* PopupMenu1 = new ui::PopupMenu(this, "PopupMenu1");
  ui::PopupMenu* PopupMenu2 = new ui::PopupMenu(this, "PopupMenu2");
  ui::MenuItem* Localizar1 = nullptr;
  ui::MenuItem* OK1 = nullptr;
  ui::MenuItem* Cancela1 = nullptr;
  ui::MenuItem* Localizar2 = nullptr;

  TCaixaPesquisa Caixa() const;

 protected:
  TPesquisaBase(ui::Component* owner, std::string name, const std::string& grid_name,
                const std::string& dataset_name);

  ui::Grid& grid() { return *grid_; }
  db::ClientDataSet& dataset() { return *cds_; }

  // The five-part layout around the caller's text, with the ordering line
  // when `order_field` is not empty.
  void MontaComando(const std::string& sql, const std::string& order_field);
  // Replaces the lines between the markers by the search condition; an empty
  // condition leaves none.
  void TrocaCondicao(const std::string& condition);
  // Replaces the lines after the ORDER BY marker by "ORDER BY <columns>".
  void TrocaOrdem(const std::string& columns);
  // The condition for the column and value of the search panel, with the
  // value bound on the query.
  std::string CondicaoDaPesquisa();
  // Opens the dataset through the query and shows its columns in the grid
  // (ROWID hidden). Reads the column names of the statement first.
  void AbreDados();
  void FechaDados();
  // Puts the statement on a query of the connection with the caller's values.
  void PreparaConsulta();
  // Rows the dataset reads per packet; -1 reads them all at once.
  void SetPacketRecords(int packet_records) { packet_records_ = packet_records; }
  // The column names of the caller's text as the database reports them.
  void LeRotulos(const std::string& sql);
  // The column name to quote for a name shown to the person (a field name or
  // a list entry); the name itself when no column matches.
  std::string Rotulo(const std::string& shown) const;
  // The name shown for column `i`: unquoted names in upper case, quoted
  // names as written.
  std::string NomeExibido(int i) const;
  int ColunaDoCampo(std::string_view field) const;
  static std::string Identificador(const std::string& name);

  // The search panel or only the grid; fills the column list with `entries`,
  // selects the 1-based defaults and drops a ROWID entry afterwards.
  void AplicaEstilo(pgStyle style, const std::vector<std::string>& entries, int default_field,
                    int default_operator);
  // The value of the 1-based column of the current row; Null without a row.
  db::Value ValorDaColuna(int result_field);

  virtual void Localiza() = 0;

  std::vector<std::string> rotulos_;  // column names as the database reports them

 private:
  ui::Grid* grid_;
  std::unique_ptr<db::ClientDataSet> cds_;
  std::unique_ptr<db::Query> qry_;
  std::unique_ptr<TPacketProvider> dsp_;
  int packet_records_ = -1;
  TDataSource rows_;
  std::vector<std::string> sql_;
  db::Connection* bound_ = nullptr;
  std::vector<std::pair<std::string, db::Value>> params_;
};

// The module's lookup window on its own connection: every search reads the
// database, and a search that finds exactly one row answers with it at once.
class TF_PesquisaGlobal7 : public TPesquisaBase {
 public:
  explicit TF_PesquisaGlobal7(ui::Component* owner, std::string name = "F_PesquisaGlobal7");
  ~TF_PesquisaGlobal7() override;

  ui::Grid* DBGrid1;
  db::ClientDataSet& cdsMain;

  // Shows the rows of `SQL` modally; on OK the value of column ResultField
  // (1-based) of the chosen row with its own type, otherwise Null.
  // DefaultField and DefaultOperator pre-select the search column and operator
  // (1-based); OrderField names a column to order by first, or is empty.
  db::Value Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                 pgStyle Style, const std::string& OrderField);

  // The search of the panel (B_Localiza, F3, Enter in the search text).
  void B_LocalizaClick();
  // A click on a column title orders by that column alone.
  void DBGrid1TitleClick(int column);

 protected:
  void Localiza() override { B_LocalizaClick(); }
};

extern TF_PesquisaGlobal7* F_PesquisaGlobal7;
