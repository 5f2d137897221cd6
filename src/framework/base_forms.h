// The base forms every window of the module derives from: the common tool bar,
// Enter-key navigation, the list form's data chain with the user's rights, the
// detail form's and the dialogs' button protocols, and the filter dialog.
//
// Behaviour lives in handlers (virtual member functions wired to the form's
// events) that a descendant extends by running the base handler first and then
// its own steps.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/db/client_dataset.h"
#include "platform/db/provider.h"
#include "platform/db/query.h"
#include "platform/report/data_source.h"
#include "platform/ui/button.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/menu.h"
#include "platform/ui/static_controls.h"

namespace report {
class Report;
}
class TPacketProvider;

// A grid's rows taken from a client dataset: the grid shows the dataset's rows
// and moves its current row. Rows other than the current one are read by
// moving to them and back, which a dataset only allows while browsing; while a
// row is edited the other rows read empty. A dataset fed by packets
// (TPacketProvider) reads its next packet when the grid asks for more rows.
class TDataSource : public ui::GridData {
 public:
  explicit TDataSource(db::ClientDataSet* data_set = nullptr) : DataSet(data_set) {}
  ~TDataSource() override;

  db::ClientDataSet* DataSet;
  // Display formats of number fields, by field name: ",0.00" (thousands,
  // two decimals), "#,0" (thousands, no decimals), "###,###,##0.00" ...
  std::map<std::string, std::string, std::less<>> DisplayFormat;

  int row_count() const override;
  int current_row() const override;
  void set_current_row(int row) override;
  std::vector<std::string> field_names() const override;
  std::string text(int row, std::string_view field) const override;
  void sort_by(std::string_view field, bool descending) override;
  bool can_fetch_more() const override;
  void fetch_more() override;

 private:
  bool open() const { return DataSet && DataSet->active(); }
  TPacketProvider* packets() const;
};

// The grid printer: prints the grid of its current report link, one line per
// row under the visible columns' titles.
class TGridPrinter : public ui::Component {
 public:
  explicit TGridPrinter(ui::Component* owner, std::string name = "PrintGrid");
  ~TGridPrinter() override;

  // The grid the current report link prints.
  ui::Ref<ui::Grid> CurrentLink;
  std::string Title;

  // Fills `r` with the grid's titles and rows as a page header and detail lines.
  // The rows are copied, so the report does not depend on the grid afterwards.
  void BuildReport(report::Report& r);
  // Shows the current link's report in the module's preview form, which opens
  // maximised; returns when the person closes it. Fails with std::logic_error
  // without a link.
  void Preview();

 private:
  std::unique_ptr<report::Table> rows_;  // the rows of the last report built
};

// What a base form needs of a filter panel: its search and clear buttons. The
// filter panel of the module implements it.
class IFilterPanel {
 public:
  virtual ui::ClickButton* SearchButton() = 0;
  virtual ui::ClickButton* ClearButton() = 0;

 protected:
  ~IFilterPanel() = default;
};

class TCF_Global_Form7 : public ui::Form {
 public:
  explicit TCF_Global_Form7(ui::Component* owner, std::string name = "CF_Global_Form7");
  ~TCF_Global_Form7() override;

  // The window opens centred on the screen.
  bool ScreenCentered = true;

  ui::Panel* Panel_ToolBar;
  ui::Panel* Bevel_Panel;
  ui::Panel* Panel_TopToolBar;
  ui::Panel* ToolBar1;  // descendants put their buttons here
  ui::Panel* Template_Separator1;
  ui::Panel* Panel_Separator_1;

  // Each named field gets exactly `flags` as its provider flags. A name that is
  // not a field fails with the dataset's field-not-found error.
  static void SetFlagField(db::ClientDataSet& data_set,
                           std::initializer_list<std::string_view> field, db::ProviderFlags flags);
  // Fields named exactly (case-sensitive) as one of the keys are written, and
  // find the row, by key; every other field stops taking part in the where clause.
  static void SetFlagKey(db::ClientDataSet& data_set, std::initializer_list<std::string_view> keys);

  // Key preview: Enter moves the focus to the next control, or in a grid
  // selects the next column (from the last back to the first).
  virtual void FormKeyPress(ui::KeyEvent& e);

 protected:
  // Finds the first filter panel among the form's components and attaches the
  // two menu items to its search and clear buttons; without one both are hidden.
  void AttachFilterPanel(ui::MenuItem& localizar, ui::MenuItem& limpar_filtro);
  // A new tool bar button with caption and hint.
  ui::ToolButton* AddToolButton(std::string name, std::string caption, std::string hint);
  // A menu item that clicks a button: whatever action the button has at the time.
  static ui::MenuItem& AddButtonItem(ui::PopupMenu& menu, std::string name, std::string caption,
                                     std::string_view shortcut, ui::ClickButton* button);
};

// The list form: a tool bar of record commands over the list chain
// Main_QRY → Main_DSP → Main_CDS → Main_DTS, with the user's rights read from
// the host at every show.
class TCF_EntryGrid7 : public TCF_Global_Form7 {
 public:
  explicit TCF_EntryGrid7(ui::Component* owner, std::string name = "CF_EntryGrid7");
  ~TCF_EntryGrid7() override;

