/*
 * Turns the box's text into a number and back, and filters the keys typed into it. No number is
 * stored: Value() parses the text at each call and SetValue() writes it back through
 * FormataNumero(). Entering the box rewrites the text without thousands separators, handle_key()
 * then keeps it in a shape Value() can read, and exit_step() checks the range before the focus may
 * leave.
 */
#include "framework/num_edit.h"

#include <cstdio>
#include <cstdlib>

#include "platform/text/format.h"
#include "platform/text/utf8.h"

namespace {

char32_t decimal_separator() {
  // Going through unsigned char keeps a separator above 127 from becoming a huge code point where
  // char is signed.
  return static_cast<unsigned char>(text::format_settings().decimal_separator);
}

bool is_digit(char32_t c) {
  return c >= '0' && c <= '9';
}

}  // namespace

TNumEdit::TNumEdit(ui::Component* owner, std::string name, ui::Control* parent)
    : ui::Edit(owner, std::move(name), parent) {}

TNumEdit::~TNumEdit() = default;

long double TNumEdit::Value() const {
  const std::string t = text();
  // A text equal to the control's own name counts as zero, so the 1 in "NumEdit1" is not read as a
  // value.
  if (!name().empty() && t == name()) return 0;
  const char separator = text::format_settings().decimal_separator;
  // The plain number in C notation, from "0" and the digits on.
  std::string plain = "0";
  bool has_separator = false;
  // With a comma as separator, "-1.234,56" is collected as "01234.56"; the sign is put back at the
  // end, giving -1234.56.
  for (char c : t) {
    if (c >= '0' && c <= '9') {
      plain += c;
    } else if (c == separator && !has_separator) {
      plain += '.';
      has_separator = true;
    }
  }
  if (plain == "0") return 0;
  long double value = std::strtold(plain.c_str(), nullptr);
  if (!t.empty() && t.front() == '-') value = -value;
  return value;
}

std::string FormataNumero(long double value, int decimals, bool thousands) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%.*Lf", decimals, value);
  std::string s = buffer;
  bool negative = !s.empty() && s.front() == '-';
  if (negative) s.erase(0, 1);
  if (s.find_first_not_of("0.") == std::string::npos) negative = false;  // no "-0,00"
  const std::size_t point = s.find('.');
  std::string whole = s.substr(0, point);
  const std::string fraction = point == std::string::npos ? std::string() : s.substr(point + 1);
  if (thousands) {
    const char sep = text::format_settings().thousand_separator;
    // Working from the right leaves the positions still to come unchanged: "1234567" gets a
    // separator at 4 and then at 1, giving "1.234.567" with a point.
    for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3)
      whole.insert(static_cast<std::size_t>(at), 1, sep);
  }
  std::string out = negative ? "-" : "";
  out += whole;
  if (!fraction.empty()) {
    out += text::format_settings().decimal_separator;
    out += fraction;
  }
  return out;
}

std::string TNumEdit::Fixed(long double value, bool thousands) const {
  return FormataNumero(value, static_cast<int>(decimals_), thousands);
}

void TNumEdit::SetValue(long double value) {
  set_text(Fixed(value, false));
  if (focused()) select_all();
}

void TNumEdit::SetDecimals(std::uint8_t decimals) {
  // The text is rewritten with the new count, so decimals beyond it are rounded away for good:
  // 1.75 becomes 2 with no decimals.
  const long double value = Value();
  decimals_ = decimals;
  SetValue(value);
}

void TNumEdit::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  if (focused()) select_all();
}

std::string TNumEdit::FormattedValue() const {
  return Fixed(Value(), show_separator_);
}

std::string TNumEdit::DisplayText() const {
  return focused() ? text() : FormattedValue();
}

std::string TNumEdit::VisibleSelection() const {
  return focused() || !HideSelection ? selected_text() : std::string();
}

void TNumEdit::enter_step() {
  set_text(Fixed(Value(), false));
  select_all();
}

