/*
 * Provides the base classes for the module's windows and the two helpers that tie them to data.
 * TDataSource lets a grid read a client dataset, and TGridPrinter turns such a grid into a report.
 * TCF_Global_Form7 builds the tool bar panels and the Enter key handling; the list, detail, dialog
 * and single forms add their buttons and menus on top. Constructors only build and connect: the
 * work happens later, when the form's create, show and destroy handlers or the buttons call the
 * methods. The list form shares the connection of Global_Library, which has to exist before it.
 */
#include "framework/base_forms.h"

#include <algorithm>
#include <stdexcept>

#include "framework/num_edit.h"
#include "framework/packet_provider.h"
#include "framework/preview.h"
#include "framework/reconcile_dialog.h"
#include "platform/report/report.h"
#include "platform/ui/edit.h"
#include "shared/global_library.h"

namespace {

// A list form calls this while it is being constructed, so creating one before the data module
// exists throws here instead of following a null pointer.
db::Connection& ModuleConnection() {
  if (!Global_Library) throw std::logic_error("Global_Library is not created");
  return Global_Library->DBXConnection;
}

ui::Panel* AddPanel(ui::Form& form, std::string name, ui::Control* parent) {
  return new ui::Panel(&form, std::move(name), parent);
}

}  // namespace

// TDataSource ---------------------------------------------------------------------

TDataSource::~TDataSource() = default;

// A closed or missing dataset counts as having no rows, which matches the -1 that current_row
// gives.
int TDataSource::row_count() const {
  return open() ? DataSet->record_count() : 0;
}

int TDataSource::current_row() const {
  return open() ? DataSet->record_number() : -1;
}

void TDataSource::set_current_row(int row) {
  if (open()) DataSet->move_to(row);
}

// Asks only that a dataset is attached, not that it is open.
std::vector<std::string> TDataSource::field_names() const {
  std::vector<std::string> out;
  if (DataSet)
    for (const db::FieldDef& d : DataSet->field_defs()) out.push_back(d.name);
  return out;
}

// Reads a cell of any row although the dataset gives values for its current record only: for
// another row it moves there, reads and moves back. The field f is looked up once and read after
// the move, so it gives the value of the record then current.
std::string TDataSource::text(int row, std::string_view field) const {
  if (!open() || row < 0 || row >= DataSet->record_count())
    throw std::out_of_range("no row " + std::to_string(row));
  auto f = DataSet->find_field(field);
  if (!f) throw std::out_of_range("no field " + std::string(field));
  const auto formato = DisplayFormat.find(field);
  const auto texto = [&] {
    if (formato == DisplayFormat.end() || f->is_null()) return f->as_string();
    const std::string& m = formato->second;
    // The characters after the point give the decimals, and a comma anywhere makes the last
    // argument true: "#,##0.00" has 8 characters with the point at 5, so 8 - 5 - 1 = 2 decimals. A
    // mask without a point gives 0.
    const auto ponto = m.find('.');
    const int decimais = ponto == std::string::npos ? 0 : static_cast<int>(m.size() - ponto - 1);
    return FormataNumero(f->as_double(), decimais, m.find(',') != std::string::npos);
  };
  const int current = DataSet->record_number();
  if (row == current) return texto();
  // Moving away from a record that is being edited or inserted could disturb the pending change,
  // so the other rows read as empty until it is over.
  if (DataSet->state() != db::ClientDataSet::State::Browse) return {};
  DataSet->move_to(row);
  std::string out = texto();
  DataSet->move_to(current);
  return out;
}

void TDataSource::sort_by(std::string_view field, bool descending) {
  if (DataSet) DataSet->set_order({{std::string(field), descending, false}});
}

// Null when the dataset is closed or its source is not a TPacketProvider; then can_fetch_more
// answers false and fetch_more does nothing.
TPacketProvider* TDataSource::packets() const {
  return open() ? dynamic_cast<TPacketProvider*>(DataSet->source()) : nullptr;
}

bool TDataSource::can_fetch_more() const {
  const TPacketProvider* p = packets();
  return p && p->HasMore();
}

void TDataSource::fetch_more() {
  if (TPacketProvider* p = packets()) p->FetchPacket(*DataSet);
}

// TGridPrinter --------------------------------------------------------------------

TGridPrinter::TGridPrinter(ui::Component* owner, std::string name)
    : ui::Component(owner, std::move(name)) {}

