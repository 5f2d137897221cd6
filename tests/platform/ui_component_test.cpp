// Components and controls: references cleared on destruction, buttons whose
// action is taken over, shortcuts, choice controls.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/text/datetime.h"
#include "platform/ui/button.h"
#include "platform/ui/choice.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/person.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/static_controls.h"

namespace ui {
namespace {

// A component that keeps a reference to a control of its own and clears it.
struct Keeper : Component {
  using Component::Component;
  Edit* target = nullptr;
  // The pointer and the registration go together: watch() is what makes the edit's destruction
  // call freed() here, and without it target would be left pointing at a deleted control.
  void keep(Edit* e) {
    target = e;
    watch(*e);
  }

 protected:
  // Compares addresses and reads nothing from c, so a call about some other component leaves
  // target as it is.
  void freed(Component& c) override {
    if (&c == target) target = nullptr;
  }
};

TEST(UiComponent, ReferencesAreClearedWhenTheirTargetIsDestroyed) {
  Form form(nullptr, "form");
  // The form is both owner (first argument) and parent (last), so deleting the edit has to remove
  // it from two places: the names that find() searches and children().
  auto* edit = new Edit(&form, "edit", &form);
  Keeper keeper(nullptr, "keeper");
  keeper.keep(edit);
  Ref<Edit> ref = edit;
  Ref<Edit> copy = ref;
  // Gives the form a focused control, so that the null check after the delete proves something.
  edit->set_focus();
  // Names are found without regard to case; this also shows that the later null from find() comes
  // from the delete.
  EXPECT_EQ(form.find("EDIT"), edit);
  delete edit;
  EXPECT_EQ(keeper.target, nullptr);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(copy);
  EXPECT_EQ(form.focused_control(), nullptr);
  EXPECT_TRUE(form.children().empty());
  EXPECT_EQ(form.find("edit"), nullptr);
}

TEST(UiComponent, AWatcherDestroyedFirstIsNotToldLater) {
  auto* edit = new Edit(nullptr, "edit");
  {
    // The inner block destroys the keeper and the reference while the edit lives on, the reverse
    // of the order in the test above.
    Keeper keeper;
    keeper.keep(edit);
    Ref<Edit> ref = edit;
  }
  delete edit;  // would touch the keeper and the reference if they were still registered
  SUCCEED();
}

TEST(UiComponent, ChildControlsWithoutOwnerGoWithTheirParent) {
  Form form;
  auto* panel = new Panel(&form, "panel", &form);
  // With a null owner, only the parent is left to destroy this edit. The next one is owned by the
  // form, so deleting the panel merely detaches it and its parent becomes null.
  Ref<Edit> loose = new Edit(nullptr, "loose", panel);
  Ref<Edit> owned = new Edit(&form, "owned", panel);
  delete panel;
  EXPECT_FALSE(loose);
  // An assertion that stops the test, because the next line dereferences the reference.
  ASSERT_TRUE(owned);
  EXPECT_EQ(owned->parent(), nullptr);
}

TEST(UiButton, AnActionTakenOverRunsTheOldOneAndIsRestored) {
  ScriptedDriver driver;
  Form form(nullptr, "form");
  auto* button = new ToolButton(&form, "insert", &form);
  std::vector<std::string> log;
  button->on_click = [&] { log.push_back("form's own"); };
  {
    ActionTakeover takeover;
    // The replacement receives the button's earlier action and decides whether to run it. That
    // action may be empty, as a button need not have on_click set, hence the test before the call.
    takeover.take(*button, [&](const Action& previous) {
      if (previous) previous();
      log.push_back("taken");
    });
    // A second take while the first is in force is ignored. Were it installed, the click below
    // would log "not installed" and the first replacement would be lost.
    takeover.take(*button, [&](const Action&) { log.push_back("not installed"); });
    form.show();
    EXPECT_TRUE(click(*button));
    EXPECT_EQ(form.focused_control(), nullptr);  // a tool bar button takes no focus
    // Puts the form's own action back, so the second click adds one entry where the first added
    // two: "form's own", "taken", then "form's own".
    takeover.restore();
    EXPECT_TRUE(click(*button));
  }
  EXPECT_EQ(log, (std::vector<std::string>{"form's own", "taken", "form's own"}));
}

TEST(UiButton, ATakeoverOutlivingItsButtonDoesNothing) {
  auto* button = new PushButton(nullptr, "b");
  ActionTakeover takeover;
  takeover.take(*button, [](const Action&) {});
  delete button;
  EXPECT_EQ(takeover.button(), nullptr);
  // The button is already gone, so restore() must find nothing to write to instead of using the
  // old address.
  takeover.restore();
}

TEST(UiKeys, ShortcutTexts) {
  struct Case {
    const char* text;
    // Empty when the text is not a valid shortcut; the written form is then not looked at.
    std::optional<KeyStroke> stroke;
    const char* written;
  };
  // The flags after the key are shift, ctrl and alt, in that order. Reading accepts either case,
  // long key names and modifiers in another order, while writing gives one form: "Shift+Ctrl+F4"
  // comes back as "Ctrl+Shift+F4".
  const Case cases[] = {
      {"Ctrl+N", KeyStroke{'N', false, true, false}, "Ctrl+N"},
      {"F5", KeyStroke{key::f(5)}, "F5"},
      {"Del", KeyStroke{key::Delete}, "Del"},
      {"ctrl+delete", KeyStroke{key::Delete, false, true, false}, "Ctrl+Del"},
      {"Alt+Enter", KeyStroke{key::Enter, false, false, true}, "Alt+Enter"},
      {"Shift+Ctrl+F4", KeyStroke{key::f(4), true, true, false}, "Ctrl+Shift+F4"},
      {"Insert", KeyStroke{key::Insert}, "Ins"},
      {"Esc", KeyStroke{key::Escape}, "Esc"},
      {"F13", std::nullopt, ""},
      {"Ctrl+", std::nullopt, ""},
      {"Hyper+A", std::nullopt, ""},
      {"Ctrl+Nope", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto s = parse_key_stroke(c.text);
    EXPECT_EQ(s, c.stroke);
    if (s) {
      EXPECT_EQ(key_stroke_text(*s), c.written);
    }
  }
}

TEST(UiChoice, CombosRadioButtonsAndGroups) {
  ScriptedDriver driver;
  Form form;
  auto* combo = new ComboBox(&form, "combo", &form);
  auto* a = new RadioButton(&form, "a", &form);
  auto* b = new RadioButton(&form, "b", &form);
  auto* group = new RadioGroup(&form, "group", "Size", {"Small", "Large"});
  group->set_parent(&form);
  combo->items = {"Starts", "Contains", "="};
  std::vector<std::string> log;
  combo->on_change = [&](ComboBox& c) { log.push_back("change " + c.text()); };
  combo->on_select = [&](ComboBox& c) { log.push_back("select " + c.text()); };
  form.show();
  // A person's choice fires on_change and then on_select, whereas set_text from code fires
  // on_change alone. That is why the log holds two entries for "Contains" but one for "=".
  EXPECT_TRUE(choose(*combo, 1));
  combo->set_text("=");
  EXPECT_EQ(combo->item_index(), 2);
  // Text outside the items clears the choice: the index becomes -1 and the text empty, and
  // on_change still runs, logging "change " with nothing after it.
  combo->set_text("nothing");  // a list offers only its items
  EXPECT_EQ(combo->item_index(), -1);
  EXPECT_EQ(combo->text(), "");
  EXPECT_EQ(
      log, (std::vector<std::string>{"change Contains", "select Contains", "change =", "change "}));
  EXPECT_TRUE(click(*a));
  // Both buttons sit on the same form, so checking b unchecks a.
  EXPECT_TRUE(click(*b));
  EXPECT_FALSE(a->checked());
  EXPECT_TRUE(b->checked());
  group->set_enabled(false);
  EXPECT_FALSE(group->can_focus());
  group->set_enabled(true);
  EXPECT_TRUE(group->enabled());
  group->set_focus();
  // No item was picked before this, and Down lands on the first one, index 0.
  EXPECT_TRUE(press(form, "Down"));
  EXPECT_EQ(group->item_index(), 0);
  EXPECT_EQ(group->caption(), "Size");
}

TEST(UiChoice, DateEditReadsTheShortDateFormat) {
  DateEdit edit;
  edit.set_text("17/12/2026");
  ASSERT_TRUE(edit.date());
  EXPECT_EQ(*edit.date(), text::DateTime::from(2026, 12, 17));
  EXPECT_EQ(edit.text(), "17/12/2026");
  // In turn: a day April does not have, a missing part, one part too many, and no numbers at all.
  // Each must throw and leave the earlier date in place.
  for (const char* bad : {"31/04/2026", "12/2026", "1/2/3/4", "abc"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(edit.set_text(bad), std::invalid_argument);
    EXPECT_EQ(edit.text(), "17/12/2026");
  }
  // Separators with only blanks between them count as an empty date, not as a malformed one, so
  // this does not throw.
  edit.set_text("  /  /    ");
  EXPECT_TRUE(edit.empty());
  EXPECT_EQ(edit.text(), "");
}

TEST(UiEdit, MemoLines) {
  ScriptedDriver driver;
  Form form;
  auto* memo = new Memo(&form, "memo", &form);
  form.show();
  // A typed "\r" breaks the line, and text() gives the break as "\r\n", while lines() returns the
  // pieces without it.
  EXPECT_TRUE(type(form, "one\rtwo"));
  EXPECT_EQ(memo->lines(), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(memo->text(), "one\r\ntwo");
  // The empty middle line must survive the way through the text and back.
  memo->set_lines({"a", "", "b"});
  EXPECT_EQ(memo->lines(), (std::vector<std::string>{"a", "", "b"}));
}

}  // namespace
}  // namespace ui
