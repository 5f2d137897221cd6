/*
 * Shows a row whose update was refused and returns what the person wants done with it. The
 * constructor copies each field's new, old and conflicting values as text into entries_, and
 * DisplayFieldValues() rebuilds the grid from there whenever the action or a filter changes.
 * shown_ links each grid row to its entry, so that UpdateDataKey() can store typed corrections in
 * entries_ too. The row itself is changed only by Execute(), after OK with the correcting action
 * selected.
 */
#include "framework/reconcile_dialog.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "platform/db/client_dataset.h"
#include "platform/text/utf8.h"
#include "shared/global_library.h"

namespace {

const char* UpdateKindText(db::UpdateKind kind) {
  switch (kind) {
    case db::UpdateKind::Modify:
      return "Alteração";
    case db::UpdateKind::Insert:
      return "Inclusão";
    case db::UpdateKind::Delete:
      return "Exclusão";
  }
  return "";
}

const char* ActionText(db::ReconcileAction a) {
  switch (a) {
    case db::ReconcileAction::Skip:
      return "Pular";
    case db::ReconcileAction::Abort:
      return "Abortar";
    case db::ReconcileAction::Merge:
      return "Juntar";
    case db::ReconcileAction::Correct:
      return "Corrigir";
    case db::ReconcileAction::Cancel:
      return "Cancelar";
    case db::ReconcileAction::Refresh:
      return "Atualizar";
  }
  return "";
}

constexpr int kGridWidth = 480;
constexpr int kNameWidth = 120;

}  // namespace

// The form keeps a pointer to the row and writes corrections to it later, so the row must outlive
// the form.
TReconcileErrorForm::TReconcileErrorForm(ui::Component* owner, db::ReconcileRow& row)
    : ui::Form(owner, "ReconcileErrorForm"), row_(&row), data_(std::make_unique<ui::TableData>()) {
  set_caption("Erro");
  Label1 = new ui::Label(this, "Label1", this);
  Label1->set_caption("Tipo de Atualização:");
  UpdateType = new ui::Label(this, "UpdateType", this);
  Label2 = new ui::Label(this, "Label2", this);
  Label2->set_caption("Mensagem de Erro:");
  ErrorMsg = new ui::Memo(this, "ErrorMsg", this);
  ErrorMsg->read_only = true;
  UpdateData = new ui::Grid(this, "UpdateData", this);
  ActionGroup = new ui::RadioGroup(this, "ActionGroup", "Ação", {});
  ActionGroup->set_parent(this);
  ConflictsOnly = new ui::CheckBox(this, "ConflictsOnly", this);
  ConflictsOnly->set_caption("Mostrar somente campos conflitantes");
  ChangedOnly = new ui::CheckBox(this, "ChangedOnly", this);
  ChangedOnly->set_caption("Mostrar todos campos alterados");
  OKBtn = new ui::PushButton(this, "OKBtn", this);
  OKBtn->set_caption("OK");
  OKBtn->is_default = true;
  OKBtn->modal_result = ui::ModalResult::Ok;
  CancelBtn = new ui::PushButton(this, "CancelBtn", this);
  CancelBtn->set_caption("Cancelar");
  CancelBtn->is_cancel = true;
  CancelBtn->modal_result = ui::ModalResult::Cancel;

  // One entry per field of the row.
  bool has_conflicts = false;
  for (int f = 0; f < row.field_count(); ++f) {
    const db::FieldDef& def = row.field_def(f);
    Entry e{f,
            def.name,
            ValueText(def, row.new_value(f)),
            ValueText(def, row.old_value(f)),
            ValueText(def, row.cur_value(f)),
            {},
            false};
    // A single field with a current value is enough to make the whole row conflicting, which adds
    // the conflict column and two more actions.
    if (row.cur_value(f).kind() != db::Kind::Empty) has_conflicts = true;
    entries_.push_back(std::move(e));
  }

  set_caption("Erro na Atualização - " + row.dataset().name());
  UpdateType->set_caption(UpdateKindText(row.kind()));
  // The message, then what the database told of the refusal: its detail and
  // where it was raised.
  std::vector<std::string> lines{row.error().message};
  for (const std::string* more : {&row.error().detail, &row.error().context})
    if (!more->empty()) lines.push_back(*more);
  ErrorMsg->set_lines(lines);

  // InitUpdateData() must come first because new_col_ is read below. Both calls must precede
  // DisplayFieldValues(), which needs the grid's columns and the list of actions; the handlers
  // that call it are therefore attached after them.
  InitUpdateData(has_conflicts);
  InitReconcileActions(has_conflicts);
  ConflictsOnly->set_enabled(has_conflicts);
  ConflictsOnly->set_checked(has_conflicts);
  ChangedOnly->set_enabled(new_col_ >= 0);

  ActionGroup->on_click = [this](ui::RadioGroup&) { DisplayFieldValues(); };
  ConflictsOnly->on_click = [this](ui::CheckBox&) { DisplayFieldValues(); };
  ChangedOnly->on_click = [this](ui::CheckBox&) { DisplayFieldValues(); };
  UpdateData->on_key = [this](ui::Control&, ui::KeyEvent& e) { UpdateDataKey(e); };
  on_show = [this](ui::Form&) { DisplayFieldValues(); };
  DisplayFieldValues();
}

