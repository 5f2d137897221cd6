// The numeric edit: keys while typing, the value it reads and writes, what
// it shows without the focus, and the range check on leaving.
#include "framework/num_edit.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/driver.h"
#include "platform/ui/form.h"
#include "platform/ui/person.h"

namespace {

// The number box is tested alone, by setting a value or text and reading it back, and on this
// small form, where simulated keys reach it through the focus and the second edit gives Tab
// somewhere to go. The stored text is plain with a decimal comma, while DisplayText adds the
// grouping points when the box is not focused. Refused keys show up in the box's own beep count.
// In the form tests the driver is declared before the form and therefore outlives it.
struct NumberForm : ui::Form {
  NumberForm() : ui::Form(nullptr, "NumberForm") {}
  TNumEdit* number = new TNumEdit(this, "NumEdit1", this);
  ui::Edit* next = new ui::Edit(this, "edProximo", this);
};

// The placeholder name avoids a null access when no control has the focus and keeps a failed
// comparison readable.
std::string focused_name(ui::Form& f) {
  return f.focused_control() ? f.focused_control()->name() : "(none)";
}

TEST(NumEditKeys, KeepTheNumberShape) {
  struct Case {
    const char* what;
    int decimals;
    const char* text;  // the text while focused
    int caret, selected;
    const char* keys;
    const char* result;
    // The number of beeps for the whole key sequence, where a refused key gives one.
    int beeps;
    int caret_after = -1;  // -1: not checked
  };
  // With the decimals full, a digit typed among them goes in at the caret and the last one drops
  // off: "12,34" with 9 at caret 3 passes through "12,934" to "12,93". A second separator only
  // moves the caret behind the first, so ",9" typed at caret 1 of "12,3" gives "12,93". The minus
  // is a toggle that shifts the caret with the text, from 2 to 3 and back, but not below 0. It
  // leaves "0" alone, and with the whole text selected it replaces the selection instead.
  const Case cases[] = {
      {"decimals complete, caret at the end", 2, "12,34", 5, 0, "5", "12,34", 1},
      {"decimals complete, caret inside: overtype", 2, "12,34", 4, 0, "5", "12,35", 0, 5},
      {"overtype the first decimal", 2, "12,34", 3, 0, "9", "12,93", 0, 4},
      {"backspace at the end", 2, "12,34", 5, 0, "\b", "12,3", 0},
      {"backspace inside complete decimals", 2, "12,34", 4, 0, "\b", "12,4", 0},
      {"separator cuts what follows to the decimals", 1, "1234", 2, 0, ",", "12,3", 0, 3},
      {"separator with few characters after", 2, "1234", 2, 0, ",", "12,34", 0},
      {"point types the separator", 2, "12", 2, 0, ".5", "12,5", 0},
      {"second separator moves behind the first", 2, "12,3", 1, 0, ",9", "12,93", 0},
      {"separator without decimals", 0, "12", 2, 0, ",", "12", 1},
      {"a letter", 2, "12", 2, 0, "a", "12", 1},
      {"a blank", 2, "12", 2, 0, " ", "12", 1},
      {"minus toggles to negative", 2, "15", 2, 0, "-", "-15", 0, 3},
      {"minus toggles back", 2, "-15", 3, 0, "-", "15", 0, 2},
      {"minus twice", 2, "15", 1, 0, "--", "15", 0, 1},
      {"minus on zero", 2, "0", 1, 0, "-", "0", 0},
      {"minus on the whole text types it", 2, "15", 0, 2, "-", "-", 0},
      {"nothing before the sign", 2, "-15", 0, 0, "7", "-15", 1},
      {"the sign itself at the start", 2, "-15", 0, 0, "-", "15", 0, 0},
      {"digits before the separator are free", 2, "12,34", 1, 0, "99", "1992,34", 0},
      {"typing over the whole text", 2, "12,34", 0, 5, "7", "7", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::ScriptedDriver driver;
    NumberForm f;
    // The decimals go first because setting them rewrites the text from the value, which would
    // replace the case's own text.
    f.number->SetDecimals(static_cast<std::uint8_t>(c.decimals));
    f.show();
    ASSERT_EQ(focused_name(f), "NumEdit1");
    // Text and caret are set after show() because taking the focus selects the whole text.
    f.number->set_text(c.text);
    f.number->select(c.caret, c.selected);
    // True means that the keys were delivered, not that they were accepted; the cases ending in a
    // beep pass here too.
    ASSERT_TRUE(ui::type(f, c.keys));
    EXPECT_EQ(f.number->text(), c.result);
    EXPECT_EQ(f.number->Beeps(), c.beeps);
    if (c.caret_after >= 0) {
      EXPECT_EQ(f.number->sel_start(), c.caret_after);
    }
  }
}

TEST(NumEditValue, ReadsTheDigitsAndTheFirstSeparator) {
  struct Case {
    const char* text;
    long double value;
  };
  // Characters that are not part of a number are skipped, so the grouping point and the blank do
  // no harm. Only the first comma separates: "1,2,3" reads as 1,23. A minus counts only at the
  // start, so "x-5" is 5. The text "NumEdit1" reads 0 despite its digit because it equals the name
  // the box is given below.
  const Case cases[] = {
      {"-1.234,50", -1234.5L}, {"-", 0},        {"", 0},      {"abc", 0},
      {"1,2,3", 1.23L},        {"12,", 12},     {",5", 0.5L}, {"-0", 0},
      {"1 234", 1234},         {"NumEdit1", 0}, {"x-5", 5},
  };
  for (const Case& c : cases) {
    TNumEdit edit(nullptr, "NumEdit1");
    edit.set_text(c.text);
    // The cast is needed because EXPECT_DOUBLE_EQ compares doubles; it also treats -0 and 0 as
    // equal.
    EXPECT_DOUBLE_EQ(static_cast<double>(edit.Value()), static_cast<double>(c.value)) << c.text;
  }
}

TEST(NumEditValue, WritesFixedWithTheDecimalsAndShowsGroupedWithoutTheFocus) {
  struct Case {
    long double value;
    int decimals;
    bool separators;
    const char* text;
    const char* shown;
  };
  // The value is rounded to the decimals before the sign is decided, so -0.001 with two decimals
  // is "0,00" without a minus. Grouping starts at four digits, as 999 and 1000 show, and stays out
  // of text().
  const Case cases[] = {
      {1234.5L, 2, true, "1234,50", "1.234,50"},
      {1234.5L, 2, false, "1234,50", "1234,50"},
      {-1234567.891L, 2, true, "-1234567,89", "-1.234.567,89"},
      {999, 0, true, "999", "999"},
      {1000, 0, true, "1000", "1.000"},
      {0, 2, true, "0,00", "0,00"},
      {-0.001L, 2, true, "0,00", "0,00"},
      {12.5L, 3, true, "12,500", "12,500"},
  };
  for (const Case& c : cases) {
    TNumEdit edit;
    edit.SetDecimals(static_cast<std::uint8_t>(c.decimals));
    edit.SetShowSeparator(c.separators);
    edit.SetValue(c.value);
    EXPECT_EQ(edit.text(), c.text);
    EXPECT_EQ(edit.DisplayText(), c.shown);
  }
}

TEST(NumEditFocus, EditsPlainAndShowsFormatted) {
  ui::ScriptedDriver driver;
  NumberForm f;
  // No decimals or separator setting is made here, so the expected texts also fix the defaults:
  // two decimals and grouping switched on.
  f.number->SetValue(1234.5L);
  f.show();
  EXPECT_EQ(f.number->DisplayText(), "1234,50");
  EXPECT_EQ(f.number->selected_text(), "1234,50");  // focus selects everything
  ASSERT_TRUE(ui::press(f, "Tab"));
  EXPECT_EQ(f.number->DisplayText(), "1.234,50");
  EXPECT_EQ(f.number->Alignment(), TNumEdit::TAlignment::Right);
  f.number->set_enabled(false);
  EXPECT_TRUE(f.number->DisplayGrey());
}

TEST(NumEditFocus, DecimalsRewriteTheText) {
  TNumEdit edit;
  edit.SetValue(1.5L);
  edit.SetDecimals(3);
  EXPECT_EQ(edit.text(), "1,500");
  // Going down to no decimals rounds instead of cutting: 1,5 becomes 2.
  edit.SetDecimals(0);
  EXPECT_EQ(edit.text(), "2");
}

TEST(NumEditRange, LeavingOutsideTheRangeKeepsTheFocus) {
  struct Case {
    long double min, max;
    const char* typed;
    bool handler;
    bool leaves;
  };
  // The limits themselves are allowed, as 1 and 10 show. With both limits at 0 there is no check,
  // so 99999 may leave. A handler takes the place of the beep but does not let the focus go.
  const Case cases[] = {
      {1, 10, "11", false, false}, {1, 10, "11", true, false}, {1, 10, "0", false, false},
      {1, 10, "10", false, true},  {1, 10, "1", false, true},  {0, 0, "99999", false, true},
      {-5, 0, "-", false, true},  // a lone minus reads 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ui::ScriptedDriver driver;
    NumberForm f;
    f.number->MinValue = c.min;
    f.number->MaxValue = c.max;
    int out_of_range = 0, exits = 0;
    if (c.handler) f.number->OnOutOfRange = [&](TNumEdit&) { ++out_of_range; };
    f.number->on_exit = [&](ui::Control&) { ++exits; };  // the form's handler
    f.show();
    f.number->set_text(c.typed);
    ASSERT_TRUE(ui::press(f, "Tab"));
    EXPECT_EQ(focused_name(f), c.leaves ? "edProximo" : "NumEdit1");
    // The form's exit handler runs only when the focus really leaves.
    EXPECT_EQ(exits, c.leaves ? 1 : 0);
    if (!c.leaves) {
      // A refused value is left selected, so the next key replaces it.
      EXPECT_EQ(f.number->selected_text(), c.typed);
      EXPECT_EQ(out_of_range, c.handler ? 1 : 0);
      EXPECT_EQ(f.number->Beeps(), c.handler ? 0 : 1);
    }
  }
}

// The form's handlers run after the box's own steps and never replace them.
TEST(NumEditRange, TheFormsHandlersComeAfterTheBoxsOwnSteps) {
  ui::ScriptedDriver driver;
  NumberForm f;
  f.number->SetValue(1234.5L);
  f.number->MinValue = 1;
  f.number->MaxValue = 10;
  // Each entry holds the text at the moment the handler ran, which shows both the order and what
  // the handler could see.
  std::vector<std::string> seen;
  f.number->on_enter = [&](ui::Control& c) { seen.push_back("enter " + c.text()); };
  f.number->on_exit = [&](ui::Control& c) { seen.push_back("exit " + c.text()); };
  f.show();                          // the box takes the focus: its text is plain first
  ASSERT_TRUE(ui::press(f, "Tab"));  // out of range: the focus stays, no exit handler
  EXPECT_EQ(focused_name(f), "NumEdit1");
  EXPECT_EQ(f.number->Beeps(), 1);
  // The refused Tab left "1234,50" selected, so this single key replaces it and 7 lies within 1 to
  // 10.
  ASSERT_TRUE(ui::type(f, "7"));
  ASSERT_TRUE(ui::press(f, "Tab"));
  EXPECT_EQ(focused_name(f), "edProximo");
  // There is one "enter" entry, since the refused Tab never left the box and so did not enter it
  // again.
  EXPECT_EQ(seen, (std::vector<std::string>{"enter 1234,50", "exit 7"}));
}

// Copy, cut and paste go through the driver's clipboard.
TEST(NumEditKeys, ClipboardKeysGoThroughTheDriver) {
  ui::ScriptedDriver driver;
  NumberForm f;
  f.number->SetValue(12.5L);
  f.show();  // focused: the whole text selected
  ASSERT_TRUE(ui::press(f, "Ctrl+C"));
  EXPECT_EQ(driver.clipboard_text(), "12,50");
  EXPECT_EQ(f.number->text(), "12,50");
  f.number->select(0, 2);
  ASSERT_TRUE(ui::press(f, "Ctrl+X"));
  EXPECT_EQ(driver.clipboard_text(), "12");
  // The cut leaves the caret at the front, which is why the pasted 34 lands before the separator.
  EXPECT_EQ(f.number->text(), ",50");
  driver.set_clipboard_text("34");
  ASSERT_TRUE(ui::press(f, "Ctrl+V"));
  EXPECT_EQ(f.number->text(), "34,50");
  // An exact comparison works here because 34.5 has an exact binary form.
  EXPECT_EQ(f.number->Value(), 34.5L);
  EXPECT_EQ(f.number->Beeps(), 0);

  // Read-only: only the copy works; neither keys nor paste change the text.
  f.number->SetReadOnly(true);
  f.number->select_all();
  // The clipboard gets a value that differs from the text, so a paste that went through would be
  // noticed.
  driver.set_clipboard_text("9");
  for (const char* stroke : {"Ctrl+V", "Ctrl+X", "Backspace"})
    ASSERT_TRUE(ui::press(f, stroke)) << stroke;
  // Sign, digit and separator are all typed because the box treats each of them differently.
  ASSERT_TRUE(ui::type(f, "-7,"));
  EXPECT_EQ(f.number->text(), "34,50");
  ASSERT_TRUE(ui::press(f, "Ctrl+C"));
  EXPECT_EQ(driver.clipboard_text(), "34,50");
}

TEST(NumEditProperties, TheEditsOwnPropertiesTakeEffect) {
  ui::ScriptedDriver driver;
  NumberForm f;
  f.number->SetMaxLength(4);
  f.show();
  ASSERT_TRUE(ui::type(f, "123456"));
  // The fifth and sixth digits are dropped once the text has four characters.
  EXPECT_EQ(f.number->text(), "1234");
  EXPECT_EQ(f.number->MaxLength(), 4);

  // The selection shows without the focus only when HideSelection is off.
  f.number->select(0, 2);
  ASSERT_TRUE(ui::focus(*f.next));
  // The selection is set again after the focus has moved, so the check does not depend on what
  // leaving the box did to it.
  f.number->select(0, 2);
  EXPECT_EQ(f.number->VisibleSelection(), "");
  f.number->HideSelection = false;
  EXPECT_EQ(f.number->VisibleSelection(), "12");

  // The box draws its own frame only for a single border with Ctl3D off; either of the other
  // settings suppresses it.
  struct Case {
    TNumEdit::TBorderStyle border;
    bool ctl3d, frame;
  } cases[] = {
      {TNumEdit::TBorderStyle::Single, false, true},
      {TNumEdit::TBorderStyle::Single, true, false},
      {TNumEdit::TBorderStyle::None, false, false},
  };
  for (const Case& c : cases) {
    f.number->BorderStyle = c.border;
    f.number->Ctl3D = c.ctl3d;
    EXPECT_EQ(f.number->DisplayFrame(), c.frame);
  }
}

}  // namespace