  ui::ToolButton* B_Novo;
  ui::ToolButton* B_Altera;
  ui::ToolButton* btnIgnorado;
  ui::ToolButton* B_Exclui;
  ui::ToolButton* B_Localiza;
  ui::ToolButton* B_Print;
  ui::ToolButton* B_Sair;

  ui::PopupMenu* Main_PopupMenu;
  ui::MenuItem* Novo1;
  ui::MenuItem* Altera1;
  ui::MenuItem* Exclui1;
  ui::MenuItem* Localizar;
  ui::MenuItem* LimparFiltro;
  ui::MenuItem* Imprime1;
  ui::MenuItem* Sair1;

  db::Query Main_QRY;
  db::Provider Main_DSP{Main_QRY};  // its table is the descendant's
  db::ClientDataSet Main_CDS{"Main_CDS"};
  TDataSource Main_DTS{&Main_CDS};
  TGridPrinter* PrintGrid;

  // The current user may not insert, update or delete in this form; read from
  // the host at every show.
  bool NO_Insert = false;
  bool NO_Update = false;
  bool NO_Delete = false;

  virtual void FormCreate();
  virtual void FormShow();
  virtual void FormDestroy();
  // Reads the three rights of the current user from the host.
  void ReadRights();
  // Enables the record commands by the rights and the rows there are; the menu
  // items follow their buttons. Hidden buttons are left as they are.
  virtual void UpdateButtons();
  virtual void Main_CDSAfterOpen(db::ClientDataSet& data_set);
  virtual void Main_CDSAfterPost(db::ClientDataSet& data_set);
  virtual void Main_CDSAfterDelete(db::ClientDataSet& data_set);
  // A change the provider refused: the reconcile error dialog answers.
  virtual db::ReconcileAction Main_CDSReconcileError(db::ReconcileRow& row);
  virtual void B_SairClick();
  virtual void B_PrintClick();
};

// The detail form of a list: save-and-new, save, exit; its record commands are
// attached by the list's data control.
class TCF_DetailGrid7 : public TCF_Global_Form7 {
 public:
  explicit TCF_DetailGrid7(ui::Component* owner, std::string name = "CF_DetailGrid7");
  ~TCF_DetailGrid7() override;

  bool CanMinimize = true;
  bool CanMaximize = false;

  ui::ToolButton* B_Novo;
  ui::ToolButton* B_Grava;
  ui::ToolButton* B_Sair;

  ui::PopupMenu* Detail_PopupMenu;
  ui::MenuItem* Novo1;
  ui::MenuItem* Grava1;
  ui::MenuItem* Sair1;
  // For the descendants' detail grids; the descendants wire the items.
  ui::PopupMenu* Child_PopupMenu;
  ui::MenuItem* Adiciona1;
  ui::MenuItem* Modifica1;
  ui::MenuItem* Exclui1;

  // The user may not insert (the list's right): save-and-new and its menu item
  // are disabled.
  bool NO_Insert = false;
  void SetNoInsert(bool no_insert);

  virtual void FormShow();
  // Runs the form's show handler again, when one is set.
  virtual void B_NovoClick();
  virtual void B_SairClick();
};

// A dialog with OK and Cancel, each setting its modal result and closing.
class TCF_Dialog_Form7 : public TCF_Global_Form7 {
 public:
  explicit TCF_Dialog_Form7(ui::Component* owner, std::string name = "CF_Dialog_Form7");
  ~TCF_Dialog_Form7() override;

  ui::ToolButton* B_OK;
  ui::ToolButton* B_Cancela;

  virtual void B_OKClick();
  virtual void B_CancelaClick();
};

// A single window with an exit button and, with a filter panel, the filter's
// search and clear in its menu.
class TCF_Single_Form7 : public TCF_Global_Form7 {
 public:
  explicit TCF_Single_Form7(ui::Component* owner, std::string name = "CF_Single_Form7");
  ~TCF_Single_Form7() override;

  ui::ToolButton* B_Sair;
  ui::PopupMenu* Main_PopupMenu;
  ui::MenuItem* Localizar;
  ui::MenuItem* LimparFiltro;
  ui::MenuItem* Sair1;

  virtual void FormCreate();
  virtual void B_SairClick();
};

// The filter dialog of reports: a fixed single border, centred, key preview
// on; OK and Cancel both only close it. Enter in a memo is left to the memo.
class TFilter : public ui::Form {
 public:
  explicit TFilter(ui::Component* owner, std::string name = "Filter");
  ~TFilter() override;

  bool ScreenCentered = true;
  bool SingleBorder = true;

  ui::Panel* Panel_ToolBar;
  ui::Panel* Bevel_Panel;
  ui::Panel* Panel_TopToolBar;
  ui::Panel* ToolBar1;
  ui::Panel* Template_Separator1;
  ui::Panel* Panel_Separator_1;
  ui::ToolButton* B_OK;
  ui::ToolButton* B_Cancela;

  virtual void FormKeyPress(ui::KeyEvent& e);
  virtual void B_OKClick();
  virtual void B_CancelaClick();
};