TGridPrinter::~TGridPrinter() = default;

// Fills the report with a copy of the grid's visible columns, so CurrentLink has to be set first.
// The report keeps a plain pointer to rows_, which each call replaces: it has to be used before
// the next call and while this printer lives.
void TGridPrinter::BuildReport(report::Report& r) {
  if (!CurrentLink) throw std::logic_error(name() + ": no grid to print");
  ui::Grid& grid = *CurrentLink;
  std::vector<int> columns;
  std::vector<std::string> names;
  for (int c = 0; c < static_cast<int>(grid.columns().size()); ++c)
    if (grid.columns()[static_cast<std::size_t>(c)].visible) {
      columns.push_back(c);
      // Columns are named by their grid position, so with the second one hidden the names are C0
      // and C2. They stay unique even if two columns show the same field, and the detail fields
      // below find their values by them.
      names.push_back("C" + std::to_string(c));
    }
  rows_ = std::make_unique<report::Table>(names);
  // Takes the rows the grid reports now; this loop itself asks for no further packets.
  for (int row = 0; row < grid.row_count(); ++row) {
    std::vector<std::string> values;
    for (int c : columns) values.push_back(grid.cell(row, c));
    rows_->add_row(std::move(values));
  }

  r.title = Title.empty() ? grid.name() : Title;
  r.page = report::PageSetup::a4(report::Orientation::Landscape);
  r.data = rows_.get();
  const double width = r.page.body_width();
  double total = 0;
  // The page width is shared in proportion to the grid widths: 100, 200 and 100 on a body 800 wide
  // give 200, 400 and 200. A width below 1 counts as 1 in the sum and in the shares alike, so the
  // columns still fill the page exactly.
  for (int c : columns) total += std::max(grid.columns()[static_cast<std::size_t>(c)].width, 1);
  const double line = 14;
  r.page_header.height = line + 4;
  r.detail.height = line;
  double x = 0;
  for (std::size_t k = 0; k < columns.size(); ++k) {
    const ui::GridColumn& col = grid.columns()[static_cast<std::size_t>(columns[k])];
    const double w = total > 0 ? width * std::max(col.width, 1) / total : 0;
    report::Text& title = r.page_header.text(x, 0, w, line, col.title());
    title.font.bold = true;
    r.detail.field(x, 0, w, line, names[k]);
    x += w;
  }
  r.page_header.line(0, line + 2, width, line + 2);
}

void TGridPrinter::Preview() {
  report::Report r;
  BuildReport(r);
  // Report and preview are both locals, so Execute has to be finished with them when it returns.
  TCF_Preview7 preview(nullptr);
  preview.Execute(r);
}

// TCF_Global_Form7 ----------------------------------------------------------------

TCF_Global_Form7::TCF_Global_Form7(ui::Component* owner, std::string name)
    : ui::Form(owner, std::move(name)) {
  Panel_ToolBar = AddPanel(*this, "Panel_ToolBar", this);
  Bevel_Panel = AddPanel(*this, "Bevel_Panel", Panel_ToolBar);
  Panel_TopToolBar = AddPanel(*this, "Panel_TopToolBar", Panel_ToolBar);
  ToolBar1 = AddPanel(*this, "ToolBar1", Panel_TopToolBar);
  Template_Separator1 = AddPanel(*this, "Template_Separator1", ToolBar1);
  Panel_Separator_1 = AddPanel(*this, "Panel_Separator_1", Panel_ToolBar);
  key_preview = true;
  on_key_preview = [this](ui::Form&, ui::KeyEvent& e) { FormKeyPress(e); };
}

TCF_Global_Form7::~TCF_Global_Form7() = default;

void TCF_Global_Form7::SetFlagField(db::ClientDataSet& data_set,
                                    std::initializer_list<std::string_view> field,
                                    db::ProviderFlags flags) {
  // Fields here carry no required mark, so setting the flags is all there is.
  for (std::string_view name : field) data_set.field(name).set_flags(flags);
}

