// The dialog that asks what to do with a change the provider refused: it shows
// the error, the kind of change and, field by field, the value wanted, the value
// the database holds now and the original value, and returns the chosen action.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/db/reconcile.h"
#include "platform/ui/button.h"
#include "platform/ui/choice.h"
#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/static_controls.h"
#include "platform/ui/table_data.h"

class TReconcileErrorForm : public ui::Form {
 public:
  // Texts of values that cannot be shown as they are.
  static constexpr const char* SUnchanged = "<Inalterado>";
  static constexpr const char* SBinary = "(Binary)";
  static constexpr const char* SNoRecords = "<Sem Registros>";

  // Collects the field entries of the refused row and lays the dialog out.
  TReconcileErrorForm(ui::Component* owner, db::ReconcileRow& row);
  ~TReconcileErrorForm() override;

  ui::Label* Label1;  // "Tipo de Atualização:"
  ui::Label* UpdateType;
  ui::Label* Label2;  // "Mensagem de Erro:"
  ui::Memo* ErrorMsg;
  ui::Grid* UpdateData;
  ui::RadioGroup* ActionGroup;
  ui::CheckBox* ConflictsOnly;
  ui::CheckBox* ChangedOnly;
  ui::PushButton* OKBtn;
  ui::PushButton* CancelBtn;

  // The action chosen in ActionGroup.
  db::ReconcileAction SelectedAction() const;
  // Chooses an action; false when the dialog does not offer it.
  bool SelectAction(db::ReconcileAction action);
  // The column index of each kind of value in UpdateData; -1 when not shown.
  int NewColumn() const { return new_col_; }
  int CurColumn() const { return cur_col_; }
  int OldColumn() const { return old_col_; }

  // Writes the corrected texts as the fields' new values (for Correct).
  void ApplyCorrections();

  // Shows the dialog modally and returns the chosen action: Abort unless it was
  // closed with OK.
  db::ReconcileAction Execute();

 private:
  struct Entry {
    int field;
    std::string name, new_value, old_value, cur_value;
    std::string edit_value;
    bool corrected = false;
  };

  static std::string ValueText(const db::FieldDef& def, const db::Value& v);
  void InitUpdateData(bool has_conflicts);
  void InitReconcileActions(bool has_conflicts);
  void DisplayFieldValues();
  bool EditingAllowed() const;
  void UpdateDataKey(ui::KeyEvent& e);

  db::ReconcileRow* row_;
  std::vector<Entry> entries_;
  std::vector<db::ReconcileAction> actions_;  // offered, in ActionGroup's order
  std::vector<int> shown_;                    // grid row -> entry, -1 for "<Sem Registros>"
  std::unique_ptr<ui::TableData> data_;
  int new_col_ = -1, cur_col_ = -1, old_col_ = -1;
  int editing_row_ = -1;  // grid row whose new value is being typed
  struct {
    std::string value;
    bool corrected = false;
  } before_typing_;  // that row's correction when the typing began
};

// The reconcile handler of the module's client datasets: creates the dialog
// (owned by the application object), shows it and frees it. For Correct the
// typed texts become the fields' new values first.
db::ReconcileAction HandleReconcileError(db::ReconcileRow& row);
