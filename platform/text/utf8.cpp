/*
 * Converts between UTF-8 bytes and code points, cuts texts by code point and upper-cases letters.
 * decode_utf8 and append_utf8 handle one code point each, and to_u32 and to_utf8 loop over them.
 * upper_letters goes through code points unless the text is plain ASCII, while
 * upper_letters_in_place edits the bytes and stops at what it cannot do in two bytes. Both take
 * their accented capitals from capital(), so a change there reaches both.
 */
#include "platform/text/utf8.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace text {

// The caller must keep i below s.size(), since the first byte is read unchecked. On a return of 0,
// cp may hold a partial value and must not be used.
std::size_t decode_utf8(std::string_view s, std::size_t i, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  std::size_t n;
  char32_t min;
  // The lead byte gives the length, the top bits of the code point and the least value that needs
  // this length. For C3 A9: n is 2, cp starts as 3, then 3 << 6 | 0x29 gives 0xE9.
  if ((b0 & 0xE0) == 0xC0) {
    n = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    n = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    n = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Refuses overlong forms (E0 80 80 decodes to 0, below 0x800), values past the Unicode range and
  // surrogates.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::u32string to_u32(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    char32_t cp;
    const std::size_t len = decode_utf8(s, i, cp);
    out += len ? cp : U'\uFFFD';
    // Moving one byte after a failure lets decoding pick up again at the next good byte: E2 82 41
    // gives U+FFFD twice, then 'A'.
    i += len ? len : 1;
  }
  return out;
}

std::string to_utf8(std::u32string_view cps) {
  std::string out;
  out.reserve(cps.size());
  for (char32_t cp : cps) append_utf8(out, cp);
  return out;
}

std::string first(std::string_view s, std::size_t n) {
  return std::string(s.substr(0, byte_offset(s, n)));
}

std::string last(std::string_view s, std::size_t n) {
  // The comparison with total comes first because total - n is unsigned and would wrap. For "ação"
  // and n = 2, the offset of code point 2 is 3, which leaves "ão".
  const std::size_t total = length(s);
  return total <= n ? std::string(s) : std::string(s.substr(byte_offset(s, total - n)));
}

std::string upper_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

namespace {

char32_t capital(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c < 0xE0) return c;
  if (c <= 0xFE) return c == 0xF7 ? c : c - 0x20;  // à..þ, not the division sign
  if (c == 0xFF) return 0x178;                     // ÿ
  // Latin Extended-A: pairs of capital and small letter, the small one second.
  const bool odd = c & 1;
  // Here capitals are even, so 0x101 becomes 0x100; in the ranges of the next line they are odd,
  // so 0x17E becomes 0x17D.
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return odd ? c - 1 : c;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return odd ? c : c - 1;
  return c;
}

}  // namespace

std::string upper_letters(std::string_view s) {
  if (ascii_prefix(s) == s.size()) return upper_ascii(s);
  // Malformed bytes come back as U+FFFD, three bytes each, so the result can be longer than s.
  std::u32string cps = to_u32(s);
  for (char32_t& c : cps) c = capital(c);
  return to_utf8(cps);
}

std::size_t upper_letters_in_place(char* const p, std::size_t from, std::size_t size) {
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  for (std::size_t i = from; i < size;) {
    if (size >= 8) {
      // The eight bytes from i on, or the last eight of the text when fewer
      // remain (the bytes before i are left as they are): the ASCII ones before
      // the first byte at or above 0x80 are capitalised at once.
      const std::size_t base = std::min(i, size - 8);
      std::uint64_t w;
      std::memcpy(&w, p + base, 8);
      // Masks out the bytes before i, taking the first byte in memory as the lowest of the word.
      // With size 10 and i 8, base is 2 and the shift is 48, which leaves the top two bytes.
      const std::uint64_t ahead = ~std::uint64_t{0} << (8 * (i - base));
      const std::uint64_t high = w & kHigh & ahead;
      const std::size_t stop = high ? std::countr_zero(high) / 8 : 8;
      // stop == 8 is split off because shifting a 64-bit value by 64 is undefined.
      const std::uint64_t mask = stop == 8 ? ahead : ahead & ((std::uint64_t{1} << (8 * stop)) - 1);
      // upper_ascii_word needs every byte below 0x80, so the bytes outside the mask go in as zero
      // and are put back afterwards.
      w = (upper_ascii_word(w & mask) & mask) | (w & ~mask);
      std::memcpy(p + base, &w, 8);
      i = base + stop;
      if (stop == 8) continue;
    } else if (static_cast<unsigned char>(p[i]) < 0x80) {
      const auto b = static_cast<unsigned char>(p[i]);
      // The unsigned comparison covers both ends of a to z: a byte below 'a' wraps to a huge
      // number.
      p[i] = static_cast<char>(b - (static_cast<unsigned>(b - 'a') < 26u ? 0x20 : 0));
      ++i;
      continue;
    }
    const auto b = static_cast<unsigned char>(p[i]);
    const auto b1 = i + 1 < size ? static_cast<unsigned char>(p[i + 1]) : 0;
    // C0 and C1 could only start overlong forms, and a lead byte at the very end sees b1 as 0,
    // which fails the continuation test.
    if (b < 0xC2 || b > 0xDF || (b1 & 0xC0) != 0x80) return i;
    // A capital of a code point below U+0800 is below U+0800 too: two bytes still.
    const char32_t c = capital(static_cast<char32_t>(((b & 0x1F) << 6) | (b1 & 0x3F)));
    p[i] = static_cast<char>(0xC0 | (c >> 6));
    p[i + 1] = static_cast<char>(0x80 | (c & 0x3F));
    i += 2;
  }
  return size;
}

bool same_ascii_ci(std::string_view a, std::string_view b) {
  auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  // Passing both ends makes texts of different length unequal. Bytes of accented letters must
  // match exactly.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char x, char y) { return up(x) == up(y); });
}

}  // namespace text
