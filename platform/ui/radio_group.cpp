/*
 * Checks a new index against the items and runs on_click only on a real change, whether it comes
 * from code or from the arrow keys.
 */
#include "platform/ui/radio_group.h"

#include <algorithm>

namespace ui {

RadioGroup::~RadioGroup() = default;

void RadioGroup::set_item_index(int index) {
  if (index < -1 || index >= static_cast<int>(items.size())) index = -1;
  if (index == item_index_) return;
  item_index_ = index;
  if (on_click) on_click(*this);
}

void RadioGroup::handle_key(KeyEvent& e) {
  if (e.ctrl || e.alt || (e.key != key::Up && e.key != key::Down)) return;
  e.handled = true;
  const int last = static_cast<int>(items.size()) - 1;
  // From -1, Down gives 0 and Up gives -2 clamped to 0, so either key picks the first item.
  if (last >= 0) set_item_index(std::clamp(item_index_ + (e.key == key::Down ? 1 : -1), 0, last));
}

}  // namespace ui
