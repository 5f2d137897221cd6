/*
 * Keeps the tree of parents and children, which is separate from ownership, and passes keys and
 * focus changes to a control's handlers. The order of children_ is the tab order. A key goes to
 * on_key, then the attached steps, then handle_key, until one marks it handled.
 */
#include "platform/ui/control.h"

#include <algorithm>
#include <stdexcept>

#include "platform/ui/form.h"
#include "platform/ui/menu.h"

namespace ui {

Control::Control(Component* owner, std::string name, Control* parent)
    : Component(owner, std::move(name)) {
  set_parent(parent);
}

Control::~Control() {
  // Children without an owner of their own go with their parent.
  while (!children_.empty()) {
    Control* child = children_.back();
    // Unlinking shrinks children_, which ends the loop. A child with an owner lives on without a
    // parent.
    child->set_parent(nullptr);
    if (!child->owner()) delete child;
  }
  set_parent(nullptr);
}

void Control::set_parent(Control* parent) {
  if (parent == parent_) return;
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  // A new child goes to the end and so comes last in the tab order.
  if (parent_) parent_->children_.push_back(this);
}

Form* Control::form() {
  for (Control* c = this; c; c = c->parent_)
    if (auto* f = dynamic_cast<Form*>(c)) return f;
  return nullptr;
}

bool Control::usable() const {
  // The walk stops at the form, whose own state does not count.
  for (const Control* c = this; c && !dynamic_cast<const Form*>(c); c = c->parent_)
    if (!c->visible() || !c->enabled()) return false;
  return true;
}

int Control::tab_order() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Control::set_tab_order(int position) {
  if (!parent_) return;
  auto& s = parent_->children_;
  std::erase(s, this);
  // Clamped after the erase, when size() is the last valid place: moving A of A, B, C to 5 gives
  // 2, so B, C, A.
  position = std::clamp(position, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + position, this);
}

bool Control::focused() const {
  const Form* f = const_cast<Control*>(this)->form();
  return f && f->focused_control() == this;
}

void Control::set_focus() {
  Form* f = form();
  if (!f || !can_focus()) throw std::logic_error("Cannot focus a disabled or invisible window");
  f->move_focus(this);
}

void Control::key(KeyEvent& e) {
  if (on_key) on_key(*this, e);
  // Because of the copy, a step detached during this key still gets its turn if the key is
  // unhandled.
  const std::vector<Attached> attached = attached_;  // a step may detach
  for (const Attached& a : attached)
    if (!e.handled && a.key_step) a.key_step(*this, e);
  if (!e.handled) handle_key(e);
}

void Control::focus_arrives() {
  enter_step();
  if (on_enter) on_enter(*this);
}

void Control::focus_leaves() {
  // A false exit_step skips the attached steps and on_exit.
  if (!exit_step()) return;
  const std::vector<Attached> attached = attached_;
  for (const Attached& a : attached)
    if (a.exit_step) a.exit_step(*this);
  if (on_exit) on_exit(*this);
}

void Control::attach(const Component& by, std::function<void(Control&, KeyEvent&)> key_step,
                     std::function<void(Control&)> exit_step) {
  // Keeps one entry per component: attaching again replaces its steps and moves them last. The
  // address of `by` serves only as the key for detach.
  detach(by);
  attached_.push_back({&by, std::move(key_step), std::move(exit_step)});
}

void Control::detach(const Component& by) {
  std::erase_if(attached_, [&](const Attached& a) { return a.by == &by; });
}

}  // namespace ui
