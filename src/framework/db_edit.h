// Data-aware edits: TDBEdit shows one field of a client dataset's current row
// and writes what was typed back into it when the focus leaves; TkvDBEdit adds
// a numeric key filter and the check of a CPF or CNPJ on leaving.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/db/client_dataset.h"
#include "platform/ui/edit.h"

// An edit bound to a field (by name) of a dataset. Typing into the box puts a
// browsing dataset into edit state; leaving the box writes the text into the
// field; the text follows the field when LoadField is called (after a move,
// an open, a cancel).
class TDBEdit : public ui::Edit {
 public:
  explicit TDBEdit(ui::Component* owner = nullptr, std::string name = {},
                   ui::Control* parent = nullptr);
  ~TDBEdit() override;

  // The dataset and field shown; the dataset is not owned.
  void SetDataBinding(db::ClientDataSet* data_set, std::string field_name);
  db::ClientDataSet* DataSet() const { return data_set_; }
  const std::string& DataField() const { return field_name_; }

  // The field's text into the box (empty without an active dataset or row).
  void LoadField();
  // The box's text into the field when the dataset is in edit or insert state
  // and the text differs. A text that the field does not take selects the
  // whole text, keeps the focus in the box and raises the field's error.
  void UpdateRecord();

 protected:
  // The box's own step on leaving: UpdateRecord. The form's on_exit runs
  // after it.
  virtual void DoExit();
  bool exit_step() override;
  // A typed character before the box types it; setting e.handled discards it.
  // Esc puts the field's text back.
  virtual void KeyPress(ui::KeyEvent& e);
  void handle_key(ui::KeyEvent& e) override;

 private:
  db::ClientDataSet* data_set_ = nullptr;
  std::string field_name_;
};

class TkvDBEdit;

// The options class of the data-aware edit; other components keep options
// classes of the same name in namespaces of their own.
namespace kvDBEdit {

// What the box holds.
enum class TTipo { Normal, Cpf, Cnpj };

// The options of a TkvDBEdit; the check-digit routines are open to any caller.
class Tcorvelle {
 public:
  explicit Tcorvelle(TkvDBEdit* owner = nullptr) : owner_(owner) {}
  Tcorvelle(const Tcorvelle&) = delete;
  Tcorvelle& operator=(const Tcorvelle&) = delete;
  ~Tcorvelle();

  // Copies the kind of number and the numeric-input option of another options
  // object; whether the number is checked stays this object's own.
  void Assign(const Tcorvelle& source);
  // The edit the options belong to; nullptr for options of their own.
  TkvDBEdit* Owner() const { return owner_; }

  TTipo Types = TTipo::Normal;
  bool Number = false;    // accept only numeric input
  bool Validate = false;  // check the number on leaving

  // Blanks, "-" and "." may separate the digits; no digits at all is valid;
  // otherwise exactly 11 digits whose last two are the check digits.
  static bool ValidaCPF(std::string_view text);
  // Blanks and the characters "-", ".", "/" may separate the digits; no digits
  // at all is valid; otherwise exactly 14 digits whose last two are the check digits.
  static bool ValidaCNPJ(std::string_view text);

 private:
  TkvDBEdit* owner_;
};

}  // namespace kvDBEdit

class TkvDBEdit : public TDBEdit {
 public:
  explicit TkvDBEdit(ui::Component* owner = nullptr, std::string name = {},
                     ui::Control* parent = nullptr);
  ~TkvDBEdit() override;

  // The options, reached as on the filter panel and the lookup button;
  // CorvelleOptions.Assign copies other options into them.
  kvDBEdit::Tcorvelle CorvelleOptions{this};

 protected:
  // With Validate on, a CPF or CNPJ that does not check shows a warning,
  // selects the whole text and keeps the focus in the box; the text reaches
  // the field in every case.
  void DoExit() override;
  // With Number on, only Backspace, Enter, digits and one decimal separator
  // ("," and "." both type it) get through.
  void KeyPress(ui::KeyEvent& e) override;
};
