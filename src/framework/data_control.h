// Ties a list's client dataset to a detail form and to the record buttons, so
// that new, edit, delete, save and save-and-new work the same on every
// list/detail pair: the detail form is made once and reused, shown modally,
// the user is asked before a delete and before changes are dropped, changes
// are applied to the database, and a delete runs inside a transaction.
#pragma once

#include <functional>
#include <string>

#include "platform/db/client_dataset.h"
#include "platform/ui/button.h"
#include "platform/ui/component.h"
#include "platform/ui/form.h"

class TkvDataControl : public ui::Component {
 public:
  // Makes a detail form owned by the given component.
  using FormClass = std::function<ui::Form*(ui::Component* owner)>;

  explicit TkvDataControl(ui::Component* owner, std::string name = "kvDataControl");
  ~TkvDataControl() override;

  // The list's data (the list form's Main_CDS); not owned.
  db::ClientDataSet* MainTable = nullptr;

  // The class of the detail form. Setting it while a detail form exists
  // installs the close handling on that form.
  void SetFormDetail(FormClass form_class);
  template <class F>
  void SetFormDetail() {
    SetFormDetail([](ui::Component* owner) -> ui::Form* { return new F(owner); });
  }

  // The controls are named by their component names, the list's and the
  // detail's alike; an empty name lets the control go.
  //
  // Buttons of the list form (the control's owner) whose click actions the
  // control takes over. A name that names no button of the list form fails at
  // once with std::invalid_argument.
  void SetButtonInsert(std::string component_name);
  void SetButtonEdit(std::string component_name);
  void SetButtonDelete(std::string component_name);
  // Controls of the detail form: bound when the detail form comes into
  // existence, at once when it exists already. A name that names no such
  // control of the detail form fails with std::invalid_argument: at once when
  // the form exists, otherwise when it is made, before it shows.
  void SetButtonPost(std::string component_name);
  void SetButtonPostInsert(std::string component_name);
  void SetFirstTabField(std::string component_name);

  ui::ClickButton* ButtonInsert() const { return insert_.button(); }
  ui::ClickButton* ButtonEdit() const { return edit_.button(); }
  ui::ClickButton* ButtonDelete() const { return delete_.button(); }
  ui::ClickButton* ButtonPost() const { return post_.button(); }
  ui::ClickButton* ButtonPostInsert() const { return post_insert_.button(); }
  ui::Control* FirstTabField() const { return first_field_.get(); }
  // The detail form; nullptr until first needed.
  ui::Form* FormDetail() const { return detail_.get(); }

  // Shows the detail form modally, making it on first use.
  void CreateFormDetail();
  void OpenDataSet();
  // Appends a new record; shows the detail form when asked; focuses the first field.
  void Insert(bool show_form_detail);
  // Shows the detail form on the current record; nothing on an empty table.
  void Edit();
  // Asks, then deletes the current record and applies it inside a transaction.
  // Answering No ends the command (silent abort); a failure rolls back, brings
  // the row back and reaches the caller.
  void Delete();
  // Posts a record being edited or inserted and applies every pending change.
  void Post();
  // Gives the first field the focus.
  void FirstFucus();

 private:
  ui::ClickButton* ListButton(const std::string& property, const std::string& name) const;
  template <class T>
  T* DetailControl(const std::string& property, const std::string& name) const;
  void TakeListButton(ui::ActionTakeover& takeover, const std::string& property,
                      const std::string& name,
                      std::function<void(const ui::Action& previous)> action);
  void BindDetailControls();
  void InstallCloseHandler();
  void DetailClose(ui::Form& form, ui::CloseAction& action);
  bool Editing() const;
  bool InsertAllowed() const;
  db::ClientDataSet& Table();

  FormClass form_class_;
  ui::Ref<ui::Form> detail_;
  ui::ActionTakeover insert_, edit_, delete_, post_, post_insert_;
  std::string post_name_, post_insert_name_, first_field_name_;
  ui::Ref<ui::Control> first_field_;
  bool close_installed_ = false;
};