void TCF_Global_Form7::SetFlagKey(db::ClientDataSet& data_set,
                                  std::initializer_list<std::string_view> keys) {
  // Key fields get exactly these three flags; the others lose InWhere and keep the rest, so rows
  // are looked up by their keys alone. Names are compared with case, and a key that matches no
  // field changes nothing.
  for (int i = 0; i < data_set.field_count(); ++i) {
    db::DataField f = data_set.field(i);
    const bool key =
        std::any_of(keys.begin(), keys.end(), [&](std::string_view k) { return k == f.name(); });
    if (key)
      f.set_flags(db::InUpdate | db::InWhere | db::InKey);
    else
      f.set_flags(f.flags() & ~static_cast<db::ProviderFlags>(db::InWhere));
  }
}

// Makes Enter move on through the form. In a grid it goes to the next column; elsewhere the key is
// marked handled before the focus moves, so the control that had the focus does not act on it as
// well.
void TCF_Global_Form7::FormKeyPress(ui::KeyEvent& e) {
  // The Enter character: Ctrl+Enter and Alt+Enter type none and are shortcuts.
  if (e.key != ui::key::Enter || e.ch != U'\r') return;
  ui::Control* focused = focused_control();
  if (auto* grid = dynamic_cast<ui::Grid*>(focused)) {
    grid->select_next_column(true);
    return;  // the grid still receives the key
  }
  e.handled = true;
  focus_next();
}

// Uses the first component that is a filter panel, so it has to run after the panel is made. The
// forms call it from FormCreate because a derived form's panel does not exist yet while the base
// constructor runs. Without a panel, or without the button in question, the menu item is hidden.
void TCF_Global_Form7::AttachFilterPanel(ui::MenuItem& localizar, ui::MenuItem& limpar_filtro) {
  IFilterPanel* panel = nullptr;
  for (ui::Component* c : components())
    if ((panel = dynamic_cast<IFilterPanel*>(c))) break;
  ui::Ref<ui::ClickButton> search = panel ? panel->SearchButton() : nullptr;
  ui::Ref<ui::ClickButton> clear = panel ? panel->ClearButton() : nullptr;
  localizar.visible = search.get() != nullptr;
  limpar_filtro.visible = clear.get() != nullptr;
  // The handler keeps a Ref and tests it at each click, so the item does nothing once its button
  // is gone.
  localizar.on_click = [search] {
    if (search) search->click();
  };
  limpar_filtro.on_click = [clear] {
    if (clear) clear->click();
  };
}

ui::ToolButton* TCF_Global_Form7::AddToolButton(std::string name, std::string caption,
                                                std::string hint) {
  auto* b = new ui::ToolButton(this, std::move(name), ToolBar1);
  b->set_caption(std::move(caption));
  b->set_hint(std::move(hint));
  return b;
}

// Makes a menu item that clicks a tool button, so both go through one handler. The button's
// on_click is looked up at the time of the click, which lets a form assign it after the menu is
// built. A null button gives an item with an empty action.
ui::MenuItem& TCF_Global_Form7::AddButtonItem(ui::PopupMenu& menu, std::string name,
                                              std::string caption, std::string_view shortcut,
                                              ui::ClickButton* button) {
  ui::Action action;
  if (button)
    action = [b = ui::Ref<ui::ClickButton>(button)] {
      if (b) b->click();
    };
  return menu.add(std::move(name), std::move(caption), shortcut, std::move(action));
}

// TCF_EntryGrid7 ------------------------------------------------------------------

