// Every message box and dialog that would wait for a person goes through the
// Driver: a person at a terminal, or a test that scripts the answers and reads
// back what was shown.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ui {

class Form;

enum class Icon { None, Warning, Error, Information, Question };
enum class Button { Ok, Cancel, Yes, No, Abort, Retry, Ignore, All, NoToAll, YesToAll, Close };
enum class ModalResult {
  None,
  Ok,
  Cancel,
  Abort,
  Retry,
  Ignore,
  Yes,
  No,
  All,
  NoToAll,
  YesToAll,
  Close
};

// The four kinds of the platform's message dialog; a message box has a caption instead.
enum class DialogKind { Warning, Error, Information, Confirmation };

struct Prompt {
  enum class Type { MessageDialog, MessageBox };
  Type type = Type::MessageDialog;
  std::string caption;  // message box caption; empty for a message dialog
  DialogKind dialog_kind = DialogKind::Information;
  Icon icon = Icon::None;
  std::string text;
  std::vector<Button> buttons;
};

// A file dialog: the person names the file to write (save, print to a file).
struct FilePrompt {
  enum class Type { Save, Print };
  Type type = Type::Save;
  std::string caption;
  std::string file_name;  // proposed name
  std::string folder;     // where the dialog starts; empty: wherever it likes
};

class Driver {
 public:
  virtual ~Driver();
  virtual ModalResult answer(const Prompt& prompt) = 0;
  // The chosen path; nullopt when the person cancels. By default: cancelled.
  virtual std::optional<std::string> choose_file(const FilePrompt& prompt);
  // The person's turn inside a modal form (Form::show_modal calls it until the
  // form lets go): type, press buttons, close it. By default nobody is there:
  // the form is closed with Cancel, and a form that stays open after that
  // fails with std::logic_error.
  virtual void act_in(Form& form);
  // Shows a file to the person with the system's viewer. By default the
  // program xdg-open, started with the path as its one argument (no shell).
  virtual void open_file(const std::string& path);
  // The clipboard that copy, cut and paste in the edits go through. By
  // default a text kept by the driver itself; a driver may answer from a
  // real clipboard.
  virtual std::string clipboard_text();
  virtual void set_clipboard_text(std::string text);

 private:
  std::string clipboard_;
};

// The driver in use; the default answers every prompt with its first button and
// writes it to standard error.
Driver& driver();
// Installs a driver (nullptr restores the default); returns the previous one.
Driver* set_driver(Driver* d);

ModalResult message_dialog(const std::string& text, DialogKind kind, std::vector<Button> buttons);
ModalResult message_box(const std::string& text, const std::string& caption, Icon icon,
                        std::vector<Button> buttons);
std::optional<std::string> choose_file(const FilePrompt& prompt);
void open_file(const std::string& path);
// The driver's clipboard.
std::string clipboard_text();
void set_clipboard_text(std::string text);

class UnscriptedPrompt : public std::logic_error {
 public:
  using std::logic_error::logic_error;
  ~UnscriptedPrompt() override;
};

// A driver for tests: answers from a script, records every prompt. A prompt whose
// only button is OK is answered OK when nothing is scripted; any other prompt
// without a scripted answer throws UnscriptedPrompt.
class ScriptedDriver : public Driver {
 public:
  ScriptedDriver();
  ~ScriptedDriver() override;
  void then(ModalResult answer) { script_.push_back(answer); }
  // The answer to the next file dialog (nullopt: cancel); a file dialog
  // without one throws UnscriptedPrompt.
  void then_file(std::optional<std::string> path) { files_.push_back(std::move(path)); }
  // The person's next turn inside a modal form: `step` runs against the form
  // shown (click this, type there; see person.h). Turns are taken in the order
  // they are scripted, nested modal forms included; when `form_name` is given
  // the form must have that name. A turn that leaves the form open takes the
  // next one; a modal form without a scripted turn throws UnscriptedPrompt.
  void then_in(std::function<void(Form&)> step) { turns_.push_back({{}, std::move(step)}); }
  void then_in(std::string form_name, std::function<void(Form&)> step) {
    turns_.push_back({std::move(form_name), std::move(step)});
  }
  // The same for a form of type F: `then_in_as<MyDialog>([](MyDialog& d) {...})`;
  // a form of another type throws UnscriptedPrompt.
  template <class F, class Step>
  void then_in_as(Step step) {
    then_in([step = std::move(step)](Form& f) mutable {
      F* typed = dynamic_cast<F*>(&f);
      if (!typed) throw UnscriptedPrompt("modal form of another type than scripted");
      step(*typed);
    });
  }
  ModalResult answer(const Prompt& prompt) override;
  std::optional<std::string> choose_file(const FilePrompt& prompt) override;
  void act_in(Form& form) override;
  // Records the file instead of showing it.
  void open_file(const std::string& path) override { files_opened_.push_back(path); }
  const std::vector<std::string>& files_opened() const { return files_opened_; }
  const std::vector<Prompt>& shown() const { return shown_; }
  const std::vector<FilePrompt>& files_shown() const { return files_shown_; }
  // The name of the form of every turn taken, in order.
  const std::vector<std::string>& turns_taken() const { return turns_taken_; }
  bool script_used_up() const { return script_.empty() && files_.empty() && turns_.empty(); }

 private:
  Driver* previous_;
  std::deque<ModalResult> script_;
  std::vector<Prompt> shown_;
  std::deque<std::optional<std::string>> files_;
  std::vector<FilePrompt> files_shown_;
  std::vector<std::string> files_opened_;
  struct Turn {
    std::string form_name;
    std::function<void(Form&)> step;
  };
  std::deque<Turn> turns_;
  std::vector<std::string> turns_taken_;
};

std::string describe(const Prompt& p);

}  // namespace ui
