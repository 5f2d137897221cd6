// Forms played by a person through the scripted driver: focus, keys, modal
// forms, close actions, handler failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/abort.h"
#include "platform/ui/application.h"
#include "platform/ui/button.h"
#include "platform/ui/choice.h"
#include "platform/ui/driver.h"
#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/person.h"
#include "platform/ui/static_controls.h"

namespace ui {
namespace {

// A form with three edits and a button on a panel; Enter moves the focus.
struct EntryForm : Form {
  // The member initializers below run before this body and after the Form base is built, so the
  // controls already exist here. Turning key_preview on lets the handler see a key before the
  // focused control does.
  explicit EntryForm(Component* owner = nullptr) : Form(owner, "EntryForm") {
    set_caption("Entry");
    key_preview = true;
    on_key_preview = [](Form& f, KeyEvent& e) {
      // Other keys pass through unhandled, so Tab and typed characters keep their usual effect.
      if (e.key != key::Enter) return;
      e.handled = true;
      f.focus_next();
    };
  }
  // Declaration order matters: panel must come before the edits that take it as parent, and the
  // order of creation gives the tab order first, second, third, ok. The label takes no focus and
  // is passed over.
  Panel* panel = new Panel(this, "panel", this);
  Edit* first = new Edit(this, "first", panel);
  Edit* second = new Edit(this, "second", panel);
  Label* label = new Label(this, "label", this);
  Edit* third = new Edit(this, "third", this);
  PushButton* ok = new PushButton(this, "ok", this);
};

std::string focused_name(Form& f) {
  return f.focused_control() ? f.focused_control()->name() : "(none)";
}

TEST(UiFocus, EnterMovesThroughTheTabOrderAndWraps) {
  ScriptedDriver driver;
  EntryForm f;
  f.show();
  EXPECT_EQ(focused_name(f), "first");  // the first control in tab order
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(press(f, "Enter"));
    seen.push_back(focused_name(f));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"second", "third", "ok", "first"}));
  EXPECT_EQ(f.first->text(), "");  // the key did not reach the box
}

