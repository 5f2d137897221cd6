// UTF-8 helpers. Texts are UTF-8 in memory; a "character" is a code point.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace text {

// Decodes to code points; a malformed sequence yields U+FFFD for its first byte.
std::u32string to_u32(std::string_view utf8);
std::string to_utf8(std::u32string_view cps);
void append_utf8(std::string& out, char32_t cp);

// Number of code points: the bytes that are not continuation bytes, counted
// eight at a time (inline: the record writers count the characters of every field).
inline std::size_t length(std::string_view utf8) {
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  std::size_t n = utf8.size(), i = 0;
  for (; i + 8 <= utf8.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, utf8.data() + i, 8);
    // A continuation byte has its top bit set and the next one clear.
    if (w & kHigh) n -= static_cast<std::size_t>(std::popcount(w & ~(w << 1) & kHigh));
  }
  for (; i < utf8.size(); ++i) n -= (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80;
  return n;
}
// Byte offset just after the first n code points (the size when there are fewer),
// counting code points as length() does.
inline std::size_t byte_offset(std::string_view utf8, std::size_t n) {
  std::size_t i = 0;
  for (; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
      if (n == 0) return i;
      --n;
    }
  }
  return i;
}
// Number of bytes before the first one at or above 0x80 (the whole text when it
// is plain ASCII), looked at eight bytes at a time.
std::size_t ascii_prefix(std::string_view utf8);
// The first n / last n code points (all of them when there are fewer).
std::string first(std::string_view utf8, std::size_t n);
std::string last(std::string_view utf8, std::size_t n);
// Upper-cases the letters a to z only; every other character is kept.
std::string upper_ascii(std::string_view utf8);
// Upper-cases every letter of the Latin alphabets, accented ones included
// ("ção" gives "ÇÃO"); a letter without a capital (ß) is kept.
std::string upper_letters(std::string_view utf8);
// The same over s from byte `from` on, in place: the letters of one and two
// bytes keep their length, so only a text with longer or malformed sequences is
// formed anew.
void upper_letters_in_place(std::string& s, std::size_t from = 0);
// The text without the characters at or below the blank (controls included) at both ends.
std::string_view trim_controls(std::string_view utf8);
// Equal when the letters a to z are taken as A to Z.
bool same_ascii_ci(std::string_view a, std::string_view b);

}  // namespace text