TCF_EntryGrid7::TCF_EntryGrid7(ui::Component* owner, std::string name)
    : TCF_Global_Form7(owner, std::move(name)), Main_QRY(ModuleConnection()) {
  B_Novo = AddToolButton("B_Novo", "&Novo", "Cria um novo registro");
  B_Altera = AddToolButton("B_Altera", "&Altera", "Altera o registro corrente");
  btnIgnorado = AddToolButton("btnIgnorado", "&Ignorado", "");
  btnIgnorado->set_visible(false);
  B_Exclui = AddToolButton("B_Exclui", "&Exclui", "Exclui o registro corrente");
  B_Localiza = AddToolButton("B_Localiza", "&Localiza", "Localiza um registro");
  B_Print = AddToolButton("B_Print", "&Imprime", "Imprime relatório de conferência");
  B_Sair = AddToolButton("B_Sair", "&Sair", "Fechar a janela");
  // Only printing and closing get handlers here; the other buttons and the menu items tied to them
  // do nothing until on_click is assigned.
  B_Print->on_click = [this] { B_PrintClick(); };
  B_Sair->on_click = [this] { B_SairClick(); };

  Main_PopupMenu = new ui::PopupMenu(this, "Main_PopupMenu");
  ui::PopupMenu& m = *Main_PopupMenu;
  Novo1 = &AddButtonItem(m, "Novo1", "&Novo", "Insert", B_Novo);
  Altera1 = &AddButtonItem(m, "Altera1", "&Altera", "Alt+Enter", B_Altera);
  Exclui1 = &AddButtonItem(m, "Exclui1", "&Exclui", "Ctrl+Delete", B_Exclui);
  m.add("N1", "-");
  // These two are added without an action; AttachFilterPanel sets their handlers and visibility
  // when the form is created.
  Localizar = &m.add("Localizar", "Localizar", "F9");
  LimparFiltro = &m.add("LimparFiltro", "Limpar Filtro", "F10");
  m.add("N2", "-");
  Imprime1 = &AddButtonItem(m, "Imprime1", "&Imprime", "Ctrl+P", B_Print);
  m.add("N3", "-");
  Sair1 = &AddButtonItem(m, "Sair1", "&Sair", "Ctrl+F4", B_Sair);
  popup_menu = Main_PopupMenu;

  PrintGrid = new TGridPrinter(this, "PrintGrid");

  // Main_DSP supplies the rows of Main_CDS. Opening, posting and deleting can each change whether
  // there are rows, so all three lead to UpdateButtons.
  Main_CDS.set_source(&Main_DSP);
  Main_CDS.after_open = [this](db::ClientDataSet& ds) { Main_CDSAfterOpen(ds); };
  Main_CDS.after_post = [this](db::ClientDataSet& ds) { Main_CDSAfterPost(ds); };
  Main_CDS.after_delete = [this](db::ClientDataSet& ds) { Main_CDSAfterDelete(ds); };
  Main_CDS.on_reconcile_error = [this](db::ReconcileRow& row) {
    return Main_CDSReconcileError(row);
  };

  // Each handler holds a single function: a derived form that assigns on_create, on_show or
  // on_destroy replaces the step here and has to call the method itself.
  on_create = [this](ui::Form&) { FormCreate(); };
  on_show = [this](ui::Form&) { FormShow(); };
  on_destroy = [this](ui::Form&) { FormDestroy(); };
}

TCF_EntryGrid7::~TCF_EntryGrid7() {
  // The dataset's handlers reach into this form; none may run from here on.
  Main_CDS.after_open = nullptr;
  Main_CDS.after_post = nullptr;
  Main_CDS.after_delete = nullptr;
  Main_CDS.on_reconcile_error = nullptr;
}

void TCF_EntryGrid7::FormCreate() {
  AttachFilterPanel(*Localizar, *LimparFiltro);
}

// Reads which changes the database denies. NVL turns a null into 0 and only 1 denies, so a right
// without an answer counts as granted.
void TCF_EntryGrid7::ReadRights() {
  db::Query q(ModuleConnection());
  q.sql = {
      "SELECT NVL(PKG_TARVO.GET_NO_INSERT(),0) NO_INSERT, "
      "NVL(PKG_TARVO.GET_NO_UPDATE(),0) NO_UPDATE, "
      "NVL(PKG_TARVO.GET_NO_DELETE(),0) NO_DELETE from DUAL"};
  q.open();
  NO_Insert = q.field("NO_INSERT").as_int() == 1;
  NO_Update = q.field("NO_UPDATE").as_int() == 1;
  NO_Delete = q.field("NO_DELETE").as_int() == 1;
}

void TCF_EntryGrid7::FormShow() {
  // Headless, nothing waits to be painted: the rights and the list are read at once.
  ReadRights();
  // Opening runs Main_CDSAfterOpen, which already sets the buttons from the rights, so those have
  // to be read before this.
  Main_CDS.open();
  UpdateButtons();
}

void TCF_EntryGrid7::FormDestroy() {
  Main_CDS.close();
}

