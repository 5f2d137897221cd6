// Text boxes: a one-line edit (text, selection, read-only, maximum length)
// and a multi-line memo. While focused they type the characters of the keys
// they receive; positions and lengths count Unicode code points.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace ui {

class Edit : public Control {
 public:
  using Control::Control;
  ~Edit() override;

  bool takes_focus() const override { return true; }
  std::string text() const override { return text_; }
  // Replaces the text, puts the caret at its end; on_change runs when it differs.
  void set_text(const std::string& text) override;

  int sel_start() const { return sel_start_; }
  int sel_length() const { return sel_length_; }
  // Clamped to the text.
  void select(int start, int length);
  void select_all();
  std::string selected_text() const;
  // Replaces the selection by `text` (cut to the maximum length) and puts the
  // caret after it.
  void replace_selection(const std::string& text);

  bool read_only = false;
  int max_length = 0;  // 0: no limit
  std::function<void(Edit&)> on_change;

  // Through the driver's clipboard: copy the selection (nothing when none is
  // selected), cut it, and paste over it. A read-only box only copies.
  void copy_to_clipboard();
  void cut_to_clipboard();
  void paste_from_clipboard();
  // Ctrl+C, Ctrl+X and Ctrl+V, or the control characters they type.
  static bool is_clipboard_key(const KeyEvent& e);

 protected:
  // A character replaces the selection; Backspace deletes it or the character
  // before the caret; the clipboard keys copy, cut and paste. Read-only boxes
  // take the characters without typing them.
  void handle_key(KeyEvent& e) override;

 private:
  void change(std::u32string text, int caret);

  std::string text_;
  int sel_start_ = 0, sel_length_ = 0;
};

// Several lines; Enter types a line break. Lines are joined by CR LF.
class Memo : public Edit {
 public:
  using Edit::Edit;
  ~Memo() override;

  std::vector<std::string> lines() const;
  void set_lines(const std::vector<std::string>& lines);

 protected:
  void handle_key(KeyEvent& e) override;
};

}  // namespace ui
