#include "writers/word_wrap.h"

#include "platform/text/utf8.h"

namespace writers {

// MS Sans Serif at 11 pixels: the advance of each printable ASCII character
// from the blank (32) to the tilde (126). A letter with an accent takes its
// plain letter's width; any other character 6 pixels.
namespace {

constexpr unsigned char kAscii[95] = {
    // space ! " # $ % & ' ( ) * + , - . /
    3, 2, 4, 6, 6, 9, 7, 2, 3, 3, 4, 6, 3, 3, 3, 3,
    // 0-9
    6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
    // : ; < = > ? @
    3, 3, 6, 6, 6, 6, 11,
    // A-Z
    7, 7, 8, 8, 7, 6, 8, 8, 2, 5, 7, 6, 8, 8, 8, 7, 8, 8, 7, 6, 8, 7, 11, 7, 7, 7,
    // [ \ ] ^ _ `
    3, 3, 3, 5, 6, 3,
    // a-z
    6, 6, 5, 6, 6, 3, 6, 6, 2, 2, 5, 2, 8, 6, 6, 6, 6, 3, 5, 3, 6, 5, 9, 5, 5, 5,
    // { | } ~
    3, 2, 3, 6};

// The plain letter of an accented Latin-1 letter, or 0.
char32_t plain_letter(char32_t c) {
  static constexpr char kLatin1[] =
      "AAAAAAACEEEEIIIIDNOOOOO*OUUUUYPsaaaaaaaceeeeiiiidnooooo/ouuuuypy";
  if (c >= 0xC0 && c <= 0xFF) {
    const char p = kLatin1[c - 0xC0];
    return p == '*' || p == '/' ? 0 : static_cast<char32_t>(p);
  }
  return 0;
}

bool is_blank(char32_t c) {
  return c == U' ' || c == U'\t';
}

}  // namespace

int character_width(char32_t c) {
  if (c >= 32 && c <= 126) return kAscii[c - 32];
  if (const char32_t p = plain_letter(c)) return kAscii[p - 32];
  return 6;
}

int text_width(std::string_view utf8) {
  int w = 0;
  for (const char32_t c : text::to_u32(utf8)) w += character_width(c);
  return w;
}

namespace {

// Breaks one paragraph (no line breaks in it) into lines.
void wrap_paragraph(const std::u32string& p, int width, std::vector<std::string>& out) {
  std::size_t i = 0;
  if (p.empty()) {
    out.emplace_back();
    return;
  }
  while (i < p.size()) {
    // Take words while they fit; `end` is where the line ends, `next` where the
    // next line starts.
    std::size_t end = i, at = i;
    int used = 0;
    bool any_word = false;
    while (at < p.size()) {
      std::size_t blanks_end = at;
      int blanks_width = 0;
      while (blanks_end < p.size() && is_blank(p[blanks_end]))
        blanks_width += character_width(p[blanks_end++]);
      std::size_t word_end = blanks_end;
      int word_width = 0;
      while (word_end < p.size() && !is_blank(p[word_end]))
        word_width += character_width(p[word_end++]);
      if (used + blanks_width + word_width <= width) {
        used += blanks_width + word_width;
        end = at = word_end;
        any_word = any_word || word_end > blanks_end;
        continue;
      }
      if (!any_word && word_end > blanks_end) {
        // A word wider than the line: split it where it overflows.
        std::size_t cut = blanks_end;
        int w = used + blanks_width;
        while (cut < word_end && (cut == blanks_end || w + character_width(p[cut]) <= width))
          w += character_width(p[cut++]);
        end = at = cut;
      }
      break;
    }
    out.push_back(text::to_utf8(p.substr(i, end - i)));
    // The blanks at the break go with it.
    while (at < p.size() && is_blank(p[at])) ++at;
    i = at;
  }
}

}  // namespace

std::vector<std::string> wrap_words(std::string_view utf8, int width) {
  const std::u32string t = text::to_u32(utf8);
  std::vector<std::string> out;
  std::u32string paragraph;
  for (std::size_t i = 0; i <= t.size(); ++i) {
    if (i < t.size() && t[i] != U'\r' && t[i] != U'\n') {
      paragraph += t[i];
      continue;
    }
    if (i == t.size() && paragraph.empty() && !out.empty()) break;  // a final line break
    wrap_paragraph(paragraph, width, out);
    paragraph.clear();
    if (i < t.size() && t[i] == U'\r' && i + 1 < t.size() && t[i + 1] == U'\n') ++i;
  }
  return out;
}

}  // namespace writers
