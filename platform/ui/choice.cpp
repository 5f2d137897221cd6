/*
 * Keeps the state of the choice controls. Keys and program calls go through the same setters,
 * which return early when nothing changes and store the new state before they run the handler, so
 * a handler reads the new values.
 */
#include "platform/ui/choice.h"

#include <algorithm>

namespace ui {

CheckBox::~CheckBox() = default;
RadioButton::~RadioButton() = default;
ComboBox::~ComboBox() = default;

void CheckBox::set_checked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  if (on_click) on_click(*this);
}

void CheckBox::handle_key(KeyEvent& e) {
  if (e.key != key::Space || e.ctrl || e.alt) return;
  e.handled = true;
  set_checked(!checked_);
}

void RadioButton::set_checked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  // Unchecking by program is silent and leaves the siblings alone.
  if (!checked) return;
  if (Control* p = parent())
    for (Control* sibling : p->children())
      if (auto* r = dynamic_cast<RadioButton*>(sibling); r && r != this) r->checked_ = false;
  if (on_click) on_click(*this);
}

void RadioButton::handle_key(KeyEvent& e) {
  if (e.key != key::Space || e.ctrl || e.alt) return;
  e.handled = true;
  set_checked(true);
}

void ComboBox::set_item_index(int index) {
  if (index < -1 || index >= static_cast<int>(items.size())) index = -1;
  std::string text = index < 0 ? std::string() : items[static_cast<std::size_t>(index)];
  // The text is compared too, because items can be edited while the index stays the same.
  if (index == item_index_ && text == text_) return;
  item_index_ = index;
  text_ = std::move(text);
  if (on_change) on_change(*this);
}

void ComboBox::set_text(const std::string& text) {
  const auto it = std::find(items.begin(), items.end(), text);
  const int index = it == items.end() ? -1 : static_cast<int>(it - items.begin());
  if (index >= 0 || list_only) {
    set_item_index(index);
    return;
  }
  // Only free text gets here, with index at -1; setting the same text again stays silent.
  if (index == item_index_ && text == text_) return;
  item_index_ = -1;
  text_ = text;
  if (on_change) on_change(*this);
}

void ComboBox::handle_key(KeyEvent& e) {
  if (e.ctrl || e.alt || (e.key != key::Up && e.key != key::Down)) return;
  e.handled = true;
  const int last = static_cast<int>(items.size()) - 1;
  if (last < 0) return;
  // With nothing chosen (-1), Down gives 0 and Up gives -2, clamped to 0, so either key picks the
  // first item.
  set_item_index(std::clamp(item_index_ + (e.key == key::Down ? 1 : -1), 0, last));
}

}  // namespace ui
