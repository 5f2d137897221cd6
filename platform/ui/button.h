// Buttons: push buttons (take the focus; may carry a modal result, be the
// form's default or cancel button) and tool bar buttons (never take the
// focus). Their click action can be replaced, and taken over for a while by
// another component (ActionTakeover).
#pragma once

#include <functional>
#include <string>

#include "platform/ui/control.h"
#include "platform/ui/driver.h"

namespace ui {

class ClickButton : public Control {
 public:
  using Control::Control;
  ~ClickButton() override;

  // The click action a form assigns (or another component takes over); the
  // button's own step never sits in it.
  Action on_click;
  // A result other than None becomes the form's modal result on a click.
  ModalResult modal_result = ModalResult::None;

  // A click as a program makes it, whatever the button's state: the modal
  // result goes to the form, then the button's own step, then on_click.
  void click();

 protected:
  // What a kind of button does on every click, before on_click.
  virtual void click_step() {}
};

class PushButton : public ClickButton {
 public:
  using ClickButton::ClickButton;
  ~PushButton() override;
  bool takes_focus() const override { return true; }
  bool is_default = false;  // Enter on the form clicks it
  bool is_cancel = false;   // Esc on the form clicks it

 protected:
  // Space and Enter click the focused button.
  void handle_key(KeyEvent& e) override;
};

class ToolButton : public ClickButton {
 public:
  using ClickButton::ClickButton;
  ~ToolButton() override;
};

// A button's action taken over by another component: take() remembers the
// button's action and installs a new one, which receives the remembered one
// to run where it wants; restore() (or the destructor) puts it back. When the
// button is destroyed first, nothing is restored.
class ActionTakeover {
 public:
  ActionTakeover() = default;
  ~ActionTakeover() { restore(); }
  ActionTakeover(const ActionTakeover&) = delete;
  ActionTakeover& operator=(const ActionTakeover&) = delete;

  // Taking over another button first restores the one held; taking the same
  // button again does nothing.
  void take(ClickButton& button, std::function<void(const Action& previous)> action);
  void restore();
  ClickButton* button() const { return button_.get(); }
  const Action& previous() const { return previous_; }

 private:
  Ref<ClickButton> button_;
  Action previous_;
};

}  // namespace ui
