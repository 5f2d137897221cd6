// Controls: components that sit on a parent control (a form at the top) and
// have a caption, a hint, enabled and visible states, a place in their
// parent's tab order and, for the kinds that take it, the keyboard focus.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/component.h"
#include "platform/ui/keys.h"

namespace ui {

class Form;
class PopupMenu;

// A click action: replaceable, empty when there is none.
using Action = std::function<void()>;

class Control : public Component {
 public:
  // `parent` may be set later; the owner destroys the control.
  explicit Control(Component* owner = nullptr, std::string name = {}, Control* parent = nullptr);
  ~Control() override;

  Control* parent() const { return parent_; }
  // Moves the control to the end of its new parent's tab order.
  void set_parent(Control* parent);
  // The child controls in tab order.
  const std::vector<Control*>& children() const { return children_; }
  // The form the control sits on (the form itself for a form); nullptr when none.
  Form* form();

  virtual const std::string& caption() const { return caption_; }
  virtual void set_caption(std::string caption) { caption_ = std::move(caption); }
  // What the control holds as text; its caption unless the kind keeps a text of its own.
  virtual std::string text() const { return caption(); }
  virtual void set_text(const std::string& text) { set_caption(text); }
  const std::string& hint() const { return hint_; }
  void set_hint(std::string hint) { hint_ = std::move(hint); }

  virtual bool enabled() const { return enabled_; }
  virtual void set_enabled(bool enabled) { enabled_ = enabled; }
  bool visible() const { return visible_; }
  virtual void set_visible(bool visible) { visible_ = visible; }
  // Visible and enabled together with every parent up to its form (the form's
  // own state aside): it can take the focus and, on a shown form, be used.
  bool usable() const;

  // Position among the parent's children, 0 first.
  int tab_order() const;
  void set_tab_order(int position);
  // Whether Tab and focus moves stop at the control.
  bool tab_stop = true;

  // Whether the kind of control takes the keyboard focus (edits, buttons,
  // grids do; labels, panels and tool bar buttons do not).
  virtual bool takes_focus() const { return false; }
  bool can_focus() const { return takes_focus() && usable(); }
  bool focused() const;
  // Makes the control the focused one of its form; fails with std::logic_error
  // when it cannot take the focus ("Cannot focus a disabled or invisible window").
  void set_focus();

  // The control's context menu; its shortcuts work while the focus is on the
  // control or inside it.
  Ref<PopupMenu> popup_menu;

  // The form's handlers. A control's own behaviour on these events never sits
  // in them, so a form that assigns one takes nothing away from the control.
  std::function<void(Control&)> on_enter;  // the focus arrives
  std::function<void(Control&)> on_exit;   // the focus leaves
  // A key while the control has the focus, before the control's own handling.
  std::function<void(Control&, KeyEvent&)> on_key;

  // A key reaching the focused control: on_key, then the attached key steps,
  // then the control's own handling, each unless the key was handled.
  void key(KeyEvent& e);
  // The focus arrives: the control's own step, then on_enter.
  void focus_arrives();
  // The focus leaves: the control's own step, then the attached exit steps,
  // then on_exit; the last two only when the own step lets the focus go.
  void focus_leaves();

  // Steps another component adds to this control's keys and leaving (a
  // lookup button beside its edit box); either may be empty. Attaching again
  // for the same component replaces its steps.
  void attach(const Component& by, std::function<void(Control&, KeyEvent&)> key_step,
              std::function<void(Control&)> exit_step);
  void detach(const Component& by);

 protected:
  // The control's own reaction to a key (an edit types the character).
  virtual void handle_key(KeyEvent&) {}
  // The control's own step when the focus arrives, and when it leaves; false
  // keeps the focus in the control (the handlers after it do not run).
  virtual void enter_step() {}
  virtual bool exit_step() { return true; }

 private:
  friend class Form;
  struct Attached {
    const Component* by;
    std::function<void(Control&, KeyEvent&)> key_step;
    std::function<void(Control&)> exit_step;
  };
  std::vector<Attached> attached_;

  Control* parent_ = nullptr;
  std::vector<Control*> children_;
  std::string caption_, hint_;
  bool enabled_ = true, visible_ = true;
};

}  // namespace ui