bool TNumEdit::exit_step() {
  const long double value = Value();
  const bool unchecked = MinValue == 0 && MaxValue == 0;
  if (unchecked || (MinValue <= value && value <= MaxValue)) return true;
  if (OnOutOfRange)
    OnOutOfRange(*this);
  else
    Beep();
  select_all();
  if (can_focus()) set_focus();  // also ends a focus move under way
  return false;
}

void TNumEdit::handle_key(ui::KeyEvent& e) {
  // Copy, cut and paste go through the toolkit's clipboard; a read-only box
  // changes nothing.
  if (is_clipboard_key(e) || read_only) return ui::Edit::handle_key(e);
  if (e.ch == 0 || e.ctrl || e.alt) return;
  const char32_t separator = decimal_separator();
  char32_t c = e.ch;
  // Comma and point both type the separator in use. The event itself is changed because the base
  // class receives it at the end.
  if (c == ',' || c == '.') c = separator;
  e.ch = c;
  // Enter, Esc and Tab type nothing: they are left to the form.
  if (c < 32 && c != ui::key::Backspace) return;

  auto discard = [&](bool beep) {
    e.handled = true;
    if (beep) Beep();
  };
  const bool allowed = c == ui::key::Backspace || c == separator || c == '-' || is_digit(c);
  if (!allowed) return discard(true);

  std::u32string t = text::to_u32(text());
  const int length = static_cast<int>(t.size());
  const bool all_selected = length > 0 && sel_length() == length;
  const bool negative = Value() < 0;
  // With the caret before the minus, nothing but another minus is taken: a digit there would give
  // "5-12", which Value() reads as 512.
  if (negative && sel_start() == 0 && sel_length() == 0 && c != '-') return discard(true);
  if (c == separator && decimals_ == 0) return discard(true);

  // When the whole text is selected, the minus goes on to the base class and replaces it, which
  // starts a negative number. Otherwise a zero value has no sign to toggle and the key is dropped
  // without a beep.
  if (c == '-' && !all_selected) {
    // The sign toggles; the caret keeps its place among the digits.
    int caret = sel_start();
    if (negative && !t.empty() && t.front() == '-') {
      t.erase(0, 1);
      caret = caret > 0 ? caret - 1 : 0;
    } else if (!negative && Value() > 0) {
      t.insert(t.begin(), U'-');
      ++caret;
    } else {
      return discard(false);
    }
    set_text(text::to_utf8(t));
    select(caret, 0);
    return discard(false);
  }

  const std::size_t at = t.find(separator);
  const bool has_separator = at != std::u32string::npos;
  if (c == separator && !all_selected) {
    if (has_separator) {
      select(static_cast<int>(at) + 1, 0);
      return discard(false);
    }
    // Only Decimals characters may follow the separator.
    const int start = sel_start(), count = sel_length();
    const int end = start + count;
    // With two decimals and the caret after the 12 of "123456", the text is cut to "1234", so that
    // the separator then makes it "12,34".
    if (length - end > decimals_) {
      t.resize(static_cast<std::size_t>(end + decimals_));
      set_text(text::to_utf8(t));
      select(start, count);
    }
  } else if (c != separator && has_separator && sel_length() == 0 &&
             sel_start() > static_cast<int>(at) && length - static_cast<int>(at) - 1 >= decimals_) {
    // The decimals are complete: a digit overtypes, at the end nothing is typed.
    if (sel_start() < length) {
      if (is_digit(c)) {
        // With two decimals, typing 9 just behind the comma of "1,23" first drops the last digit,
        // leaving "1,2"; the base class then inserts the 9, giving "1,92".
        const int caret = sel_start();
        t.pop_back();
        set_text(text::to_utf8(t));
        select(caret, 0);
      }
    } else if (c != ui::key::Backspace) {
      return discard(true);
    }
  }
  ui::Edit::handle_key(e);
}
