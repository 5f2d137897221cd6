#include "platform/ui/component.h"

#include <algorithm>

#include "platform/text/utf8.h"

namespace ui {

Component::Component(Component* owner, std::string name) : owner_(owner), name_(std::move(name)) {
  if (owner_) owner_->owned_.push_back(this);
}

Component::~Component() {
  while (!owned_.empty()) {
    Component* last = owned_.back();
    owned_.pop_back();
    last->owner_ = nullptr;
    delete last;
  }
  if (owner_) std::erase(owner_->owned_, this);
}

Component* Component::find(std::string_view name) const {
  auto same = [&](Component* c) { return text::same_ascii_ci(c->name_, name); };
  auto it = std::find_if(owned_.begin(), owned_.end(), same);
  return it == owned_.end() ? nullptr : *it;
}

}  // namespace ui

#include "platform/ui/radio_group.h"

namespace ui {
RadioGroup::~RadioGroup() = default;
}  // namespace ui