// Novo depends on the insert right alone, printing on there being rows, and changing and deleting
// on both rows and right. Hidden buttons are left as they are. The menu items copy the buttons'
// state, so they have to be set last.
void TCF_EntryGrid7::UpdateButtons() {
  auto set = [](ui::ToolButton* b, bool enabled) {
    if (b->visible()) b->set_enabled(enabled);
  };
  set(B_Novo, !NO_Insert);
  const bool rows = Main_CDS.active() && !Main_CDS.is_empty();
  set(B_Print, rows);
  set(B_Altera, rows && !NO_Update);
  set(B_Exclui, rows && !NO_Delete);
  Novo1->enabled = B_Novo->enabled();
  Altera1->enabled = B_Altera->enabled();
  Exclui1->enabled = B_Exclui->enabled();
  Imprime1->enabled = B_Print->enabled();
}

void TCF_EntryGrid7::Main_CDSAfterOpen(db::ClientDataSet&) {
  UpdateButtons();
}

void TCF_EntryGrid7::Main_CDSAfterPost(db::ClientDataSet&) {
  UpdateButtons();
}

void TCF_EntryGrid7::Main_CDSAfterDelete(db::ClientDataSet&) {
  UpdateButtons();
}

// The dataset acts on the value returned here, so the choice made in HandleReconcileError decides
// what becomes of the row.
db::ReconcileAction TCF_EntryGrid7::Main_CDSReconcileError(db::ReconcileRow& row) {
  return HandleReconcileError(row);
}

void TCF_EntryGrid7::B_SairClick() {
  close();
}

// PrintGrid needs its CurrentLink by now: the constructor here does not set it, and BuildReport
// throws without one.
void TCF_EntryGrid7::B_PrintClick() {
  PrintGrid->Preview();
}

// TCF_DetailGrid7 -----------------------------------------------------------------

TCF_DetailGrid7::TCF_DetailGrid7(ui::Component* owner, std::string name)
    : TCF_Global_Form7(owner, std::move(name)) {
  B_Novo = AddToolButton("B_Novo", "&Novo", "Gravar e inserir um registro");
  B_Grava = AddToolButton("B_Grava", "&Grava", "Gravar e fechar a tela");
  B_Sair = AddToolButton("B_Sair", "&Sair", "Fechar a janela");
  // B_Grava gets no handler here, so neither it nor Grava1 does anything until one is assigned.
  B_Novo->on_click = [this] { B_NovoClick(); };
  B_Sair->on_click = [this] { B_SairClick(); };

  Detail_PopupMenu = new ui::PopupMenu(this, "Detail_PopupMenu");
  Novo1 = &AddButtonItem(*Detail_PopupMenu, "Novo1", "&Novo", "Insert", B_Novo);
  Grava1 = &AddButtonItem(*Detail_PopupMenu, "Grava1", "&Grava", "Ctrl+S", B_Grava);
  Sair1 = &AddButtonItem(*Detail_PopupMenu, "Sair1", "&Sair", "Ctrl+F4", B_Sair);
  popup_menu = Detail_PopupMenu;

  // This menu is not the form's popup_menu, and its items get no action here; a form that uses it
  // has to supply both.
  Child_PopupMenu = new ui::PopupMenu(this, "Child_PopupMenu");
  Adiciona1 = &Child_PopupMenu->add("Adiciona1", "&Adiciona", "Ctrl+Insert");
  Modifica1 = &Child_PopupMenu->add("Modifica1", "&Modifica", "Ctrl+Enter");
  Exclui1 = &Child_PopupMenu->add("Exclui1", "&Exclui", "Ctrl+Delete");

  on_show = [this](ui::Form&) { FormShow(); };
}

TCF_DetailGrid7::~TCF_DetailGrid7() = default;

// Keeps the flag as well as applying it, because FormShow applies the stored value again. It can
// therefore be called before the form is shown, and button and menu item stay in step.
void TCF_DetailGrid7::SetNoInsert(bool no_insert) {
  NO_Insert = no_insert;
  B_Novo->set_enabled(!no_insert);
  Novo1->enabled = !no_insert;
}

void TCF_DetailGrid7::FormShow() {
  SetNoInsert(NO_Insert);
}

// Runs on_show again while the form stays open, so whatever a derived form puts there has to bear
// being repeated on a visible form. With no on_show nothing happens.
void TCF_DetailGrid7::B_NovoClick() {
  if (on_show) on_show(*this);
}

void TCF_DetailGrid7::B_SairClick() {
  close();
}

// TCF_Dialog_Form7 ----------------------------------------------------------------

