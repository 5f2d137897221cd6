/*
 * Keeps the ownership tree and the watch links between components. A link made by watch() is
 * stored on both sides, in watching_ and in the other's watchers_, and whichever side goes first
 * removes it from the survivor.
 */
#include "platform/ui/component.h"

#include <algorithm>

#include "platform/text/utf8.h"

namespace ui {

Component::Component(Component* owner, std::string name) : owner_(owner), name_(std::move(name)) {
  if (owner_) owner_->owned_.push_back(this);
}

Component::~Component() {
  // Watchers are told first, while the owned components still exist.
  notify_watchers();
  while (!watching_.empty()) {
    Component* other = watching_.back();
    watching_.pop_back();
    std::erase(other->watchers_, static_cast<FreeWatcher*>(this));
  }
  while (!owned_.empty()) {
    Component* last = owned_.back();
    owned_.pop_back();
    // Has to run before delete, since virtual calls no longer reach the derived parts once
    // ~Component runs. The owner is then cleared so that the child does not look for itself in
    // owned_.
    last->destroying();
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

void Component::watch(Component& other) {
  // A second watch on the same component is ignored, so freed() comes once.
  if (&other == this || std::ranges::find(watching_, &other) != watching_.end()) return;
  watching_.push_back(&other);
  other.watchers_.push_back(this);
}

void Component::unwatch(Component& other) {
  std::erase(watching_, &other);
  std::erase(other.watchers_, static_cast<FreeWatcher*>(this));
}

void Component::add_watcher(FreeWatcher* w) {
  watchers_.push_back(w);
}

void Component::remove_watcher(FreeWatcher* w) {
  auto it = std::ranges::find(watchers_, w);
  if (it != watchers_.end()) watchers_.erase(it);
}

void Component::notify_watchers() {
  // A watcher may unregister others while it is told, so take them one by one.
  while (!watchers_.empty()) {
    FreeWatcher* w = watchers_.back();
    watchers_.pop_back();
    w->component_freed(*this);
  }
}

void Component::component_freed(Component& c) {
  // Only this side is erased; notify_watchers has already popped the other.
  std::erase(watching_, &c);
  freed(c);
}

}  // namespace ui
