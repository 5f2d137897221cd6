/*
 * Converts keys between their text, the KeyStroke and the KeyEvent. Parsing strips the modifiers
 * and looks the rest up as a character, a function key or a name in kNames; writing goes the other
 * way through the same table. KeyEvent::of starts from a key and derives its character, while
 * KeyEvent::typing starts from a character and derives the key.
 */
#include "platform/ui/keys.h"

#include <array>
#include <cctype>
#include <utility>

#include "platform/text/utf8.h"

namespace ui {
namespace {

struct Named {
  const char* name;
  int key;
};

// The first name of a key is the one written back.
constexpr std::array<Named, 22> kNames{{
    {"Backspace", key::Backspace},
    {"BkSp", key::Backspace},
    {"Tab", key::Tab},
    {"Enter", key::Enter},
    {"Return", key::Enter},
    {"Esc", key::Escape},
    {"Escape", key::Escape},
    {"Space", key::Space},
    {"PgUp", key::PageUp},
    {"PageUp", key::PageUp},
    {"PgDn", key::PageDown},
    {"PageDown", key::PageDown},
    {"End", key::End},
    {"Home", key::Home},
    {"Left", key::Left},
    {"Up", key::Up},
    {"Right", key::Right},
    {"Down", key::Down},
    {"Ins", key::Insert},
    {"Insert", key::Insert},
    {"Del", key::Delete},
    {"Delete", key::Delete},
}};

// The name must not be empty, since its first character is read unchecked; parse_key_stroke sees
// to that.
std::optional<int> key_of(std::string_view name) {
  if (name.size() == 1) {
    const unsigned char c = static_cast<unsigned char>(name[0]);
    if (std::isalnum(c)) return std::toupper(c);
    return std::nullopt;
  }
  // At most two characters follow the F, so n cannot overflow; F0 and F13 are refused. A name of
  // up to three letters that starts with F would never reach kNames.
  if ((name[0] == 'F' || name[0] == 'f') && name.size() <= 3) {
    int n = 0;
    for (char c : name.substr(1)) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
      n = n * 10 + (c - '0');
    }
    if (n >= 1 && n <= 12) return key::f(n);
    return std::nullopt;
  }
  for (const Named& k : kNames)
    if (text::same_ascii_ci(k.name, name)) return k.key;
  return std::nullopt;
}

}  // namespace

std::optional<KeyStroke> parse_key_stroke(std::string_view text) {
  KeyStroke s;
  // Success with key 0, unlike nullopt: a menu item without a shortcut is parsed this way.
  if (text.empty()) return s;
  while (true) {
    const auto plus = text.find('+', 1);  // "+" alone would be a key name
    if (plus == std::string_view::npos) break;
    const std::string_view mod = text.substr(0, plus);
    if (text::same_ascii_ci(mod, "Ctrl")) {
      s.ctrl = true;
    } else if (text::same_ascii_ci(mod, "Shift")) {
      s.shift = true;
    } else if (text::same_ascii_ci(mod, "Alt")) {
      s.alt = true;
    } else {
      return std::nullopt;
    }
    text.remove_prefix(plus + 1);
  }
  // A text that ends after a modifier, such as "Ctrl+", leaves nothing to name the key.
  if (text.empty()) return std::nullopt;
  const auto k = key_of(text);
  if (!k) return std::nullopt;
  s.key = *k;
  return s;
}

std::string key_stroke_text(const KeyStroke& s) {
  if (s.empty()) return {};
  std::string t;
  if (s.ctrl) t += "Ctrl+";
  if (s.shift) t += "Shift+";
  if (s.alt) t += "Alt+";
  if ((s.key >= 'A' && s.key <= 'Z') || (s.key >= '0' && s.key <= '9')) {
    t += static_cast<char>(s.key);
  } else if (s.key >= key::F1 && s.key <= key::f(12)) {
    // Key 116 gives 116 - 112 + 1 = 5, so "F5".
    t += "F" + std::to_string(s.key - key::F1 + 1);
  } else {
    for (const Named& k : kNames)
      if (k.key == s.key) return t + k.name;
    // A code without a name is still written, but parse_key_stroke does not read this form back.
    t += "#" + std::to_string(s.key);
  }
  return t;
}

KeyEvent KeyEvent::of(const KeyStroke& s) {
  KeyEvent e;
  e.key = s.key;
  e.shift = s.shift;
  e.ctrl = s.ctrl;
  e.alt = s.alt;
  if (s.ctrl || s.alt) return e;
  if (s.key >= 'A' && s.key <= 'Z') {
    e.ch = s.shift ? s.key : s.key - 'A' + 'a';
  } else if (s.key >= '0' && s.key <= '9' && !s.shift) {
    e.ch = s.key;
  } else if (s.key == key::Enter) {
    e.ch = '\r';
  } else if (s.key == key::Backspace || s.key == key::Escape || s.key == key::Space ||
             s.key == key::Tab) {
    e.ch = s.key;
  }
  return e;
}

// A character without a key code, such as '+', keeps key 0. Its stroke is then empty, so it
// matches no menu shortcut.
KeyEvent KeyEvent::typing(char32_t ch) {
  KeyEvent e;
  e.ch = ch;
  if (ch >= 'a' && ch <= 'z') {
    e.key = static_cast<int>(ch - 'a' + 'A');
  } else if (ch >= 'A' && ch <= 'Z') {
    e.key = static_cast<int>(ch);
    e.shift = true;
  } else if ((ch >= '0' && ch <= '9') || ch == ' ') {
    e.key = static_cast<int>(ch);
  } else if (ch == '\r' || ch == '\n') {
    e.key = key::Enter;
    e.ch = '\r';
  } else if (ch == 8 || ch == 9 || ch == 27) {
    e.key = static_cast<int>(ch);
  }
  return e;
}

}  // namespace ui
