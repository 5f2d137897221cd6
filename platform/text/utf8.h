// UTF-8 helpers. Texts are UTF-8 in memory; a "character" is a code point.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace text {

// Length of the well-formed UTF-8 sequence that starts at s[i] (1 for ASCII)
// and its code point; 0 when the bytes there are malformed.
std::size_t decode_utf8(std::string_view s, std::size_t i, char32_t& cp);

// Decodes to code points; a malformed sequence yields U+FFFD for its first byte.
std::u32string to_u32(std::string_view utf8);
std::string to_utf8(std::u32string_view cps);
void append_utf8(std::string& out, char32_t cp);

namespace detail {

// Continuation bytes (10xxxxxx) among the bytes of w.
inline std::size_t continuation_bytes(std::uint64_t w) {
  w &= 0x8080808080808080ULL & ~(w << 1);
  return w ? static_cast<std::size_t>(std::popcount(w)) : 0;
}

template <class Word>
std::uint64_t load(const char* p) {
  Word w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

}  // namespace detail

// Number of code points: the bytes that are not continuation bytes, counted a
// word at a time; a short text or the end of a long one is read as two words
// that overlap, the overlap shifted out of the second (inline: the record
// writers count the characters of every field).
[[gnu::always_inline]] inline std::size_t length(std::string_view utf8) {
  using detail::continuation_bytes, detail::load;
  const char* p = utf8.data();
  const std::size_t size = utf8.size();
  std::size_t cont = 0;
  if (size >= 8) {
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) cont += continuation_bytes(load<std::uint64_t>(p + i));
    if (i < size)
      cont += continuation_bytes(load<std::uint64_t>(p + size - 8) >> (8 * (8 - (size - i))));
  } else if (size >= 4) {
    cont = continuation_bytes(load<std::uint32_t>(p)) +
           continuation_bytes(load<std::uint32_t>(p + size - 4) >> (8 * (8 - size)));
  } else if (size >= 2) {
    cont = continuation_bytes(load<std::uint16_t>(p)) +
           continuation_bytes(load<std::uint16_t>(p + size - 2) >> (8 * (4 - size)));
  } else if (size == 1) {
    cont = continuation_bytes(static_cast<unsigned char>(p[0]));
  }
  return size - cont;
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
inline std::size_t ascii_prefix(std::string_view utf8) {
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  std::size_t i = 0;
  for (; i + 8 <= utf8.size(); i += 8) {
    const std::uint64_t w = detail::load<std::uint64_t>(utf8.data() + i);
    if (w & kHigh) return i + static_cast<std::size_t>(std::countr_zero(w & kHigh)) / 8;
  }
  while (i < utf8.size() && static_cast<unsigned char>(utf8[i]) < 0x80) ++i;
  return i;
}
// The letters a to z of eight bytes below 0x80 in capitals, all at once: a byte
// from 'a' on gets its top bit from the first sum, a byte past 'z' from the
// second; neither sum carries into the next byte.
inline std::uint64_t upper_ascii_word(std::uint64_t w) {
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  const std::uint64_t from_a = w + kOnes * (0x80 - 'a');
  const std::uint64_t past_z = w + kOnes * (0x80 - 'z' - 1);
  return w ^ (((from_a & ~past_z) & kHigh) >> 2);
}
// The first n / last n code points (all of them when there are fewer).
std::string first(std::string_view utf8, std::size_t n);
std::string last(std::string_view utf8, std::size_t n);
// Upper-cases the letters a to z only; every other character is kept.
std::string upper_ascii(std::string_view utf8);
// Upper-cases every letter of the Latin alphabets, accented ones included
// ("ção" gives "ÇÃO"); a letter without a capital (ß) is kept.
std::string upper_letters(std::string_view utf8);
// The same in place over text[from, size), as far as the first character of
// three or more bytes or malformed byte (from which on upper_letters forms the
// rest; the letters of one and two bytes keep their length): returns where it
// stopped, `size` when it did all. Bytes before `from` are read, never changed.
std::size_t upper_letters_in_place(char* text, std::size_t from, std::size_t size);
// The text without the characters at or below the blank (controls included) at both ends.
inline std::string_view trim_controls(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}
// Equal when the letters a to z are taken as A to Z.
bool same_ascii_ci(std::string_view a, std::string_view b);

}  // namespace text
