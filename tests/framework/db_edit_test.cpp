// The data-aware edit with CPF and CNPJ checks, played by a person.
#include "framework/db_edit.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/db/client_dataset.h"
#include "platform/ui/driver.h"
#include "platform/ui/form.h"
#include "platform/ui/person.h"

namespace {

using kvDBEdit::Tcorvelle;
using kvDBEdit::TTipo;

// Tests the CPF and CNPJ checks and the edit box that applies them, from the static functions up
// to a whole form. Tables call ValidaCPF and ValidaCNPJ directly; after them official_digit builds
// random numbers whose verdict does not depend on the code under test. The later tests set
// CorvelleOptions on the box of a PartyForm, type into it and leave it, then compare the focus,
// the bound field and the prompts that a ScriptedDriver recorded. The options have to be set
// before the typing, and each of those tests creates its driver before its form.
struct Case {
  const char* text;
  bool valid;
};

TEST(DbEditCpf, AcceptsAndRefusesByTheCheckDigits) {
  // Eleven ones pass because the sums are 54 and 65, both with remainder 10, so both digits come
  // out as 1. 12345678909 covers the other branch of the rule: its first sum is 210, remainder 1,
  // which gives the digit 0.
  const Case cases[] = {
      {"", true},                 // an empty box is valid
      {" .- ..", true},           // only separators: no digits
      {"52998224725", true},      // check digits 2 and 5
      {"529.982.247-25", true},   // formatted
      {"529 982 247 25", true},   // blanks separate as well
      {"529.982.247-26", false},  // second check digit changed
      {"529.982.247-35", false},  // first check digit changed
      {"529.982.247/25", false},  // "/" is no CPF separator
      {"11111111111", true},      // equal digits: the rule alone decides
      {"5299822472", false},      // ten digits
      {"529982247250", false},    // twelve digits
      {"529.982.247-2a", false},  // a letter
      {"12345678909", true},
      {"12345678900", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Tcorvelle::ValidaCPF(c.text), c.valid) << c.text;
}

TEST(DbEditCnpj, AcceptsAndRefusesByTheCheckDigits) {
  // 11222333000181 gives the sums 102 and 120, remainders 3 and 10, hence the digits 8 and 1. The
  // codes 45 to 57 are "-", ".", "/" and the ten digits; a blank is accepted besides them.
  // Fourteen zeros pass because a remainder of 0 gives the digit 0 twice.
  const Case cases[] = {
      {"", true},
      {"./-", true},
      {"11222333000181", true},
      {"11.222.333/0001-81", true},
      {"11 222 333 0001 81", true},
      {"11.222.333/0001-82", false},  // last digit changed
      {"11.222.333/0001-91", false},  // first check digit changed
      {"1122233300018", false},       // thirteen digits
      {"112223330001811", false},     // fifteen digits
      {"11.222.333/0001-8A", false},  // a letter
      {"A1.222.333/0001-81", false},
      {"11,222,333/0001-81", false},  // "," is code 44, outside 45 to 57
      {"00000000000000", true},
  };
  for (const Case& c : cases) EXPECT_EQ(Tcorvelle::ValidaCNPJ(c.text), c.valid) << c.text;
}

// The official rules: weights from 10 (CPF) or 5-4-3-2-9… (CNPJ) down, and a
// remainder below 2 gives 0, else 11 minus the remainder.
int official_digit(const std::vector<int>& d, const std::vector<int>& weights) {
  int sum = 0;
  // The loop follows the weights, so d needs at least as many digits as there are weights. For
  // 529982247 with weights 10 to 2 the sum is 295, remainder 9, digit 2; with that 2 appended and
  // weights 11 to 2 it is 347, remainder 6, digit 5.
  for (std::size_t i = 0; i < weights.size(); ++i) sum += d[i] * weights[i];
  const int r = sum % 11;
  // For remainders 0 and 1 the subtraction would give 11 and 10, which are no single digits.
  return r < 2 ? 0 : 11 - r;
}

std::string digits_text(const std::vector<int>& d) {
  std::string s;
  for (int x : d) s += static_cast<char>('0' + x);
  return s;
}

TEST(DbEditCpf, AgreesWithTheOfficialRuleOnManyNumbers) {
  // The fixed seed makes a failing number come back on the next run with the same standard
  // library.
  std::mt19937 random(20261217);
  std::uniform_int_distribution<int> digit(0, 9);
  for (int n = 0; n < 2000; ++n) {
    std::vector<int> d(9);
    for (int& x : d) x = digit(random);
    // The order matters: the second check digit also weighs the first, so the first must already
    // be in d.
    d.push_back(official_digit(d, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
    d.push_back(official_digit(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    const std::string good = digits_text(d);
    ASSERT_TRUE(Tcorvelle::ValidaCPF(good)) << good;
    std::string bad = good;
    // The offset 1 + n % 9 runs from 1 to 9 and never reaches 0 or 10, so the new digit always
    // differs from the right one. With d[10] = 5 and n = 8 the sum is 14 and the digit becomes 4.
    bad[10] = static_cast<char>('0' + (d[10] + 1 + n % 9) % 10);
    ASSERT_FALSE(Tcorvelle::ValidaCPF(bad)) << bad;
    bad = good;
    bad[9] = static_cast<char>('0' + (d[9] + 1 + n % 9) % 10);
    ASSERT_FALSE(Tcorvelle::ValidaCPF(bad)) << bad;
  }
}

TEST(DbEditCnpj, AgreesWithTheOfficialRuleOnManyNumbers) {
  std::mt19937 random(1712);
  std::uniform_int_distribution<int> digit(0, 9);
  for (int n = 0; n < 2000; ++n) {
    std::vector<int> d(12);
    for (int& x : d) x = digit(random);
    // The weights end in 2 at the last digit and start again after 9. The second list begins with
    // 6 because it covers one digit more, the check digit just appended.
    d.push_back(official_digit(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    d.push_back(official_digit(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    const std::string good = digits_text(d);
    ASSERT_TRUE(Tcorvelle::ValidaCNPJ(good)) << good;
    std::string bad = good;
    bad[13] = static_cast<char>('0' + (d[13] + 1 + n % 9) % 10);
    ASSERT_FALSE(Tcorvelle::ValidaCNPJ(bad)) << bad;
    bad = good;
    bad[12] = static_cast<char>('0' + (d[12] + 1 + n % 9) % 10);
    ASSERT_FALSE(Tcorvelle::ValidaCNPJ(bad)) << bad;
  }
}

// A form with the checked box bound to a dataset, and a box after it.
struct PartyForm : ui::Form {
  // The row is posted before the box is bound, so a test starts outside edit mode with "inicial"
  // in the box. A later Edit state can then only come from the typing.
  PartyForm() : ui::Form(nullptr, "PartyForm") {
    data.add_field("DOCUMENTO", db::Kind::String, 20);
    data.add_field("VALOR", db::Kind::Float64);
    data.create_dataset();
    data.append();
    data.field("DOCUMENTO") = "inicial";
    data.post();
    document->SetDataBinding(&data, "DOCUMENTO");
  }
  db::ClientDataSet data{"cdsParte"};
  TkvDBEdit* document = new TkvDBEdit(this, "edDocumento", this);
  ui::Edit* next = new ui::Edit(this, "edProximo", this);
};

// Falls back to a text when nothing has the focus, so a failed comparison prints a name and no
// null pointer is followed.
std::string focused_name(ui::Form& f) {
  return f.focused_control() ? f.focused_control()->name() : "(none)";
}

TEST(DbEditLeave, ChecksTheNumberOfItsKindAndAlwaysWritesTheField) {
  struct LeaveCase {
    TTipo kind;
    bool validate;
    const char* typed;
    const char* warning;  // nullptr: none, the focus moves on
  };
  // The kind comes from Types, not from the length of the text: a valid CPF is refused in a CNPJ
  // box and the reverse. Validate = false or the kind Normal lets any text through.
  const LeaveCase cases[] = {
      {TTipo::Cnpj, true, "11.222.333/0001-82", "O CNPJ Informado é Inválido !"},
      {TTipo::Cnpj, true, "11.222.333/0001-81", nullptr},
      {TTipo::Cnpj, true, "529.982.247-25", "O CNPJ Informado é Inválido !"},
      {TTipo::Cpf, true, "529.982.247-26", "O CPF Informado é Inválido !"},
      {TTipo::Cpf, true, "529.982.247-25", nullptr},
      {TTipo::Cpf, true, "11.222.333/0001-81", "O CPF Informado é Inválido !"},
      {TTipo::Cpf, false, "529.982.247-26", nullptr},
      {TTipo::Cnpj, false, "xyz", nullptr},
      {TTipo::Normal, true, "qualquer coisa", nullptr},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.typed);
    // Each case gets its own driver and form, so the prompts are counted from zero and the box
    // starts from "inicial".
    ui::ScriptedDriver driver;
    PartyForm f;
    f.document->CorvelleOptions.Types = c.kind;
    f.document->CorvelleOptions.Validate = c.validate;
    f.show();
    ASSERT_EQ(focused_name(f), "edDocumento");
    EXPECT_EQ(f.document->text(), "inicial");
    ASSERT_TRUE(ui::type_into(*f.document, c.typed));
    EXPECT_EQ(f.data.state(), db::ClientDataSet::State::Edit);  // typing edits the row
    ASSERT_TRUE(ui::press(f, "Tab"));
    if (c.warning) {
      ASSERT_EQ(driver.shown().size(), 1u);
      EXPECT_EQ(driver.shown()[0].text, c.warning);
      EXPECT_EQ(driver.shown()[0].dialog_kind, ui::DialogKind::Warning);
      EXPECT_EQ(driver.shown()[0].buttons, std::vector<ui::Button>{ui::Button::Ok});
      EXPECT_EQ(focused_name(f), "edDocumento");
      EXPECT_EQ(f.document->selected_text(), c.typed);
    } else {
      EXPECT_TRUE(driver.shown().empty());
      EXPECT_EQ(focused_name(f), "edProximo");
    }
    // This stands outside both branches on purpose: a refused number holds the focus but is still
    // written to the field.
    EXPECT_EQ(f.data.field("DOCUMENTO").as_string(), c.typed);
  }
}

TEST(DbEditLeave, AnInvalidNumberCanBeCorrectedInPlace) {
  ui::ScriptedDriver driver;
  PartyForm f;
  f.document->CorvelleOptions.Types = TTipo::Cpf;
  f.document->CorvelleOptions.Validate = true;
  f.show();
  ASSERT_TRUE(ui::type_into(*f.document, "529.982.247-26"));
  ASSERT_TRUE(ui::press(f, "Tab"));
  ASSERT_EQ(focused_name(f), "edDocumento");
  // The whole text is selected: typing replaces it.
  ASSERT_TRUE(ui::type(f, "52998224725"));
  ASSERT_TRUE(ui::press(f, "Tab"));
  EXPECT_EQ(focused_name(f), "edProximo");
  // Still the one warning of the first attempt; the corrected number added none.
  EXPECT_EQ(driver.shown().size(), 1u);
  f.data.post();
  EXPECT_EQ(f.data.field("DOCUMENTO").as_string(), "52998224725");
}

// A form's exit handler runs after the box's own steps and never replaces them.
TEST(DbEditLeave, TheFormsExitHandlerComesAfterTheCheckAndTheWrite) {
  ui::ScriptedDriver driver;
  PartyForm f;
  f.document->CorvelleOptions.Types = TTipo::Cpf;
  f.document->CorvelleOptions.Validate = true;
  std::vector<std::string> seen;
  // The handler notes how many prompts had been shown and what the field held at the moment it
  // ran, which is what reveals the order of the steps.
  f.document->on_exit = [&](ui::Control&) {
    seen.push_back(std::to_string(driver.shown().size()) + " " +
                   f.data.field("DOCUMENTO").as_string());
  };
  f.show();
  ASSERT_TRUE(ui::type_into(*f.document, "529.982.247-26"));
  ASSERT_TRUE(ui::press(f, "Tab"));
  // The warning, then the field written, then the form's handler.
  EXPECT_EQ(seen, std::vector<std::string>{"1 529.982.247-26"});
  EXPECT_EQ(focused_name(f), "edDocumento");
}

TEST(DbEditKeys, NumberLetsOnlyDigitsAndOneSeparatorThrough) {
  struct KeyCase {
    bool number;
    const char* typed;
    const char* result;
  };
  // Characters are dropped one at a time and the rest stays: in "1,5,3" only the second comma
  // goes, leaving "1,53". DOCUMENTO is a string field, so the filtering comes from the option and
  // not from the field's type.
  const KeyCase cases[] = {
      {true, "1,5,3", "1,53"},                           // the second separator is discarded
      {true, "1.5", "1,5"},                              // "." types the decimal separator
      {true, "1.5.", "1,5"},       {true, "-12", "12"},  // no minus sign
      {true, "a1b2 c", "12"},      {true, "12/3", "123"},
      {false, "-1.5,a", "-1.5,a"},  // without Number anything goes
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.typed);
    ui::ScriptedDriver driver;
    PartyForm f;
    f.document->CorvelleOptions.Number = c.number;
    f.show();
    ASSERT_TRUE(ui::type_into(*f.document, c.typed));
    EXPECT_EQ(f.document->text(), c.result);
  }
}

TEST(DbEditKeys, BackspaceAndEscapeStillWork) {
  ui::ScriptedDriver driver;
  PartyForm f;
  f.document->CorvelleOptions.Number = true;
  f.show();
  ASSERT_TRUE(ui::type_into(*f.document, "1,5"));
  // The first Backspace takes the 5 and the second the comma. The one-separator rule looks at the
  // present text, so ".7" may then add a comma again.
  ASSERT_TRUE(ui::press(f, "Backspace"));
  ASSERT_TRUE(ui::press(f, "Backspace"));
  EXPECT_EQ(f.document->text(), "1");
  ASSERT_TRUE(ui::type(f, ".7"));  // the separator is allowed again
  EXPECT_EQ(f.document->text(), "1,7");
  // Typing alone has not written the field, so it still holds "inicial" for Esc to bring back.
  ASSERT_TRUE(ui::press(f, "Esc"));  // the field's text comes back
  EXPECT_EQ(f.document->text(), "inicial");
}

TEST(DbEditField, ATextTheFieldRefusesKeepsTheFocusAndReportsTheError) {
  ui::ScriptedDriver driver;
  PartyForm f;
  // Binds the same box to the Float64 field instead, where "doze" cannot be converted when the box
  // is left.
  f.document->SetDataBinding(&f.data, "VALOR");
  f.show();
  ASSERT_TRUE(ui::type_into(*f.document, "doze"));
  EXPECT_FALSE(ui::press(f, "Tab"));  // the error ends the key's event
  EXPECT_EQ(focused_name(f), "edDocumento");
  EXPECT_EQ(f.document->selected_text(), "doze");
  ASSERT_EQ(driver.shown().size(), 1u);
  EXPECT_EQ(driver.shown()[0].icon, ui::Icon::Error);
  // The refused text is still selected, so this replaces it; the comma is read as the decimal
  // separator, giving 12.5.
  ASSERT_TRUE(ui::type(f, "12,5"));
  ASSERT_TRUE(ui::press(f, "Tab"));
  EXPECT_DOUBLE_EQ(f.data.field("VALOR").as_double(), 12.5);
}

TEST(DbEditOptions, AssignCopiesTheKindAndNumberButNotTheCheck) {
  TkvDBEdit edit;
  Tcorvelle other;
  other.Types = TTipo::Cnpj;
  other.Number = true;
  other.Validate = true;
  edit.CorvelleOptions.Assign(other);
  EXPECT_EQ(edit.CorvelleOptions.Types, TTipo::Cnpj);
  EXPECT_TRUE(edit.CorvelleOptions.Number);
  EXPECT_FALSE(edit.CorvelleOptions.Validate);
  // Nor does a source without the check take it away.
  edit.CorvelleOptions.Validate = true;
  other.Validate = false;
  edit.CorvelleOptions.Assign(other);
  EXPECT_TRUE(edit.CorvelleOptions.Validate);
  // Assign leaves the owner alone as well: the edit's options still belong to the edit, while a
  // free-standing Tcorvelle has none.
  EXPECT_EQ(edit.CorvelleOptions.Owner(), &edit);
  EXPECT_EQ(other.Owner(), nullptr);
}

}  // namespace
