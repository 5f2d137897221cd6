#include "platform/text/cp1252.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/utf8.h"

namespace {

// The code points of 0x80 to 0x9F, as published for Windows-1252.
// clang-format off
constexpr char32_t kHighRange[32] = {
    U'€',      U'\u0081', U'‚', U'ƒ', U'„', U'…',      U'†', U'‡',
    U'ˆ',      U'‰',      U'Š', U'‹', U'Œ', U'\u008D', U'Ž', U'\u008F',
    U'\u0090', U'‘',      U'’', U'“', U'”', U'•',      U'–', U'—',
    U'˜',      U'™',      U'š', U'›', U'œ', U'\u009D', U'ž', U'Ÿ',
};
// clang-format on

std::string utf8_of(char32_t cp) {
  std::string s;
  text::append_utf8(s, cp);
  return s;
}

TEST(Cp1252, DecodesEveryByteToItsCodePoint) {
  for (int b = 0; b < 256; ++b) {
    const char32_t expected = (b >= 0x80 && b < 0xA0) ? kHighRange[b - 0x80] : char32_t(b);
    EXPECT_EQ(text::decode_cp1252(std::string(1, static_cast<char>(b))), utf8_of(expected))
        << "byte " << b;
  }
}

TEST(Cp1252, EveryByteRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string decoded = text::decode_cp1252(all);
  EXPECT_EQ(text::length(decoded), 256u);
  EXPECT_EQ(text::encode_cp1252(decoded), all);
}

TEST(Cp1252, EncodesPortugueseTextToExactBytes) {
  EXPECT_EQ(text::encode_cp1252("AÇÃO Nº 5 — José"), "A\xC7\xC3O N\xBA 5 \x97 Jos\xE9");
  EXPECT_EQ(text::encode_cp1252("ação pão"), "a\xE7\xE3o p\xE3o");
  EXPECT_EQ(text::decode_cp1252("S\xC3O PAULO \x80 1,00"), "SÃO PAULO € 1,00");
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  struct Case {
    const char* utf8;
    const char* bytes;
  } cases[] = {
      {"ł", "?"},
      {"Łódź",
       "?\xF3"
       "d?"},
      {"€", "\x80"},
      {"\u0080", "?"},  // a C1 control whose byte holds the euro sign
      {"\u009F", "?"},
      {"\u0100", "?"},
      {"😀", "?"},  // four-byte sequence: one character, one "?"
      {"中文", "??"},
      {"\xC3", "?"},  // truncated sequence
      {"a\xFF"
       "b",
       "a?b"},                  // byte that never starts a sequence
      {"\xED\xA0\x80", "???"},  // encoded surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(text::encode_cp1252(c.utf8), c.bytes) << c.utf8;
}

TEST(Cp1252, UndefinedBytesMapToTheirC1CodePoints) {
  for (unsigned char b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(text::decode_cp1252(byte), utf8_of(b)) << int(b);
    EXPECT_EQ(text::encode_cp1252(utf8_of(b)), byte) << int(b);
  }
}

TEST(Cp1252, EmptyAndAsciiPassUnchanged) {
  EXPECT_EQ(text::encode_cp1252(""), "");
  EXPECT_EQ(text::decode_cp1252(""), "");
  const std::string ascii = "0123456789 ABC abc\r\n\t~\x7F";
  EXPECT_EQ(text::encode_cp1252(ascii), ascii);
  EXPECT_EQ(text::decode_cp1252(ascii), ascii);
  EXPECT_EQ(text::encode_cp1252(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Cp1252, OneAccentAnywhereInALongAsciiText) {
  // Plain runs are copied in blocks: an "é" (0xE9) before, inside and past the
  // first blocks, and at the very end, lands at its own byte.
  for (std::size_t at = 0; at <= 80; ++at) {
    SCOPED_TRACE(at);
    const std::string before(at, 'a'), after(80 - at, 'b');
    EXPECT_EQ(text::encode_cp1252(before + "é" + after), before + "\xE9" + after);
  }
}

}  // namespace

TEST(Utf8, UpperLettersTakesAccentedLettersToTheirCapitals) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"são joão", "SÃO JOÃO"},
      {"ação, çé ü ÿ", "AÇÃO, ÇÉ Ü Ÿ"},
      {"œuvre š ž ł", "ŒUVRE Š Ž Ł"},
      {"straße ÷ 1,5 µ", "STRAßE ÷ 1,5 µ"},  // no capital, not a letter
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(text::upper_letters(c.in), c.out) << c.in;
}
