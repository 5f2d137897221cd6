#include "platform/ui/radio_group.h"

#include <algorithm>

namespace ui {

RadioGroup::~RadioGroup() = default;

void RadioGroup::choose(int index) {
  if (index < -1 || index >= static_cast<int>(Items.size())) index = -1;
  if (index == ItemIndex) return;
  ItemIndex = index;
  if (on_click) on_click(*this);
}

void RadioGroup::handle_key(KeyEvent& e) {
  if (e.ctrl || e.alt || (e.key != key::Up && e.key != key::Down)) return;
  e.handled = true;
  const int last = static_cast<int>(Items.size()) - 1;
  if (last >= 0) choose(std::clamp(ItemIndex + (e.key == key::Down ? 1 : -1), 0, last));
}

}  // namespace ui