TCF_Dialog_Form7::TCF_Dialog_Form7(ui::Component* owner, std::string name)
    : TCF_Global_Form7(owner, std::move(name)) {
  B_OK = AddToolButton("B_OK", "&OK", "Confirma a operação");
  B_Cancela = AddToolButton("B_Cancela", "&Cancela", "Cancelar a operação");
  B_OK->on_click = [this] { B_OKClick(); };
  B_Cancela->on_click = [this] { B_CancelaClick(); };
}

TCF_Dialog_Form7::~TCF_Dialog_Form7() = default;

// The result is set before close(), so that whoever runs the dialog finds Ok when it ends;
// B_CancelaClick keeps the same order.
void TCF_Dialog_Form7::B_OKClick() {
  set_modal_result(ui::ModalResult::Ok);
  close();
}

void TCF_Dialog_Form7::B_CancelaClick() {
  set_modal_result(ui::ModalResult::Cancel);
  close();
}

// TCF_Single_Form7 ----------------------------------------------------------------

TCF_Single_Form7::TCF_Single_Form7(ui::Component* owner, std::string name)
    : TCF_Global_Form7(owner, std::move(name)) {
  B_Sair = AddToolButton("B_Sair", "&Sair", "Fechar a janela");
  B_Sair->on_click = [this] { B_SairClick(); };
  Main_PopupMenu = new ui::PopupMenu(this, "Main_PopupMenu");
  Localizar = &Main_PopupMenu->add("Localizar", "Localizar", "F9");
  LimparFiltro = &Main_PopupMenu->add("LimparFiltro", "Limpar Filtro", "F10");
  Sair1 = &AddButtonItem(*Main_PopupMenu, "Sair1", "&Sair", "Ctrl+F4", B_Sair);
  popup_menu = Main_PopupMenu;
  on_create = [this](ui::Form&) { FormCreate(); };
}

TCF_Single_Form7::~TCF_Single_Form7() = default;

// Called through on_create, when the derived constructors are done and a filter panel made there
// can be found.
void TCF_Single_Form7::FormCreate() {
  AttachFilterPanel(*Localizar, *LimparFiltro);
}

void TCF_Single_Form7::B_SairClick() {
  close();
}

// TFilter -------------------------------------------------------------------------

TFilter::TFilter(ui::Component* owner, std::string name) : ui::Form(owner, std::move(name)) {
  // Builds the same panels under the same names as TCF_Global_Form7 but derives straight from
  // ui::Form, so a change to the tool bar there has to be repeated here.
  Panel_ToolBar = AddPanel(*this, "Panel_ToolBar", this);
  Bevel_Panel = AddPanel(*this, "Bevel_Panel", Panel_ToolBar);
  Panel_TopToolBar = AddPanel(*this, "Panel_TopToolBar", Panel_ToolBar);
  ToolBar1 = AddPanel(*this, "ToolBar1", Panel_TopToolBar);
  Template_Separator1 = AddPanel(*this, "Template_Separator1", ToolBar1);
  Panel_Separator_1 = AddPanel(*this, "Panel_Separator_1", Panel_ToolBar);
  B_OK = new ui::ToolButton(this, "B_OK", ToolBar1);
  B_OK->set_caption("&OK");
  B_Cancela = new ui::ToolButton(this, "B_Cancela", ToolBar1);
  B_Cancela->set_caption("&Cancela");
  B_OK->on_click = [this] { B_OKClick(); };
  B_Cancela->on_click = [this] { B_CancelaClick(); };
  key_preview = true;
  on_key_preview = [this](ui::Form&, ui::KeyEvent& e) { FormKeyPress(e); };
}

TFilter::~TFilter() = default;

// Works like the method of the same name in TCF_Global_Form7, except that a memo keeps the Enter
// key, so a line break can be typed in it.
void TFilter::FormKeyPress(ui::KeyEvent& e) {
  if (e.key != ui::key::Enter || e.ch != U'\r') return;
  ui::Control* focused = focused_control();
  if (auto* grid = dynamic_cast<ui::Grid*>(focused)) {
    grid->select_next_column(true);
    return;
  }
  if (dynamic_cast<ui::Memo*>(focused)) return;
  e.handled = true;
  focus_next();
}

// Neither this nor B_CancelaClick sets a modal result, unlike TCF_Dialog_Form7; a filter that must
// tell the two apart has to record the choice itself.
void TFilter::B_OKClick() {
  close();
}

void TFilter::B_CancelaClick() {
  close();
}
