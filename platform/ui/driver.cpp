/*
 * Sends prompts, file dialogs, modal turns, file viewing and the clipboard to one current driver,
 * which the free functions look up at each call. The console driver is the fallback and answers
 * without waiting. A ScriptedDriver installs itself on construction, plays back queued answers and
 * turns, and puts the earlier driver back when it ends. The current driver is shared by the whole
 * program and has no lock.
 */
#include "platform/ui/driver.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <iostream>
#include <stdexcept>
#include <thread>

// Declared outside namespace ui so that it names the C library's variable; it hands the child this
// process's environment.
extern char** environ;

#include "platform/text/utf8.h"
#include "platform/ui/abort.h"
#include "platform/ui/form.h"

namespace ui {
namespace {

ModalResult result_of(Button b) {
  switch (b) {
    case Button::Ok:
      return ModalResult::Ok;
    case Button::Cancel:
      return ModalResult::Cancel;
    case Button::Yes:
      return ModalResult::Yes;
    case Button::No:
      return ModalResult::No;
    case Button::Abort:
      return ModalResult::Abort;
    case Button::Retry:
      return ModalResult::Retry;
    case Button::Ignore:
      return ModalResult::Ignore;
    case Button::All:
      return ModalResult::All;
    case Button::NoToAll:
      return ModalResult::NoToAll;
    case Button::YesToAll:
      return ModalResult::YesToAll;
    case Button::Close:
      return ModalResult::Close;
  }
  return ModalResult::None;
}

class ConsoleDriver : public Driver {
 public:
  ModalResult answer(const Prompt& p) override {
    std::cerr << describe(p) << '\n';
    // A prompt without buttons counts as OK, since front() needs a non-empty list.
    return p.buttons.empty() ? ModalResult::Ok : result_of(p.buttons.front());
  }
};

ConsoleDriver console;
// Never null: it starts at the console driver, and set_driver turns nullptr back into it.
Driver* current = &console;

}  // namespace

Abort::~Abort() = default;
const char* Abort::what() const noexcept {
  return "Operation aborted";
}
void abort_silently() {
  throw Abort();
}

Driver::~Driver() = default;
std::optional<std::string> Driver::choose_file(const FilePrompt&) {
  return std::nullopt;
}
UnscriptedPrompt::~UnscriptedPrompt() = default;

void Driver::open_file(const std::string& path) {
  char program[] = "xdg-open";
  // argv needs writable char pointers, so the path is copied; it stays one argument even with
  // spaces in it.
  std::string argument = path;
  char* argv[] = {program, argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns an error number instead of setting errno, hence the test against 0.
  // Success only means the program started, not that it managed to show the file.
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0)
    throw std::runtime_error("cannot start xdg-open to show " + path);
  // The viewer outlives the call; a waiter reaps it so no zombie is left.
  std::thread([pid] {
    int status = 0;
    // A signal can interrupt the wait before the child ends, so EINTR means waiting again; any
    // other failure ends the thread.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

std::string Driver::clipboard_text() {
  return clipboard_;
}

void Driver::set_clipboard_text(std::string text) {
  clipboard_ = std::move(text);
}

void Driver::act_in(Form& form) {
  // show_modal counts the turn before calling here, so the first call sees 1 and closes with
  // Cancel. If a handler refuses that close, the second call sees 2 and throws, which ends a loop
  // that would otherwise go on forever.
  if (form.modal_turns() > 1)
    throw std::logic_error("modal form " + form.name() + " does not close without a person");
  form.close();
}

Driver& driver() {
  return *current;
}

Driver* set_driver(Driver* d) {
  Driver* previous = current;
  current = d ? d : &console;
  return previous;
}

ModalResult message_dialog(const std::string& text, DialogKind kind, std::vector<Button> buttons) {
  Prompt p;
  p.type = Prompt::Type::MessageDialog;
  p.dialog_kind = kind;
  // Confirmation is the kind left over, and it gets the question icon.
  p.icon = kind == DialogKind::Warning       ? Icon::Warning
           : kind == DialogKind::Error       ? Icon::Error
           : kind == DialogKind::Information ? Icon::Information
                                             : Icon::Question;
  p.text = text;
  p.buttons = std::move(buttons);
  return driver().answer(p);
}

ModalResult message_box(const std::string& text, const std::string& caption, Icon icon,
                        std::vector<Button> buttons) {
  Prompt p;
  p.type = Prompt::Type::MessageBox;
  p.caption = caption;
  p.icon = icon;
  p.text = text;
  p.buttons = std::move(buttons);
  return driver().answer(p);
}

std::optional<std::string> choose_file(const FilePrompt& prompt) {
  return driver().choose_file(prompt);
}

void open_file(const std::string& path) {
  driver().open_file(path);
}

std::string clipboard_text() {
  return driver().clipboard_text();
}

void set_clipboard_text(std::string text) {
  driver().set_clipboard_text(std::move(text));
}

ScriptedDriver::ScriptedDriver() : previous_(set_driver(this)) {}
ScriptedDriver::~ScriptedDriver() {
  // Each driver puts back the one it found, so nested scripted drivers must end in reverse order
  // of their construction.
  set_driver(previous_ == this ? nullptr : previous_);
}

ModalResult ScriptedDriver::answer(const Prompt& p) {
  // Recorded before an answer is looked for, so shown() also holds a prompt that then throws.
  shown_.push_back(p);
  if (!script_.empty()) {
    const ModalResult r = script_.front();
    script_.pop_front();
    return r;
  }
  if (p.buttons.size() == 1 && p.buttons[0] == Button::Ok) return ModalResult::Ok;
  throw UnscriptedPrompt("unscripted prompt: " + describe(p));
}

std::optional<std::string> ScriptedDriver::choose_file(const FilePrompt& p) {
  files_shown_.push_back(p);
  if (files_.empty()) throw UnscriptedPrompt("unscripted file dialog: " + p.caption);
  std::optional<std::string> r = std::move(files_.front());
  files_.pop_front();
  return r;
}

void ScriptedDriver::act_in(Form& form) {
  if (turns_.empty())
    throw UnscriptedPrompt("unscripted modal form: " + form.name() + " \"" + form.caption() + "\"");
  // The turn leaves the queue before its step runs, because the step may open a nested modal form
  // that takes the next turn.
  Turn turn = std::move(turns_.front());
  turns_.pop_front();
  // An empty name accepts any form, and names compare without regard to ASCII case. On a mismatch
  // the turn is already used up.
  if (!turn.form_name.empty() && !text::same_ascii_ci(turn.form_name, form.name()))
    throw UnscriptedPrompt("modal form " + form.name() + " shown where " + turn.form_name +
                           " was scripted");
  turns_taken_.push_back(form.name());
  turn.step(form);
}

std::string describe(const Prompt& p) {
  // Indexed by the value of DialogKind, so the order must match that enum: Confirmation is 3 and
  // gives "[confirmation] ".
  static const char* kinds[] = {"warning", "error", "information", "confirmation"};
  std::string s = p.type == Prompt::Type::MessageBox
                      ? "[box " + p.caption + "] "
                      : std::string("[") + kinds[static_cast<int>(p.dialog_kind)] + "] ";
  return s + p.text;
}

}  // namespace ui
