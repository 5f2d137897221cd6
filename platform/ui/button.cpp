#include "platform/ui/button.h"

#include "platform/ui/form.h"

namespace ui {

ClickButton::~ClickButton() = default;
PushButton::~PushButton() = default;
ToolButton::~ToolButton() = default;

void ClickButton::click() {
  if (modal_result != ModalResult::None)
    if (Form* f = form()) f->set_modal_result(modal_result);
  click_step();
  if (on_click) on_click();
}

void PushButton::handle_key(KeyEvent& e) {
  if (e.ctrl || e.alt || (e.key != key::Space && e.key != key::Enter)) return;
  e.handled = true;
  click();
}

void ActionTakeover::take(ClickButton& button, std::function<void(const Action& previous)> action) {
  if (button_.get() == &button) return;
  restore();
  button_ = &button;
  previous_ = button.on_click;
  // The action reads the remembered one through this takeover, so that it
  // sees what is remembered at the time of the click.
  button.on_click = [this, action = std::move(action)] { action(previous_); };
}

void ActionTakeover::restore() {
  if (button_) button_->on_click = previous_;
  button_ = nullptr;
  previous_ = nullptr;
}

}  // namespace ui
