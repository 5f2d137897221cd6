#include "platform/text/cp1252.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/text/utf8.h"

namespace text {
namespace {

// Code points of the bytes 0x80 to 0x9F; the undefined bytes keep their own value.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// UTF-8 form of every byte, at most three bytes long.
struct DecodeEntry {
  char bytes[3];
  std::uint8_t size;
};

constexpr std::array<DecodeEntry, 256> make_decode_table() {
  std::array<DecodeEntry, 256> table{};
  for (unsigned b = 0; b < 256; ++b) {
    const char32_t cp = (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : b;
    DecodeEntry& e = table[b];
    if (cp < 0x80) {
      e.bytes[0] = static_cast<char>(cp);
      e.size = 1;
    } else if (cp < 0x800) {
      e.bytes[0] = static_cast<char>(0xC0 | (cp >> 6));
      e.bytes[1] = static_cast<char>(0x80 | (cp & 0x3F));
      e.size = 2;
    } else {
      e.bytes[0] = static_cast<char>(0xE0 | (cp >> 12));
      e.bytes[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      e.bytes[2] = static_cast<char>(0x80 | (cp & 0x3F));
      e.size = 3;
    }
  }
  return table;
}

constexpr std::array<DecodeEntry, 256> kDecode = make_decode_table();

// The byte of a code point above U+00FF, or '?'.
char encode_wide(char32_t cp) {
  switch (cp) {
    case 0x20AC:
      return '\x80';
    case 0x201A:
      return '\x82';
    case 0x0192:
      return '\x83';
    case 0x201E:
      return '\x84';
    case 0x2026:
      return '\x85';
    case 0x2020:
      return '\x86';
    case 0x2021:
      return '\x87';
    case 0x02C6:
      return '\x88';
    case 0x2030:
      return '\x89';
    case 0x0160:
      return '\x8A';
    case 0x2039:
      return '\x8B';
    case 0x0152:
      return '\x8C';
    case 0x017D:
      return '\x8E';
    case 0x2018:
      return '\x91';
    case 0x2019:
      return '\x92';
    case 0x201C:
      return '\x93';
    case 0x201D:
      return '\x94';
    case 0x2022:
      return '\x95';
    case 0x2013:
      return '\x96';
    case 0x2014:
      return '\x97';
    case 0x02DC:
      return '\x98';
    case 0x2122:
      return '\x99';
    case 0x0161:
      return '\x9A';
    case 0x203A:
      return '\x9B';
    case 0x0153:
      return '\x9C';
    case 0x017E:
      return '\x9E';
    case 0x0178:
      return '\x9F';
    default:
      return '?';
  }
}

// The byte of a code point from U+0080 to U+00FF: itself, except the C1 controls
// whose byte the code page gives to another character.
char encode_latin1(char32_t cp) {
  if (cp >= 0xA0) return static_cast<char>(cp);
  switch (cp) {
    case 0x81:
    case 0x8D:
    case 0x8F:
    case 0x90:
    case 0x9D:
      return static_cast<char>(cp);
    default:
      return '?';
  }
}

// Bytes before the first one at or above 0x80: whole blocks of 32 looked at
// together first (a record is mostly plain ASCII), then eight at a time.
std::size_t ascii_run(std::string_view s) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  std::size_t i = 0;
  for (; i + 32 <= s.size(); i += 32) {
    std::uint64_t w[4];
    std::memcpy(w, s.data() + i, sizeof w);
    if ((w[0] | w[1] | w[2] | w[3]) & kHighBits) break;
  }
  return i + ascii_prefix(s.substr(i));
}

}  // namespace

void append_cp1252(std::string& out, std::string_view s) {
  out.reserve(out.size() + s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    // A run of ASCII is the same bytes in the code page: copied at once.
    const std::size_t run = ascii_run(s.substr(i));
    out.append(s.data() + i, run);
    i += run;
    if (i == s.size()) break;
    char32_t cp;
    const std::size_t len = decode_utf8(s, i, cp);
    if (len == 0) {
      out += '?';
      ++i;
      continue;
    }
    out += cp < 0x100 ? encode_latin1(cp) : encode_wide(cp);
    i += len;
  }
}

std::string encode_cp1252(std::string_view utf8) {
  std::string out;
  append_cp1252(out, utf8);
  return out;
}

std::string decode_cp1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    const DecodeEntry& e = kDecode[static_cast<unsigned char>(c)];
    if (e.size == 1)
      out += e.bytes[0];
    else
      out.append(e.bytes, e.size);
  }
  return out;
}

}  // namespace text
