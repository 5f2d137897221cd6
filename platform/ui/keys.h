// Keys: key codes, key strokes with their modifiers ("Ctrl+N", "F5", "Del"),
// and the key event that a form offers to its handlers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ui {

// Key codes. Letters and digits are their upper-case ASCII codes ('A', '7').
namespace key {
constexpr int Backspace = 8, Tab = 9, Enter = 13, Escape = 27, Space = 32;
constexpr int PageUp = 33, PageDown = 34, End = 35, Home = 36;
constexpr int Left = 37, Up = 38, Right = 39, Down = 40;
constexpr int Insert = 45, Delete = 46;
constexpr int F1 = 112;  // F1 … F12 follow one after another
constexpr int f(int n) {
  return F1 + n - 1;
}
}  // namespace key

struct KeyStroke {
  int key = 0;
  bool shift = false, ctrl = false, alt = false;
  bool operator==(const KeyStroke&) const = default;
  bool empty() const { return key == 0; }
};

// "Ctrl+N", "Shift+F5", "Alt+Enter", "Del", "Ctrl+Delete", "Esc", "Ins", "PgDn":
// modifiers joined by '+', names without regard to case; nullopt when the text
// names no key. An empty text is the empty stroke.
std::optional<KeyStroke> parse_key_stroke(std::string_view text);
// The text of a stroke in the form "Ctrl+Shift+F5"; empty for the empty stroke.
std::string key_stroke_text(const KeyStroke& stroke);

// One key press as a form receives it. `ch` is the character the key types
// (0 for keys that type none); a handler may change it or mark the event
// handled, which ends its way through the form.
struct KeyEvent {
  int key = 0;
  char32_t ch = 0;
  bool shift = false, ctrl = false, alt = false;
  bool handled = false;

  KeyStroke stroke() const { return {key, shift, ctrl, alt}; }
  // The event of a stroke, with the character it types ("A" types 'a', Shift+A
  // 'A', Enter '\r', Backspace 8, Esc 27, Space ' '; with Ctrl or Alt none).
  static KeyEvent of(const KeyStroke& stroke);
  // The event of typing one character: its key code when it has one.
  static KeyEvent typing(char32_t ch);
};

}  // namespace ui
