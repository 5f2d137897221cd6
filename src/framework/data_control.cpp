/*
 * Runs the record commands of a list by taking over buttons on the list form and on a modal detail
 * form, both working on the one dataset in MainTable. Insert and Edit put that dataset on a record
 * and lead to CreateFormDetail, which makes, binds and shows the form. Post writes the record and
 * applies it, and DetailClose decides what happens to an unfinished edit when the form closes.
 * MainTable must be set before a record command runs, and the detail form's class before the form
 * is first needed.
 */
#include "framework/data_control.h"

#include <optional>
#include <stdexcept>

#include "framework/base_forms.h"
#include "platform/ui/abort.h"
#include "platform/ui/driver.h"
#include "shared/global_library.h"

TkvDataControl::TkvDataControl(ui::Component* owner, std::string name)
    : ui::Component(owner, std::move(name)) {}

TkvDataControl::~TkvDataControl() = default;

db::ClientDataSet& TkvDataControl::Table() {
  if (!MainTable) throw std::logic_error(name() + ": MainTable is not set");
  return *MainTable;
}

// Without a MainTable this answers false instead of throwing as Table() does, so a detail form can
// still close.
bool TkvDataControl::Editing() const {
  if (!MainTable) return false;
  const auto s = MainTable->state();
  return s == db::ClientDataSet::State::Edit || s == db::ClientDataSet::State::Insert;
}

// An owner that is not a TCF_EntryGrid7 carries no rights, so inserting is allowed there.
bool TkvDataControl::InsertAllowed() const {
  // The list form's right also rules the detail form's save-and-new.
  if (auto* list = dynamic_cast<TCF_EntryGrid7*>(owner())) return !list->NO_Insert;
  return true;
}

// Buttons -------------------------------------------------------------------------

void TkvDataControl::SetFormDetail(FormClass form_class) {
  // A detail form that already exists stays in use; the new class counts when CreateFormDetail
  // next has to make one.
  form_class_ = std::move(form_class);
  if (detail_) InstallCloseHandler();
}

ui::ClickButton* TkvDataControl::ListButton(const std::string& property,
                                            const std::string& name) const {
  ui::Component* list = owner();
  auto* button = list ? dynamic_cast<ui::ClickButton*>(list->find(name)) : nullptr;
  if (!button)
    throw std::invalid_argument(this->name() + ": " + property + " '" + name +
                                "' names no button of " + (list ? list->name() : "a list form"));
  return button;
}

// Returns nullptr for an empty name or while there is no detail form, which callers read as
// nothing to bind. A component of the wrong type fails like a missing one.
template <class T>
T* TkvDataControl::DetailControl(const std::string& property, const std::string& name) const {
  if (name.empty() || !detail_) return nullptr;
  auto* control = dynamic_cast<T*>(detail_->find(name));
  if (!control)
    throw std::invalid_argument(this->name() + ": " + property + " '" + name +
                                "' names no such control of " + detail_->name());
  return control;
}

void TkvDataControl::TakeListButton(ui::ActionTakeover& takeover, const std::string& property,
                                    const std::string& name,
                                    std::function<void(const ui::Action& previous)> action) {
  if (name.empty()) return takeover.restore();
  // ListButton throws before take() is entered, so a wrong name leaves the earlier takeover in
  // place.
  takeover.take(*ListButton(property, name), std::move(action));
}

void TkvDataControl::SetButtonInsert(std::string component_name) {
  TakeListButton(insert_, "ButtonInsert", component_name, [this](const ui::Action& previous) {
    if (previous) previous();  // the form's own preparation
    Insert(true);
  });
}

void TkvDataControl::SetButtonEdit(std::string component_name) {
  TakeListButton(edit_, "ButtonEdit", component_name, [this](const ui::Action& previous) {
    // The button's former action runs after the modal form has closed, and also when an empty
    // table made Edit() return at once.
    Edit();
    if (previous) previous();
  });
}

void TkvDataControl::SetButtonDelete(std::string component_name) {
  TakeListButton(delete_, "ButtonDelete", component_name, [this](const ui::Action& previous) {
    // Answering No, or a failed delete, leaves Delete() by an exception, so the former action runs
    // after a successful delete only.
    Delete();
    if (previous) previous();
  });
}

void TkvDataControl::SetButtonPost(std::string component_name) {
  // Called just for its check: a wrong name throws here, before the stored name is replaced.
  DetailControl<ui::ClickButton>("ButtonPost", component_name);
  post_name_ = std::move(component_name);
  if (detail_) BindDetailControls();
}

void TkvDataControl::SetButtonPostInsert(std::string component_name) {
  DetailControl<ui::ClickButton>("ButtonPostInsert", component_name);
  post_insert_name_ = std::move(component_name);
  if (detail_) BindDetailControls();
}

void TkvDataControl::SetFirstTabField(std::string component_name) {
  DetailControl<ui::Control>("FirstTabField", component_name);
  first_field_name_ = std::move(component_name);
  if (detail_) BindDetailControls();
}

