/*
 * Plays a person's actions on forms and controls. Each action first checks that a person could do
 * it and returns false if not; it then runs through the application's dispatch, whose result it
 * returns. Most actions on a control move the focus to it first, as a mouse click would.
 */
#include "platform/ui/person.h"

#include <stdexcept>
#include <string>

#include "platform/text/utf8.h"
#include "platform/ui/application.h"
#include "platform/ui/button.h"
#include "platform/ui/choice.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/edit.h"
#include "platform/ui/grid.h"
#include "platform/ui/menu.h"

namespace ui {
namespace {

bool reachable(Control& c) {
  Form* f = c.form();
  return f && f->visible() && c.usable();
}

bool run(const std::function<void()>& action) {
  return current_application().dispatch(action);
}

// The focus moves to a control as a mouse click moves it.
void take_focus(Control& c) {
  // A control that cannot take the focus is left as it is, and the caller's action goes on.
  if (c.can_focus() && !c.focused()) c.set_focus();
}

}  // namespace

bool press(Form& form, std::string_view stroke) {
  const auto s = parse_key_stroke(stroke);
  // The empty text parses as the empty stroke, so it needs its own check here.
  if (!s || s->empty()) throw std::invalid_argument("not a key: " + std::string(stroke));
  return press(form, KeyEvent::of(*s));
}

bool press(Form& form, KeyEvent e) {
  if (!form.visible()) return false;
  return run([&] { form.key_press(e); });
}

bool type(Form& form, std::string_view text) {
  // Stops at the first character refused; those before it stay typed.
  for (char32_t ch : text::to_u32(text))
    if (!press(form, KeyEvent::typing(ch))) return false;
  return true;
}

bool focus(Control& control) {
  if (!reachable(control) || !control.can_focus()) return false;
  return run([&] { take_focus(control); });
}

bool type_into(Control& control, std::string_view text) {
  // Handlers may move the focus on, so the control is asked again before any typing.
  if (!focus(control) || !control.focused()) return false;
  if (auto* edit = dynamic_cast<Edit*>(&control)) edit->select_all();
  return type(*control.form(), text);
}

bool pick_date(DateEdit& edit, std::string_view text) {
  // The text is checked first: a bad date throws even when the control is out of reach.
  const auto date = DateEdit::parse(std::string(text));
  if (!date) throw std::invalid_argument("'" + std::string(text) + "' is not a valid date");
  if (!reachable(edit)) return false;
  return run([&] {
    take_focus(edit);
    edit.set_date(date);
  });
}

bool click(ClickButton& button) {
  if (!reachable(button)) return false;
  return run([&] {
    take_focus(button);
    button.click();
  });
}

bool click(MenuItem& item) {
  // Climbs from the item through the items that hold it and stops at the popup menu, which is no
  // MenuItem. A disabled parent thus blocks its submenu, a check that MenuItem::click does not
  // make.
  for (MenuItems* c = &item; c;) {
    auto* i = dynamic_cast<MenuItem*>(c);
    if (!i) break;
    if (!i->enabled || !i->visible) return false;
    c = i->container();
  }
  return run([&] { item.click(); });
}

bool choose(ComboBox& box, int index) {
  if (!reachable(box) || index < 0 || index >= static_cast<int>(box.items.size())) return false;
  return run([&] {
    take_focus(box);
    box.set_item_index(index);
    // Runs after the index is set, so the handler sees the new choice.
    if (box.on_select) box.on_select(box);
  });
}

bool click(CheckBox& box) {
  if (!reachable(box)) return false;
  return run([&] {
    take_focus(box);
    box.set_checked(!box.checked());
  });
}

bool click(RadioButton& button) {
  if (!reachable(button)) return false;
  return run([&] {
    take_focus(button);
    button.set_checked(true);
  });
}

bool click_title(Grid& grid, int column, bool add) {
  if (!reachable(grid)) return false;
  // A title click leaves the focus where it is, unlike a double click.
  return run([&] { grid.click_title(column, add); });
}

bool double_click(Grid& grid) {
  if (!reachable(grid)) return false;
  return run([&] {
    take_focus(grid);
    grid.double_click();
  });
}

}  // namespace ui