TEST(UiFocus, SkipsWhatCannotTakeTheFocus) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table capture nothing and work only on the
    // form passed to them.
    void (*change)(EntryForm&);
    std::vector<std::string> order;  // focused when shown, then Tab by Tab
  };
  // Disabling the panel takes both of its edits out of the round, so the focus starts at third.
  // Tab order 0 puts ok ahead of the panel and therefore ahead of the edits on it.
  const Case cases[] = {
      {"disabled",
       [](EntryForm& f) { f.second->set_enabled(false); },
       {"first", "third", "ok", "first"}},
      {"invisible",
       [](EntryForm& f) { f.third->set_visible(false); },
       {"first", "second", "ok", "first"}},
      {"parent disabled",
       [](EntryForm& f) { f.panel->set_enabled(false); },
       {"third", "ok", "third"}},
      {"no tab stop",
       [](EntryForm& f) { f.ok->tab_stop = false; },
       {"first", "second", "third", "first"}},
      {"tab order moved",
       [](EntryForm& f) { f.ok->set_tab_order(0); },
       {"ok", "first", "second", "third", "ok"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedDriver driver;
    EntryForm f;
    // Done before show(), because showing the form picks the first focused control and the change
    // must already count then.
    c.change(f);
    f.show();
    std::vector<std::string> seen{focused_name(f)};
    // Starts at 1 because order[0] is the focus right after show(); a list of four names therefore
    // means three Tabs.
    for (std::size_t i = 1; i < c.order.size(); ++i) {
      ASSERT_TRUE(press(f, "Tab"));
      seen.push_back(focused_name(f));
    }
    EXPECT_EQ(seen, c.order);
  }
}

TEST(UiFocus, ExitAndEnterHandlersAndAFocusHeldBack) {
  ScriptedDriver driver;
  EntryForm f;
  std::vector<std::string> log;
  // Runs while the focus is leaving. Calling set_focus() on the same control here cancels the
  // move, so second never gets its on_enter for that Tab.
  f.first->on_exit = [&](Control& c) {
    log.push_back("exit " + c.name());
    if (c.text() == "bad") c.set_focus();  // refuse to let go
  };
  f.second->on_enter = [&](Control& c) { log.push_back("enter " + c.name()); };
  f.show();
  ASSERT_TRUE(type_into(*f.first, "bad"));
  ASSERT_TRUE(press(f, "Tab"));
  EXPECT_EQ(focused_name(f), "first");
  ASSERT_TRUE(type_into(*f.first, "good"));
  ASSERT_TRUE(press(f, "Tab"));
  EXPECT_EQ(focused_name(f), "second");
  // The first Tab logs only "exit first", since the focus was held back; the second logs "exit
  // first" and "enter second".
  EXPECT_EQ(log, (std::vector<std::string>{"exit first", "exit first", "enter second"}));
  // Asking for the focus on a control that cannot take it is an error, not a request quietly
  // ignored.
  EXPECT_THROW(f.label->set_focus(), std::logic_error);
}

TEST(UiKeys, PreviewThenFocusedControlThenMenuShortcut) {
  // Each row: which steps mark the key handled; the steps that see it.
  struct Case {
    bool preview_on, preview_handles, control_handles;
    std::vector<std::string> seen;
  };
  // A step that marks the key handled ends the chain. In the last row the preview would handle the
  // key, but key_preview is off, so it is not asked and both later steps see it.
  const Case cases[] = {
      {true, false, false, {"preview", "control", "menu"}},
      {true, true, false, {"preview"}},
      {true, false, true, {"preview", "control"}},
      {false, true, false, {"control", "menu"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.preview_on << c.preview_handles << c.control_handles);
    ScriptedDriver driver;
    EntryForm f;
    std::vector<std::string> seen;
    f.key_preview = c.preview_on;
    // Replaces the Enter handler set by the EntryForm constructor, so only the row decides what is
    // handled.
    f.on_key_preview = [&](Form&, KeyEvent& e) {
      seen.push_back("preview");
      e.handled = c.preview_handles;
    };
    f.first->on_key = [&](Control&, KeyEvent& e) {
      seen.push_back("control");
      e.handled = c.control_handles;
    };
    auto* menu = new PopupMenu(&f, "menu");
    f.popup_menu = menu;
    menu->add("refresh", "Refresh", "F5", [&] { seen.push_back("menu"); });
    f.show();
    ASSERT_TRUE(press(f, "F5"));
    EXPECT_EQ(seen, c.seen);
  }
}

TEST(UiKeys, ShortcutsOfTheFocusedControlsMenuComeBeforeTheFormsAndFollowTheItemState) {
  ScriptedDriver driver;
  EntryForm f;
  std::vector<std::string> clicked;
  auto* form_menu = new PopupMenu(&f, "form_menu");
  auto* edit_menu = new PopupMenu(&f, "edit_menu");
  f.popup_menu = form_menu;
  f.first->popup_menu = edit_menu;
  // Keeps the reference that add() returns, to switch the item's state between key presses below.
  MenuItem& del = form_menu->add("del", "&Exclui", "Ctrl+Del", [&] { clicked.push_back("del"); });
  form_menu->add("find", "Find", "F3", [&] { clicked.push_back("form find"); });
  edit_menu->add("find", "Find", "F3", [&] { clicked.push_back("edit find"); });
  f.show();
  ASSERT_TRUE(press(f, "F3"));  // focus in first: its own menu
  // This edit has no menu of its own, so the same F3 now reaches the form's "find".
  f.second->set_focus();
  ASSERT_TRUE(press(f, "F3"));
  ASSERT_TRUE(press(f, "Ctrl+Delete"));
  del.enabled = false;
  // press() returns true even though the disabled item does not answer. Only the log, with its
  // single "del", shows that the item ran once.
  ASSERT_TRUE(press(f, "Ctrl+Del"));
  del.enabled = true;
  del.visible = false;
  ASSERT_TRUE(press(f, "Ctrl+Del"));
  EXPECT_FALSE(click(del));
  EXPECT_EQ(clicked, (std::vector<std::string>{"edit find", "form find", "del"}));
}

TEST(UiKeys, TypingEditsTheFocusedBox) {
  ScriptedDriver driver;
  EntryForm f;
  f.show();
  // Characters beyond the limit are dropped: of the seven typed, "f" and "g" do not arrive.
  f.first->max_length = 5;
  ASSERT_TRUE(type(f, "abcdefg"));
  EXPECT_EQ(f.first->text(), "abcde");
  // The arguments are a start and a length: from "abcde" this selects "bcd", and typing replaces
  // it, leaving "a", "é", "e".
  f.first->select(1, 3);
  ASSERT_TRUE(type(f, "é"));
  EXPECT_EQ(f.first->text(), "aée");
  // Positions count characters, not bytes: "é" takes two bytes in UTF-8, yet the caret after it is
  // at 2. Backspace likewise removes the whole character.
  EXPECT_EQ(f.first->sel_start(), 2);
  ASSERT_TRUE(press(f, "Backspace"));
  EXPECT_EQ(f.first->text(), "ae");
  f.first->read_only = true;
  ASSERT_TRUE(type(f, "x"));
  EXPECT_EQ(f.first->text(), "ae");
}

// A dialog with OK (modal result OK) and Cancel buttons and a text box.
struct Dialog : Form {
  // A button's modal_result becomes the form's answer when the button is clicked, which also
  // closes the form. is_default ties ok to Enter and is_cancel ties cancel to Esc. The buttons are
  // built by the member initializers, so they can be used in this body.
  explicit Dialog(Component* owner = nullptr) : Form(owner, "Dialog") {
    set_caption("Question");
    ok->modal_result = ModalResult::Ok;
    ok->is_default = true;
    cancel->modal_result = ModalResult::Cancel;
    cancel->is_cancel = true;
  }
  Edit* answer = new Edit(this, "answer", this);
  PushButton* ok = new PushButton(this, "ok", this);
  PushButton* cancel = new PushButton(this, "cancel", this);
};

TEST(UiModal, APersonTypesAndPressesOk) {
  ScriptedDriver driver;
  Dialog d;
  std::vector<std::string> life;
  d.on_create = [&](Form&) { life.push_back("create"); };
  d.on_show = [&](Form&) { life.push_back("show"); };
  d.on_close = [&](Form&, CloseAction&) { life.push_back("close"); };
  d.on_hide = [&](Form&) { life.push_back("hide"); };
  // The turn is queued before show_modal(), which does not return until the form is closed and
  // plays the queued turns meanwhile.
  driver.then_in_as<Dialog>([](Dialog& shown) {
    EXPECT_TRUE(shown.visible());
    EXPECT_TRUE(type_into(*shown.answer, "yes"));
    EXPECT_TRUE(click(*shown.ok));
  });
  EXPECT_EQ(d.show_modal(), ModalResult::Ok);
  EXPECT_EQ(d.answer->text(), "yes");
  EXPECT_FALSE(d.visible());
  // "create" appears although on_create was set after construction, so that handler runs on the
  // first showing and not in the constructor.
  EXPECT_EQ(life, (std::vector<std::string>{"create", "show", "close", "hide"}));
  EXPECT_EQ(driver.turns_taken(), std::vector<std::string>{"Dialog"});
  EXPECT_TRUE(driver.script_used_up());
}

TEST(UiModal, KeysCloseWithTheDefaultAndCancelButtons) {
  const std::pair<const char*, ModalResult> cases[] = {{"Enter", ModalResult::Ok},
                                                       {"Esc", ModalResult::Cancel}};
  for (const auto& [stroke, result] : cases) {
    SCOPED_TRACE(stroke);
    ScriptedDriver driver;
    Dialog d;
    // The name ties the turn to the form called "Dialog"; a turn queued without a name takes
    // whichever form is showing.
    driver.then_in("Dialog", [&](Form& f) { EXPECT_TRUE(press(f, stroke)); });
    EXPECT_EQ(d.show_modal(), result);
  }
}

TEST(UiModal, CloseActionNoneKeepsTheFormOpenForAnotherTurn) {
  ScriptedDriver driver;
  Dialog d;
  int asked = 0;
  // Refuses the first close only. The modal result goes back to None and show_modal() asks for the
  // next turn, where Enter closes the form through ok, making two calls in all.
  d.on_close = [&](Form&, CloseAction& a) {
    if (++asked == 1) a = CloseAction::None;
  };
  driver.then_in([](Form& f) { f.close(); });
  driver.then_in([](Form& f) {
    EXPECT_TRUE(f.visible());
    EXPECT_EQ(f.modal_result(), ModalResult::None);
    EXPECT_TRUE(press(f, "Enter"));
  });
  EXPECT_EQ(d.show_modal(), ModalResult::Ok);
  EXPECT_EQ(asked, 2);
}

TEST(UiModal, AFormLeftWithoutAScriptedTurnFailsTheTest) {
  ScriptedDriver driver;
  Dialog d;
  driver.then_in([](Form& f) { EXPECT_TRUE(type(f, "x")); });  // does not close it
  EXPECT_THROW(d.show_modal(), UnscriptedPrompt);
  // The exception still hides the form and ends its modal state; otherwise the next show_modal()
  // would fail because the form is already shown.
  EXPECT_FALSE(d.visible());
  EXPECT_FALSE(d.showing_modal());
  // A turn is waiting, but for another form name, so it does not serve this dialog.
  driver.then_in("Other", [](Form& f) { f.close(); });
  EXPECT_THROW(d.show_modal(), UnscriptedPrompt);
  // The failure reaches the test also from inside a person's action.
  EntryForm caller;
  caller.show();
  caller.ok->on_click = [&] { d.show_modal(); };
  // click() turns an ordinary handler exception into an error box and a false result;
  // UnscriptedPrompt has to pass through it, or the missing turn would go unnoticed.
  EXPECT_THROW(click(*caller.ok), UnscriptedPrompt);
}

TEST(UiModal, NestedModalFormsTakeTheirTurnsInOrder) {
  ScriptedDriver driver;
  Dialog first, second;
  // Both forms are built with the name "Dialog"; renaming one lets the script and turns_taken()
  // tell them apart.
  second.set_name("Second");
  first.ok->on_click = [&] {
    first.hide();
    if (second.show_modal() == ModalResult::Ok) first.close();
  };
  // Without a result of its own, ok no longer closes the form by being clicked. Its handler
  // decides, and leaving through close() gives Cancel.
  first.ok->modal_result = ModalResult::None;
  driver.then_in("Dialog", [](Form& f) { EXPECT_TRUE(click(*static_cast<Dialog&>(f).ok)); });
  driver.then_in("Second", [](Form& f) { EXPECT_TRUE(press(f, "Enter")); });
  EXPECT_EQ(first.show_modal(), ModalResult::Cancel);
  EXPECT_EQ(second.modal_result(), ModalResult::Ok);
  EXPECT_EQ(driver.turns_taken(), (std::vector<std::string>{"Dialog", "Second"}));
}

TEST(UiModal, CloseActionFreeDestroysTheFormAfterItsModalShowing) {
  ScriptedDriver driver;
  Component owner;
  // Allocated on the heap because CloseAction::Free deletes the form. After show_modal() the
  // pointer d is dangling, so the checks ask only the Ref and the owner.
  auto* d = new Dialog(&owner);
  std::vector<std::string> life;
  d->on_close = [](Form&, CloseAction& a) { a = CloseAction::Free; };
  d->on_destroy = [&](Form&) { life.push_back("destroy"); };
  Ref<Dialog> ref = d;
  driver.then_in([](Form& f) { EXPECT_TRUE(press(f, "Esc")); });
  EXPECT_EQ(d->show_modal(), ModalResult::Cancel);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(owner.components().empty());
  EXPECT_EQ(life, std::vector<std::string>{"destroy"});
}

TEST(UiModal, TheOwnerRunsTheDestroyHandlerOfItsForms) {
  // Declared outside the block because the destroy handler writes to it while the owner is being
  // destroyed.
  std::vector<std::string> life;
  {
    Component owner;
    auto* d = new Dialog(&owner);
    d->on_create = [&](Form&) { life.push_back("create"); };
    // Reads a child control, so the handler must run while the dialog and its controls are still
    // whole, before their destruction begins.
    d->on_destroy = [&](Form&) { life.push_back("destroy " + d->answer->name()); };
    // Runs on_create at once; the show() that follows does not run it again, as the single
    // "create" in the log proves.
    d->create();
    d->show();
    // Closing a form that is not modal only hides it here; the object stays alive until its owner
    // goes.
    d->close();
    EXPECT_FALSE(d->visible());
  }
  EXPECT_EQ(life, (std::vector<std::string>{"create", "destroy answer"}));
}

TEST(UiModal, AShownFormCannotBeShownModal) {
  ScriptedDriver driver;
  Dialog d;
  d.show();
  // Rejected before anything changes: the form stays visible as it was and no scripted turn is
  // needed.
  EXPECT_THROW(d.show_modal(), std::logic_error);
  EXPECT_TRUE(d.visible());
}

TEST(UiDispatch, HandlerFailuresReachThePersonAsOneErrorBoxOrNothing) {
  struct Case {
    const char* what;
    void (*handler)();
    bool finished;
    std::vector<std::string> boxes;
  };
  const Case cases[] = {
      {"finishes", [] {}, true, {}},
      {"silent abort", [] { abort_silently(); }, false, {}},
      {"error",
       [] { throw std::runtime_error("Nothing found"); },
       false,
       {"[box App] Nothing found"}},
  };
  Application app("App");
  // The application's name appears in the title of the error box, hence "[box App]". The earlier
  // application is kept so it can be put back.
  Application* previous = set_current_application(&app);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new driver for each row, so shown() holds only the boxes of that row.
    ScriptedDriver driver;
    EntryForm f;
    f.show();
    bool after = false;
    f.ok->on_click = [&] {
      c.handler();
      // Reached only if the handler returns normally; both the silent abort and the error leave it
      // false, and click() then reports false too.
      after = true;
    };
    EXPECT_EQ(click(*f.ok), c.finished);
    EXPECT_EQ(after, c.finished);
    std::vector<std::string> boxes;
    for (const Prompt& p : driver.shown()) boxes.push_back(describe(p));
    EXPECT_EQ(boxes, c.boxes);
  }
  // app is a local variable, so the current application must stop pointing to it before this
  // function ends. The loop uses only EXPECT checks, which do not return early and skip this line.
  set_current_application(previous);
}

TEST(UiDispatch, APersonCannotUseWhatIsDisabledOrHidden) {
  ScriptedDriver driver;
  EntryForm f;
  int clicks = 0;
  f.ok->on_click = [&] { ++clicks; };
  // A refused click returns false and does not run on_click, so the counter reaches just 1 after
  // three attempts.
  EXPECT_FALSE(click(*f.ok));  // the form is not shown
  f.show();
  f.ok->set_enabled(false);
  EXPECT_FALSE(click(*f.ok));
  f.ok->set_enabled(true);
  EXPECT_TRUE(click(*f.ok));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(focused_name(f), "ok");  // a push button takes the focus when clicked
}

}  // namespace
}  // namespace ui
