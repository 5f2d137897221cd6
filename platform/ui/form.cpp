/*
 * Runs a form from creation through showing and closing to deletion, and routes its keys and
 * focus. While show_modal runs, close() only records a result, and the loop there asks the
 * handlers whether the form may go. Forms released inside an EventScope wait in a shared queue
 * until the outermost scope ends, so handlers still running on them do not lose their form. Focus
 * changes go through move_focus, which runs the leaving and arriving steps only on a visible form.
 */
#include "platform/ui/form.h"

#include <algorithm>
#include <stdexcept>

#include "platform/ui/button.h"
#include "platform/ui/menu.h"

namespace ui {
namespace {

int event_depth = 0;
std::vector<Ref<Form>>& released() {
  static std::vector<Ref<Form>> forms;
  return forms;
}

// Depth first: a control comes before the controls inside it, and siblings keep their tab order.
void collect_focusable(Control& c, std::vector<Control*>& out) {
  for (Control* child : c.children()) {
    if (child->takes_focus()) out.push_back(child);
    collect_focusable(*child, out);
  }
}

ClickButton* button_of(Control& c, bool cancel) {
  for (Control* child : c.children()) {
    if (auto* b = dynamic_cast<PushButton*>(child))
      if ((cancel ? b->is_cancel : b->is_default) && b->usable()) return b;
    if (ClickButton* b = button_of(*child, cancel)) return b;
  }
  return nullptr;
}

}  // namespace

EventScope::EventScope() {
  ++event_depth;
}

EventScope::~EventScope() {
  if (--event_depth > 0) return;
  // The queue is emptied before anything is freed, because an on_destroy handler may open a scope
  // of its own, whose end would otherwise go through the same forms.
  auto forms = std::move(released());
  released().clear();
  for (Ref<Form>& f : forms)
    if (f) f->free();
}

Form::Form(Component* owner, std::string name) : Control(owner, std::move(name)) {
  set_visible(false);
}

Form::~Form() = default;

void Form::create() {
  if (created_) return;
  // Set before the handler runs, so an on_create that calls show() does not start it again.
  created_ = true;
  if (on_create) on_create(*this);
}

void Form::show() {
  create();
  if (visible()) return;
  set_visible(true);
  if (on_show) on_show(*this);
  enter_focus();
}

void Form::enter_focus() {
  if (!visible()) return;
  Control* c = focused_.get();
  if (c && c->can_focus()) {
    // Called directly because move_focus returns early for the control that is already focused.
    c->focus_arrives();
    return;
  }
  // Cleared first so that move_focus does not run the leaving steps of a control that can no
  // longer hold the focus.
  focused_ = nullptr;
  for (Control* candidate : tab_sequence()) {
    if (candidate->tab_stop && candidate->can_focus()) {
      move_focus(candidate);
      return;
    }
  }
}

ModalResult Form::show_modal() {
  if (visible() || modal_) throw std::logic_error("Cannot make a visible window modal");
  // Must be declared before leave: locals end in reverse order, so a form released during the run
  // is freed only after leave has used it and the result has been copied.
  EventScope scope;
  modal_ = true;
  modal_result_ = ModalResult::None;
  modal_turns_ = 0;
  // Covers an exception from a handler or the driver: the form stops being modal and is hidden.
  // After a normal close modal_ is already false and this does nothing.
  struct Leave {
    Form& f;
    ~Leave() {
      if (!f.modal_) return;
      f.modal_ = false;
      if (f.visible()) f.hide();
    }
  } leave{*this};
  show();
  while (true) {
    ++modal_turns_;
    driver().act_in(*this);
    if (modal_result_ == ModalResult::None) continue;
    CloseAction action = CloseAction::None;
    if (close_query()) {
      action = CloseAction::Hide;
      if (on_close) on_close(*this, action);
    }
    if (action == CloseAction::None) {
      // The close was refused, so the old result is dropped; otherwise the next turn would try to
      // close again without anyone asking.
      modal_result_ = ModalResult::None;
      continue;
    }
    modal_ = false;
    hide();
    if (action == CloseAction::Free) release();
    return modal_result_;
  }
}

void Form::hide() {
  if (!visible()) return;
  set_visible(false);
  if (on_hide) on_hide(*this);
}

bool Form::close_query() {
  bool can_close = true;
  if (on_close_query) on_close_query(*this, can_close);
  return can_close;
}

void Form::close() {
  if (modal_) {
    // A result chosen earlier is kept; only a bare close counts as Cancel.
    if (modal_result_ == ModalResult::None) modal_result_ = ModalResult::Cancel;
    return;
  }
  if (!close_query()) return;
  CloseAction action = CloseAction::Hide;
  if (on_close) on_close(*this, action);
  if (action == CloseAction::None) return;
  hide();
  if (action == CloseAction::Free) release();
}

void Form::release() {
  // Outside any scope the form is deleted at once, so callers must not touch it after release().
  if (event_depth > 0) {
    released().emplace_back(this);
  } else {
    free();
  }
}

void Form::free() {
  destroying();
  delete this;
}

void Form::destroying() {
  if (destroyed_) return;
  destroyed_ = true;
  if (created_ && on_destroy) on_destroy(*this);
}

std::vector<Control*> Form::tab_sequence() {
  std::vector<Control*> out;
  collect_focusable(*this, out);
  return out;
}

bool Form::focus_next(bool forward) {
  const std::vector<Control*> seq = tab_sequence();
  const int n = static_cast<int>(seq.size());
  if (n == 0) return false;
  const auto at = std::find(seq.begin(), seq.end(), focused_.get());
  const int from = at == seq.end() ? (forward ? -1 : n) : static_cast<int>(at - seq.begin());
  for (int step = 1; step <= n; ++step) {
    // C++ remainders can be negative, hence the added n: with 3 controls, going back from 0 gives
    // -1, then 2. With nothing focused, from is -1 or n, so the first step lands on the first or
    // last control. The last step returns to the starting control.
    const int i = ((from + (forward ? step : -step)) % n + n) % n;
    Control* c = seq[static_cast<std::size_t>(i)];
    if (c->tab_stop && c->can_focus()) {
      move_focus(c);
      return true;
    }
  }
  return false;
}

void Form::move_focus(Control* to) {
  // Counted even when the target already has the focus, so an exit handler that asks for the
  // control being left stops the outer move and keeps the focus there.
  ++focus_moves_;
  if (to == focused_.get()) return;
  if (!visible()) {
    focused_ = to;  // remembered; the control gets the focus when the form is shown
    return;
  }
  const unsigned move = focus_moves_;
  if (Control* from = focused_.get()) from->focus_leaves();
  if (move != focus_moves_) return;  // the exit handler moved the focus itself
  focused_ = to;
  if (to) to->focus_arrives();
}

void Form::key_press(KeyEvent& e) {
  if (key_preview && on_key_preview) {
    on_key_preview(*this, e);
    if (e.handled) return;
  }
  Control* focused = focused_.get();
  if (focused) {
    focused->key(e);
    if (e.handled) return;
  }
  // Context menus are tried from the focused control outwards, so the innermost one with a
  // matching shortcut wins; the form's own comes last.
  for (Control* c = focused ? focused : this; c; c = c->parent()) {
    if (c->popup_menu && c->popup_menu->shortcut(e)) return;
    if (c == this) break;
  }
  if (e.ctrl || e.alt) return;
  if (e.key == key::Tab) {
    e.handled = true;
    focus_next(!e.shift);
  } else if (e.key == key::Enter || e.key == key::Escape) {
    // Without a usable default or cancel button the key stays unhandled.
    if (ClickButton* b = button_of(*this, e.key == key::Escape)) {
      e.handled = true;
      b->click();
    }
  }
}

}  // namespace ui
