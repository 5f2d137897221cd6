/*
 * Keeps an edit's text as UTF-8 while the selection counts code points, so editing converts to
 * UTF-32, changes the string there and converts back. Typing, Backspace, cut and paste all meet in
 * replace_selection, which hands the result to change, where the text is stored and on_change
 * runs. The read-only check sits in the key and clipboard methods, so code can still set the text
 * of a read-only box. Memo adds line breaks on top of this.
 */
#include "platform/ui/edit.h"

#include <algorithm>

#include "platform/text/utf8.h"
#include "platform/ui/driver.h"
#include "platform/ui/static_controls.h"

namespace ui {

Label::~Label() = default;
Panel::~Panel() = default;
Edit::~Edit() = default;
Memo::~Memo() = default;

void Edit::set_text(const std::string& text) {
  change(text::to_u32(text), -1);
}

// A negative caret means the end of the text. The selection is settled before on_change runs, so a
// handler sees positions that fit the new text; the caret moves even when the text is the same and
// no handler runs.
void Edit::change(std::u32string text, int caret) {
  std::string utf8 = text::to_utf8(text);
  const int length = static_cast<int>(text.size());
  sel_start_ = caret < 0 ? length : std::min(caret, length);
  sel_length_ = 0;
  if (utf8 == text_) return;
  text_ = std::move(utf8);
  if (on_change) on_change(*this);
}

void Edit::select(int start, int length) {
  const int size = static_cast<int>(text::length(text_));
  sel_start_ = std::clamp(start, 0, size);
  // Start is clamped first, so the upper bound here cannot be negative: select(2, 5) on "abc"
  // selects one character.
  sel_length_ = std::clamp(length, 0, size - sel_start_);
}

void Edit::select_all() {
  select(0, static_cast<int>(text::length(text_)));
}

std::string Edit::selected_text() const {
  const std::u32string t = text::to_u32(text_);
  return text::to_utf8(
      t.substr(static_cast<std::size_t>(sel_start_), static_cast<std::size_t>(sel_length_)));
}

void Edit::replace_selection(const std::string& text) {
  std::u32string t = text::to_u32(text_);
  std::u32string insert = text::to_u32(text);
  t.erase(static_cast<std::size_t>(sel_start_), static_cast<std::size_t>(sel_length_));
  if (max_length > 0) {
    // The selection is already gone, so its space counts as free. With a limit of 6, replacing
    // "bc" in "abcdef" by "xyz" leaves room for 2, giving "axydef" with the caret at 3. Text set
    // by code may exceed the limit; the comparison keeps the unsigned subtraction from wrapping.
    const std::size_t room = t.size() < static_cast<std::size_t>(max_length)
                                 ? static_cast<std::size_t>(max_length) - t.size()
                                 : 0;
    if (insert.size() > room) insert.resize(room);
  }
  t.insert(static_cast<std::size_t>(sel_start_), insert);
  change(std::move(t), sel_start_ + static_cast<int>(insert.size()));
}

void Edit::copy_to_clipboard() {
  if (sel_length_ > 0) set_clipboard_text(selected_text());
}

void Edit::cut_to_clipboard() {
  if (read_only || sel_length_ == 0) return copy_to_clipboard();
  copy_to_clipboard();
  replace_selection({});
}

void Edit::paste_from_clipboard() {
  if (!read_only) replace_selection(clipboard_text());
}

namespace {

// The clipboard command of a key: 'C', 'X', 'V', or 0 for none.
char clipboard_command(const KeyEvent& e) {
  if (e.alt) return 0;
  if (e.ctrl && !e.shift && (e.key == 'C' || e.key == 'X' || e.key == 'V'))
    return static_cast<char>(e.key);
  // Other Ctrl combinations, Ctrl+Shift+C among them, are no clipboard command whatever character
  // they carry.
  if (e.ctrl) return 0;
  switch (e.ch) {
    case 3:
      return 'C';
    case 24:
      return 'X';
    case 22:
      return 'V';
    default:
      return 0;
  }
}

}  // namespace

bool Edit::is_clipboard_key(const KeyEvent& e) {
  return clipboard_command(e) != 0;
}

void Edit::handle_key(KeyEvent& e) {
  if (const char command = clipboard_command(e)) {
    e.handled = true;
    if (command == 'C') copy_to_clipboard();
    if (command == 'X') cut_to_clipboard();
    if (command == 'V') paste_from_clipboard();
    return;
  }
  // These keys stay unhandled, so the form can still try them as menu shortcuts.
  if (e.ch == 0 || e.ctrl || e.alt) return;
  if (e.ch == key::Backspace) {
    e.handled = true;
    if (read_only) return;
    // Without a selection, the character before the caret is selected and then deleted like one.
    // At the start of the text nothing is removed and on_change stays silent.
    if (sel_length_ == 0 && sel_start_ > 0) select(sel_start_ - 1, 1);
    replace_selection({});
  } else if (e.ch >= 32 && e.ch != 127) {
    e.handled = true;
    if (read_only) return;
    std::string c;
    text::append_utf8(c, e.ch);
    replace_selection(c);
  }
}

std::vector<std::string> Memo::lines() const {
  std::vector<std::string> out;
  const std::string t = text();
  // An empty text has no lines, but a trailing break adds an empty one: "a\r\n" gives "a" and "".
  if (t.empty()) return out;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = t.find('\n', from);
    std::string line = t.substr(from, at == std::string::npos ? std::string::npos : at - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(std::move(line));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return out;
}

void Memo::set_lines(const std::vector<std::string>& lines) {
  std::string t;
  for (std::size_t i = 0; i < lines.size(); ++i) t += (i ? "\r\n" : "") + lines[i];
  set_text(t);
}

void Memo::handle_key(KeyEvent& e) {
  if (e.key == key::Enter && !e.ctrl && !e.alt) {
    // Marked handled even when read-only; otherwise Enter would go on to the form's default
    // button.
    e.handled = true;
    if (!read_only) replace_selection("\r\n");
    return;
  }
  Edit::handle_key(e);
}

}  // namespace ui
