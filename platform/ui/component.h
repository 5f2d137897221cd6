// Components with an owner and a name. An owner destroys what it owns, the last
// created first. A component can ask to be told when another one is destroyed
// (watch), and a Ref is a pointer that becomes null when its target goes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Component;

// Told when a component it registered with is destroyed.
class FreeWatcher {
 public:
  virtual void component_freed(Component& c) = 0;

 protected:
  ~FreeWatcher() = default;
};

class Component : private FreeWatcher {
 public:
  explicit Component(Component* owner = nullptr, std::string name = {});
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Component* owner() const { return owner_; }
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::vector<Component*>& components() const { return owned_; }
  // An owned component by name, without regard to case; nullptr when none.
  Component* find(std::string_view name) const;

  // Asks to be told, through freed(), when `other` is destroyed; watching
  // stops by itself when either of the two goes first.
  void watch(Component& other);
  void unwatch(Component& other);

  // Low-level registration used by Ref: `w` is told when this component goes.
  void add_watcher(FreeWatcher* w);
  void remove_watcher(FreeWatcher* w);

 protected:
  // A watched component is being destroyed: clear every reference to it.
  virtual void freed(Component&) {}
  // Runs before an owner destroys this component, while it is still whole
  // (its derived parts alive); a form runs its destroy handler here.
  virtual void destroying() {}
  // Tells the watchers now; ~Component does it otherwise. Derived classes call
  // it first in their destructor when watchers must see them whole.
  void notify_watchers();

 private:
  void component_freed(Component& c) override;

  Component* owner_;
  std::string name_;
  std::vector<Component*> owned_;
  std::vector<FreeWatcher*> watchers_;  // told when this component goes
  std::vector<Component*> watching_;    // components this one watches
};

// A pointer to a component that becomes null when the component is destroyed.
template <class T>
class Ref : private FreeWatcher {
 public:
  Ref() = default;
  Ref(T* target) { reset(target); }  // NOLINT: converts like a pointer
  Ref(const Ref& o) { reset(o.get()); }
  Ref& operator=(const Ref& o) {
    reset(o.get());
    return *this;
  }
  Ref& operator=(T* target) {
    reset(target);
    return *this;
  }
  ~Ref() { reset(nullptr); }

  T* get() const { return target_; }
  T* operator->() const { return target_; }
  T& operator*() const { return *target_; }
  explicit operator bool() const { return target_ != nullptr; }
  operator T*() const { return target_; }  // NOLINT: reads like a pointer

  void reset(T* target) {
    if (target == target_) return;
    if (target_) base(target_)->remove_watcher(this);
    target_ = target;
    if (target_) base(target_)->add_watcher(this);
  }

 private:
  static Component* base(T* t) { return t; }
  void component_freed(Component&) override { target_ = nullptr; }
  T* target_ = nullptr;
};

}  // namespace ui
