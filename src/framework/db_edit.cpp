/*
 * Binds a text box to one dataset field, with CPF and CNPJ checks and numeric typing added in
 * TkvDBEdit. A key passes through handle_key, where KeyPress may discard or rewrite it before a
 * browsing dataset goes into edit state and the base box gets the key. Leaving the box runs
 * exit_step, then the virtual DoExit, and ends in UpdateRecord, which stores the text only in edit
 * or insert state. TkvDBEdit overrides KeyPress and DoExit and calls the inherited versions from
 * both.
 */
#include "framework/db_edit.h"

#include <array>
#include <vector>

#include "platform/text/format.h"
#include "platform/ui/driver.h"

// TDBEdit ---------------------------------------------------------------------

TDBEdit::TDBEdit(ui::Component* owner, std::string name, ui::Control* parent)
    : ui::Edit(owner, std::move(name), parent) {}

TDBEdit::~TDBEdit() = default;

void TDBEdit::SetDataBinding(db::ClientDataSet* data_set, std::string field_name) {
  data_set_ = data_set;
  field_name_ = std::move(field_name);
  LoadField();
}

void TDBEdit::LoadField() {
  if (!data_set_ || !data_set_->active() || field_name_.empty()) {
    set_text({});
    return;
  }
  // A row being inserted has fields to show even if the dataset counts as empty, so the emptiness
  // test applies only outside edit and insert.
  const bool editing = data_set_->state() == db::ClientDataSet::State::Edit ||
                       data_set_->state() == db::ClientDataSet::State::Insert;
  if (!editing && data_set_->is_empty()) {
    set_text({});
    return;
  }
  set_text(data_set_->field(field_name_).as_string());
}

void TDBEdit::UpdateRecord() {
  if (!data_set_ || field_name_.empty()) return;
  const auto state = data_set_->state();
  if (state != db::ClientDataSet::State::Edit && state != db::ClientDataSet::State::Insert) return;
  db::DataField field = data_set_->field(field_name_);
  // Text equal to the field's own is not written back, so just passing through the box leaves the
  // field untouched.
  if (field.as_string() == text()) return;
  try {
    field.set(db::Value(text()));
  } catch (...) {
    select_all();
    if (can_focus()) set_focus();  // also ends a focus move under way
    throw;
  }
}

void TDBEdit::DoExit() {
  UpdateRecord();
}

bool TDBEdit::exit_step() {
  DoExit();
  return true;
}

void TDBEdit::KeyPress(ui::KeyEvent& e) {
  if (e.ch == ui::key::Escape) {
    LoadField();
    select_all();  // the key goes on to the form (its cancel button)
  }
}

void TDBEdit::handle_key(ui::KeyEvent& e) {
  if (e.ch == 0 || e.ctrl || e.alt) return;
  KeyPress(e);
  if (e.handled) return;
  const bool types = e.ch == ui::key::Backspace || (e.ch >= 32 && e.ch != 127);
  // Placed after KeyPress so that a discarded key starts no edit, and before the base call so that
  // the typed change meets a state in which UpdateRecord can store it.
  if (types && !read_only && data_set_ && data_set_->active() &&
      data_set_->state() == db::ClientDataSet::State::Browse && !data_set_->is_empty())
    data_set_->edit();
  ui::Edit::handle_key(e);
}

// Tcorvelle -------------------------------------------------------------------

namespace kvDBEdit {
namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// The digits of the text, or false when a character outside `allowed` (and
// the digits) occurs.
bool collect_digits(std::string_view text, std::string_view allowed, std::vector<int>& digits) {
  for (char c : text) {
    if (is_digit(c))
      digits.push_back(c - '0');
    else if (allowed.find(c) == std::string_view::npos)
      return false;
  }
  return true;
}

}  // namespace

Tcorvelle::~Tcorvelle() = default;

void Tcorvelle::Assign(const Tcorvelle& source) {
  if (&source == this) return;
  Types = source.Types;
  Number = source.Number;  // Validate stays the edit's own
}