TReconcileErrorForm::~TReconcileErrorForm() = default;

std::string TReconcileErrorForm::ValueText(const db::FieldDef& def, const db::Value& v) {
  // Tested before the binary check, so an empty value in a binary field reads as unchanged and not
  // as binary data.
  if (v.kind() == db::Kind::Empty) return SUnchanged;
  if (def.kind == db::Kind::Bytes || v.kind() == db::Kind::Bytes) return SBinary;
  // A value that cannot be turned into text shows the error in its cell, so one such field does
  // not keep the form from opening.
  try {
    return v.as_string();
  } catch (const std::exception& e) {
    return e.what();
  }
}

// Column positions depend on the kind of update. A modification with conflicts has name 0, new 1,
// conflicting 2 and original 3; a deletion has the original at 1 and no new value; an insertion
// has no original. Later code takes an index below zero to mean that the column is absent.
void TReconcileErrorForm::InitUpdateData(bool has_conflicts) {
  std::vector<std::string> columns{"Nome do Campo"};
  if (row_->kind() != db::UpdateKind::Delete) {
    new_col_ = static_cast<int>(columns.size());
    columns.push_back(std::string(UpdateKindText(row_->kind())) + " do Valor");
  } else {
    old_col_ = static_cast<int>(columns.size());
    columns.push_back("Valor Original");
  }
  if (has_conflicts) {
    cur_col_ = static_cast<int>(columns.size());
    columns.push_back("Valor Conflitante");
  }
  if (row_->kind() == db::UpdateKind::Modify) {
    old_col_ = static_cast<int>(columns.size());
    columns.push_back("Valor Original");
  }
  std::vector<std::string> fields;
  for (std::size_t c = 0; c < columns.size(); ++c) fields.push_back("C" + std::to_string(c));
  data_ = std::make_unique<ui::TableData>(fields);
  // The grid is given a raw pointer, so whenever data_ is replaced the new table must be handed
  // over again.
  UpdateData->set_data(data_.get());
  // The value columns share the width left after the name column.
  const int value_width =
      (kGridWidth - kNameWidth) / std::max(1, static_cast<int>(columns.size()) - 1);
  for (std::size_t c = 0; c < columns.size(); ++c)
    UpdateData->add_column(fields[c], columns[c], c == 0 ? kNameWidth : value_width);
  UpdateData->set_selected_column(0);
}

void TReconcileErrorForm::InitReconcileActions(bool has_conflicts) {
  // The order here is also the order of the radio buttons: SelectedAction() and SelectAction()
  // translate between button index and action through this list. Skip comes first and is thus the
  // default.
  actions_ = {db::ReconcileAction::Skip, db::ReconcileAction::Cancel, db::ReconcileAction::Correct};
  if (has_conflicts) {
    actions_.push_back(db::ReconcileAction::Refresh);
    actions_.push_back(db::ReconcileAction::Merge);
  }
  ActionGroup->items.clear();
  for (db::ReconcileAction a : actions_) ActionGroup->items.push_back(ActionText(a));
  ActionGroup->set_item_index(0);
}

db::ReconcileAction TReconcileErrorForm::SelectedAction() const {
  const int i = ActionGroup->item_index();
  if (i < 0 || i >= static_cast<int>(actions_.size())) return db::ReconcileAction::Skip;
  return actions_[static_cast<std::size_t>(i)];
}

bool TReconcileErrorForm::SelectAction(db::ReconcileAction action) {
  // An action that is not offered, such as Merge without conflicts, leaves the selection as it
  // was.
  auto it = std::find(actions_.begin(), actions_.end(), action);
  if (it == actions_.end()) return false;
  ActionGroup->set_item_index(static_cast<int>(it - actions_.begin()));
  return true;
}

