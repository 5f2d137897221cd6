// Forms: top-level controls shown modeless or modal, closed with a close
// action, with handlers for their life (create, show, close, hide, destroy),
// the focused control, and the way of a key through the form.
//
// A modal form waits for a person: show_modal hands each of the person's
// turns to the Driver (Driver::act_in) until the form's modal result is set
// and its close handling lets it go. A test scripts the turns with
// ScriptedDriver::then_in (type here, press that button).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/driver.h"
#include "platform/ui/keys.h"

namespace ui {

// What closing a form does: nothing (the form stays open), hide it, or free it.
enum class CloseAction { None, Hide, Free };

// A form's event slot that composes: each assignment adds a handler after
// those already there, so that hooking a form never drops what another
// installed; calling it runs them in that order.
template <class... Args>
class Hook {
 public:
  using Handler = std::function<void(Args...)>;
  Hook& operator=(Handler h) {
    if (h) handlers_.push_back(std::move(h));
    return *this;
  }
  // A handler that runs before those already there.
  void first(Handler h) {
    if (h) handlers_.insert(handlers_.begin(), std::move(h));
  }
  explicit operator bool() const { return !handlers_.empty(); }
  void operator()(Args... args) const {
    // By index and by copy: a handler may add another while they run.
    for (std::size_t i = 0; i < handlers_.size(); ++i) {
      const Handler h = handlers_[i];
      h(args...);
    }
  }

 private:
  std::vector<Handler> handlers_;
};

class Form : public Control {
 public:
  explicit Form(Component* owner = nullptr, std::string name = {});
  ~Form() override;

  // Runs on_create, once; show and show_modal run it when nobody did before.
  void create();

  // Shows the form without waiting: on_show runs, then the focus arrives (on
  // the control focused before, else on the first one in tab order).
  void show();
  // Shows the form and waits until it closes; returns its modal result. Fails
  // with std::logic_error on a form already shown.
  ModalResult show_modal();
  // Hides the form (on_hide runs); a modal form stays in its modal loop.
  void hide();
  // A modal form gets the modal result Cancel unless it has one and ends its
  // modal loop after the person's turn. Another form asks on_close_query,
  // then on_close decides the action (Hide by default).
  void close();
  // Frees the form when the current event has ended (now when there is none).
  void release();
  // Runs on_destroy and destroys the form.
  void free();

  bool showing_modal() const { return modal_; }
  // The person's turns so far in the current modal showing, this one included.
  int modal_turns() const { return modal_turns_; }
  ModalResult modal_result() const { return modal_result_; }
  // On a modal form a result other than None ends the modal loop after the
  // person's turn (when the close handling lets the form go).
  void set_modal_result(ModalResult r) { modal_result_ = r; }

  Control* focused_control() const { return focused_.get(); }
  // The controls that can take the focus, in tab order (depth first), whether
  // they can take it now or not.
  std::vector<Control*> tab_sequence();
  // Moves the focus to the next control (previous when !forward) that can
  // take it and stops at Tab, going round at the end; false when none.
  bool focus_next(bool forward = true);

  // The way of a key: the key preview handler (when key_preview is on), the
  // focused control, the popup menus of the focused control and of its parents
  // up to the form (innermost first), then the form's own keys (Tab moves the
  // focus, Enter clicks the default button, Esc the cancel button). Each step
  // may mark the key handled, which ends its way.
  void key_press(KeyEvent& e);
  bool key_preview = false;
  std::function<void(Form&, KeyEvent&)> on_key_preview;

  // Assigning adds: a form hooks itself after what its base form and the data
  // control installed, and never drops them.
  Hook<Form&> on_create;
  Hook<Form&> on_show;
  std::function<void(Form&, bool& can_close)> on_close_query;
  Hook<Form&, CloseAction&> on_close;
  std::function<void(Form&)> on_hide;
  std::function<void(Form&)> on_destroy;

 protected:
  void destroying() override;

 private:
  friend class Control;

  void move_focus(Control* to);
  bool close_query();
  void enter_focus();

  Ref<Control> focused_;
  unsigned focus_moves_ = 0;
  int modal_turns_ = 0;
  bool created_ = false, destroyed_ = false, modal_ = false;
  ModalResult modal_result_ = ModalResult::None;
};

// While one lives an event is in progress: forms released meanwhile are
// freed when the outermost one ends.
class EventScope {
 public:
  EventScope();
  ~EventScope();
  EventScope(const EventScope&) = delete;
  EventScope& operator=(const EventScope&) = delete;
};

}  // namespace ui