// Weighs the first nine digits 1 to 9 and takes the sum modulo 11, a remainder of 10 becoming 0.
// The second sum weighs digits two to nine 1 to 8 and the first check digit 9. For 111.444.777-35
// the sums are 234 and 225, the remainders 3 and 5.
bool Tcorvelle::ValidaCPF(std::string_view text) {
  std::vector<int> d;
  if (!collect_digits(text, " -.", d)) return false;
  if (d.empty()) return true;
  if (d.size() != 11) return false;
  int sum = 0;
  for (int i = 0; i < 9; ++i) sum += (i + 1) * d[static_cast<std::size_t>(i)];
  const int dv1 = sum % 11 % 10;
  sum = 0;
  for (int i = 1; i < 9; ++i) sum += i * d[static_cast<std::size_t>(i)];
  sum += 9 * dv1;
  const int dv2 = sum % 11 % 10;
  return d[9] == dv1 && d[10] == dv2;
}

// Both sums share kWeights: the first starts one entry later, so the digit just before the check
// digit weighs 9 each time. For 11.222.333/0001-81 the sums are 96 and 166, the remainders 8 and
// 1.
bool Tcorvelle::ValidaCNPJ(std::string_view text) {
  static constexpr std::array<int, 13> kWeights = {5, 6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
  std::vector<int> d;
  // Codes 45 to 57: "-", ".", "/" and the digits.
  if (!collect_digits(text, " -./", d)) return false;
  if (d.empty()) return true;
  if (d.size() != 14) return false;
  int sum = 0;
  for (std::size_t i = 0; i < 12; ++i) sum += d[i] * kWeights[i + 1];
  const int dv1 = sum % 11 % 10;
  sum = 0;
  for (std::size_t i = 0; i < 13; ++i) sum += d[i] * kWeights[i];
  const int dv2 = sum % 11 % 10;
  return d[12] == dv1 && d[13] == dv2;
}

}  // namespace kvDBEdit

// TkvDBEdit -------------------------------------------------------------------

TkvDBEdit::TkvDBEdit(ui::Component* owner, std::string name, ui::Control* parent)
    : TDBEdit(owner, std::move(name), parent) {}

TkvDBEdit::~TkvDBEdit() = default;

void TkvDBEdit::DoExit() {
  using kvDBEdit::Tcorvelle;
  using kvDBEdit::TTipo;
  const char* refused = nullptr;
  if (CorvelleOptions.Validate) {
    if (CorvelleOptions.Types == TTipo::Cnpj && !Tcorvelle::ValidaCNPJ(text()))
      refused = "O CNPJ Informado é Inválido !";
    else if (CorvelleOptions.Types == TTipo::Cpf && !Tcorvelle::ValidaCPF(text()))
      refused = "O CPF Informado é Inválido !";
  }
  if (refused) {
    ui::message_dialog(refused, ui::DialogKind::Warning, {ui::Button::Ok});
    select_all();
    if (can_focus()) set_focus();  // also ends a focus move under way
  }
  TDBEdit::DoExit();
}

void TkvDBEdit::KeyPress(ui::KeyEvent& e) {
  TDBEdit::KeyPress(e);
  if (e.handled || !CorvelleOptions.Number) return;
  const char32_t separator = static_cast<unsigned char>(text::format_settings().decimal_separator);
  char32_t c = e.ch;
  // Esc and Tab type nothing: they are left to the form.
  if (c < 32 && c != ui::key::Backspace && c != ui::key::Enter) return;
  const bool passes = c == ui::key::Backspace || c == ui::key::Enter || (c >= '0' && c <= '9') ||
                      c == ',' || c == '.';
  if (!passes) {
    e.handled = true;
    return;
  }
  if (c == ',' || c == '.') {
    c = separator;
    // The whole text is searched: with a comma as separator, a dot typed after "12" gives "12,",
    // and a further comma or dot is swallowed.
    if (text().find(static_cast<char>(separator)) != std::string::npos) {
      e.handled = true;
      return;
    }
  }
  e.ch = c;
}