void TReconcileErrorForm::DisplayFieldValues() {
  using A = db::ReconcileAction;
  const A action = SelectedAction();
  // Remembered before the table is cleared. It is a row number and not a field, so after a filter
  // change it can stand on another field.
  const int current = UpdateData->current_row();
  data_->clear();
  shown_.clear();
  // Rebuilding ends any typing under way; the text typed so far is kept in entries_.
  editing_row_ = -1;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if (ConflictsOnly->checked() && e.cur_value == SUnchanged) continue;
    if (ChangedOnly->checked() && e.new_value == SUnchanged) continue;
    std::vector<std::string> cells(UpdateData->columns().size());
    cells[0] = e.name;
    if (new_col_ >= 0) {
      // A correction shows only under Correct, but it stays in its entry and reappears when that
      // action is selected again.
      std::string& cell = cells[static_cast<std::size_t>(new_col_)];
      if (action == A::Correct && e.corrected)
        cell = e.edit_value;
      else if (action == A::Cancel || action == A::Refresh)
        cell = SUnchanged;
      else
        cell = e.new_value;
    }
    if (cur_col_ >= 0) cells[static_cast<std::size_t>(cur_col_)] = e.cur_value;
    // Under Merge and Refresh the conflicting value takes the place of the original: with original
    // 10 and conflicting 12 the cell shows 12, under the other actions 10.
    if (old_col_ >= 0)
      cells[static_cast<std::size_t>(old_col_)] =
          (action == A::Merge || action == A::Refresh) && e.cur_value != SUnchanged ? e.cur_value
                                                                                    : e.old_value;
    data_->append(std::move(cells));
    shown_.push_back(static_cast<int>(i));
  }
  if (shown_.empty()) {
    data_->append({SNoRecords});
    // The -1 marks the placeholder row as having no entry, which makes UpdateDataKey() refuse
    // typing in it.
    shown_.push_back(-1);
  }
  if (current > 0 && current < data_->row_count()) data_->set_current_row(current);
  UpdateData->read_only = !EditingAllowed();
}

bool TReconcileErrorForm::EditingAllowed() const {
  return new_col_ >= 0 && SelectedAction() == db::ReconcileAction::Correct;
}

void TReconcileErrorForm::UpdateDataKey(ui::KeyEvent& e) {
  // Typing in the new-value column corrects that field's value: the first
  // character replaces the cell, Backspace takes the last one back, Enter ends
  // the typing and keeps the correction (as leaving the cell does), Esc ends it
  // and puts back the value the cell had before the typing.
  if (!EditingAllowed() || UpdateData->selected_column() != new_col_) return;
  const int row = UpdateData->current_row();
  if (row < 0 || row >= static_cast<int>(shown_.size()) || shown_[row] < 0) return;
  Entry& entry = entries_[static_cast<std::size_t>(shown_[row])];
  const std::string field = "C" + std::to_string(new_col_);
  if (e.key == ui::key::Enter || e.key == ui::key::Escape) {
    // Without typing under way in this row, Enter and Esc stay unhandled, free for the form's
    // default and cancel buttons.
    if (editing_row_ != row) return;
    e.handled = true;
    editing_row_ = -1;
    if (e.key == ui::key::Escape) {
      // Going back restores an earlier correction too: if 10 was corrected to 12 and new typing is
      // dropped with Esc, the cell shows 12 again.
      entry.edit_value = before_typing_.value;
      entry.corrected = before_typing_.corrected;
      data_->set_text(row, field, entry.corrected ? entry.edit_value : entry.new_value);
    }
    return;
  }
  const bool backspace = e.key == ui::key::Backspace;
  if (!backspace && (e.ch < 32 || e.ctrl || e.alt)) return;
  e.handled = true;
  // The state is saved at the first key alone; saving it at each key would leave Esc with nothing
  // but the last character to undo.
  if (editing_row_ != row) before_typing_ = {entry.edit_value, entry.corrected};
  std::u32string text = editing_row_ == row ? text::to_u32(entry.edit_value) : std::u32string{};
  if (backspace) {
    if (!text.empty()) text.pop_back();
  } else {
    text.push_back(e.ch);
  }
  editing_row_ = row;
  // Each key is stored at once, so a correction also counts when OK is clicked without Enter.
  entry.edit_value = text::to_utf8(text);
  entry.corrected = true;
  data_->set_text(row, field, entry.edit_value);
}

void TReconcileErrorForm::ApplyCorrections() {
  for (const Entry& e : entries_)
    if (e.corrected) row_->correct(e.field, db::Value(e.edit_value));
}

db::ReconcileAction TReconcileErrorForm::Execute() {
  // Closing the form in any way other than OK gives Abort, which is not among the radio buttons.
  if (show_modal() != ui::ModalResult::Ok) return db::ReconcileAction::Abort;
  const db::ReconcileAction action = SelectedAction();
  // Corrections typed before switching to another action are not written to the row.
  if (action == db::ReconcileAction::Correct) ApplyCorrections();
  return action;
}

db::ReconcileAction HandleReconcileError(db::ReconcileRow& row) {
  auto* form = new TReconcileErrorForm(&ModuleApplication(), row);
  // Frees the form after Execute() has produced its answer, and also when an exception leaves it.
  struct Free {
    TReconcileErrorForm* f;
    ~Free() { f->free(); }
  } free_form{form};
  return form->Execute();
}