// Looks up the three controls before touching a takeover, so a wrong name throws with the earlier
// bindings intact.
void TkvDataControl::BindDetailControls() {
  ui::ClickButton* post = DetailControl<ui::ClickButton>("ButtonPost", post_name_);
  ui::ClickButton* post_insert =
      DetailControl<ui::ClickButton>("ButtonPostInsert", post_insert_name_);
  first_field_ = DetailControl<ui::Control>("FirstTabField", first_field_name_);
  if (post) {
    post_.take(*post, [this](const ui::Action& previous) {
      if (previous) previous();
      // Posting comes before closing: the record is then no longer in edit, so DetailClose hides
      // the form without asking. If Post() throws, the form stays open.
      Post();
      if (detail_) detail_->close();
    });
  } else {
    post_.restore();
  }
  if (post_insert) {
    post_insert_.take(*post_insert, [this](const ui::Action& previous) {
      if (Editing()) Post();
      if (!InsertAllowed()) return;  // posted; the list's right rules the new record
      // The form is already on screen, so false avoids a second modal display; Insert() appends
      // and moves the focus back to the first field.
      Insert(false);
      if (previous) previous();
    });
  } else {
    post_insert_.restore();
  }
}

// The detail form -----------------------------------------------------------------

void TkvDataControl::InstallCloseHandler() {
  if (!detail_ || close_installed_) return;
  close_installed_ = true;
  // Before the form's own close hooks, which it keeps.
  detail_->on_close.first(
      [this](ui::Form& form, ui::CloseAction& action) { DetailClose(form, action); });
}

void TkvDataControl::DetailClose(ui::Form&, ui::CloseAction& action) {
  if (!Editing()) {
    action = ui::CloseAction::Hide;
  } else {
    switch (ui::message_dialog("Deseja gravar os dados alterados ?", ui::DialogKind::Confirmation,
                               {ui::Button::Yes, ui::Button::No, ui::Button::Cancel})) {
      case ui::ModalResult::Yes:
        // The action is set after Post() returns, so an exception from posting skips the hiding.
        Post();
        action = ui::CloseAction::Hide;
        break;
      case ui::ModalResult::No:
        Table().cancel();
        action = ui::CloseAction::Hide;
        break;
      default:
        action = ui::CloseAction::None;
        break;
    }
  }
}

void TkvDataControl::CreateFormDetail() {
  if (!detail_) {
    if (!form_class_) throw std::logic_error(name() + ": FormDetail is not set");
    ui::Form* made = form_class_(this);
    // Set before binding because DetailControl searches through detail_.
    detail_ = made;
    try {
      made->create();
      BindDetailControls();
    } catch (...) {
      // A form whose controls do not bind is not kept: the next use fails again.
      detail_ = nullptr;
      delete made;
      throw;
    }
    InstallCloseHandler();
  }
  ui::Form& detail = *detail_;
  // Refreshed at each display, since the form is reused while the list's rights may have changed.
  if (auto* d = dynamic_cast<TCF_DetailGrid7*>(&detail)) d->NO_Insert = !InsertAllowed();
  FirstFucus();
  try {
    detail.show_modal();
  } catch (...) {
    if (detail_) detail_->close();
    throw;
  }
  // Once more after the modal display: normally the record is no longer edited
  // and the form only hides.
  if (detail_) detail_->close();
}

void TkvDataControl::FirstFucus() {
  if (first_field_ && detail_ && first_field_->can_focus()) first_field_->set_focus();
}

// Record commands -----------------------------------------------------------------

void TkvDataControl::OpenDataSet() {
  if (!Table().active()) Table().open();
}

void TkvDataControl::Insert(bool show_form_detail) {
  OpenDataSet();
  Table().append();
  if (show_form_detail) CreateFormDetail();
  FirstFucus();
}

// The dataset is not put into edit state here; the form opens on the current row as it stands.
void TkvDataControl::Edit() {
  if (!Table().active() || Table().is_empty()) return;
  CreateFormDetail();
}

void TkvDataControl::Post() {
  if (!Editing()) return;
  Table().post();
  Table().apply_updates(-1);
}

void TkvDataControl::Delete() {
  if (ui::message_dialog("Deseja excluir registro?", ui::DialogKind::Confirmation,
                         {ui::Button::Yes, ui::Button::No}) != ui::ModalResult::Yes)
    ui::abort_silently();

  db::ClientDataSet& table = Table();
  if (!Global_Library) throw std::logic_error("Global_Library is not created");
  db::Connection& connection = Global_Library->DBXConnection;

  // The list's reconcile handler still answers for a refused row; the refusal's
  // message is kept for when there is none.
  const db::ReconcileHandler handler = table.on_reconcile_error;
  std::optional<std::string> refusal;
  // Puts the list's handler back on every way out, exceptions included. It is declared after the
  // handler copy it refers to, so it is destroyed first.
  struct Restore {
    db::ClientDataSet& t;
    const db::ReconcileHandler& h;
    ~Restore() { t.on_reconcile_error = h; }
  } restore{table, handler};
  table.on_reconcile_error = [&](db::ReconcileRow& row) {
    // Keeps the first refusal; later rows do not overwrite its message.
    if (!refusal) refusal = row.error().message;
    return handler ? handler(row) : db::ReconcileAction::Skip;
  };

  connection.begin();
  try {
    table.delete_row();
    const int refused = table.apply_updates(0);
    // A change still pending counts as failure even with no refusal reported. With one refused row
    // and no handler, the first refusal's message is thrown; with a handler, the abort passes
    // through the same catch block and rolls back too.
    if (refused > 0 || table.change_count() > 0) {
      // The reconcile dialog has shown the refusal; without one it is raised.
      if (handler) ui::abort_silently();
      throw std::runtime_error(refusal.value_or("Registro não excluído"));
    }
    connection.commit();
  } catch (...) {
    // The check covers a failed commit that has already ended the transaction.
    if (connection.in_transaction()) connection.rollback();
    // Rolling back restores the database but not the dataset, whose pending delete has to be
    // dropped separately for the row to reappear.
    table.cancel_updates();
    throw;
  }
}
