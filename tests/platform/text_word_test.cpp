// The text routines that read several bytes at once (character counts, capitals
// in place, short decimals) against the plain reading of one byte or one
// character at a time, on texts whose multi-byte characters fall at every
// position of a word, across word ends and in the short tails.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "platform/text/format.h"
#include "platform/text/utf8.h"

namespace {

// Texts of every length up to 20 bytes made of ASCII with one or two characters
// of two or three bytes placed at each position (and a malformed byte).
std::vector<std::string> texts() {
  const std::vector<std::string> inserts = {"ç", "Ã", "€", "\xFF", "ÿ", "ő"};
  std::vector<std::string> out;
  for (std::size_t size = 0; size <= 20; ++size) {
    const std::string base = std::string("abcxyz 09-/az{`").substr(0, size % 16) +
                             std::string(size > 15 ? size - 15 : 0, 'q');
    out.push_back(base);
    for (std::size_t at = 0; at <= base.size(); ++at)
      for (const std::string& ins : inserts) {
        std::string t = base;
        t.insert(at, ins);
        out.push_back(t);
        out.push_back(t + ins);
      }
  }
  return out;
}

std::size_t length_bytewise(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

TEST(TextWords, CharacterCountsAndOffsetsMatchAByteByByteCount) {
  for (const std::string& t : texts()) {
    SCOPED_TRACE(t);
    ASSERT_EQ(text::length(t), length_bytewise(t));
    for (std::size_t n = 0; n <= t.size(); ++n) {
      const std::size_t off = text::byte_offset(t, n);
      EXPECT_EQ(length_bytewise(t.substr(0, off)), std::min(n, length_bytewise(t)));
    }
  }
}

// Capitals in place from byte `from` on, the rest (from a character of three
// or more bytes or a malformed byte on) by upper_letters, as the writers do.
std::string capitals_from(std::string s, std::size_t from) {
  const std::size_t done = text::upper_letters_in_place(s.data(), from, s.size());
  EXPECT_LE(done, s.size());
  if (done < s.size()) {
    const auto lead = static_cast<unsigned char>(s[done]);
    const bool two_bytes = lead >= 0xC2 && lead <= 0xDF && done + 1 < s.size() &&
                           (static_cast<unsigned char>(s[done + 1]) & 0xC0) == 0x80;
    EXPECT_TRUE(lead >= 0x80 && !two_bytes) << "stopped at a character it could do";
    s.replace(done, std::string::npos, text::upper_letters(s.substr(done)));
  }
  return s;
}

TEST(TextWords, CapitalsInPlaceGiveWhatUpperLettersGivesFromAnyStart) {
  for (const std::string& t : texts()) {
    for (const std::size_t from : {std::size_t{0}, std::size_t{3}}) {
      if (from > t.size()) continue;
      SCOPED_TRACE(t + " from " + std::to_string(from));
      EXPECT_EQ(capitals_from("pre" + t, from + 3),
                "pre" + t.substr(0, from) + text::upper_letters(t.substr(from)));
    }
  }
  EXPECT_EQ(capitals_from("são joão da conceição d'ávila, ÿ ő", 0),
            "SÃO JOÃO DA CONCEIÇÃO D'ÁVILA, Ÿ Ő");
}

TEST(TextWords, ShortDecimalsReadAsTheGeneralReadingDoes) {
  struct Case {
    const char* text;
    const char* c_form;  // what from_chars reads; nullptr: not a number
  };
  const std::vector<Case> cases = {
      {"0200", "0200"},
      {"0000000150000", "0000000150000"},
      {"-12,5", "-12.5"},
      {"+7", "7"},
      {"0,1", "0.1"},
      {"0,3", "0.3"},
      {",5", ".5"},
      {"5,", "5."},
      {"-0", "-0"},
      {" 42\t", "42"},
      {"123456789012345", "123456789012345"},
      {"1234567890,12345", "1234567890.12345"},
      {"9999999999999999", "9999999999999999"},  // 16 digits: the general road
      {"0,000000000000001", "0.000000000000001"},
      {"1,5e3", "1.5e3"},
      {"", nullptr},
      {",", nullptr},
      {"-", nullptr},
      {"1,2,3", nullptr},
      {"1.5", nullptr},
      {"12a", nullptr},
      {"- 1", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto v = text::parse_float(c.text);
    if (!c.c_form) {
      EXPECT_FALSE(v.has_value());
      continue;
    }
    double expected = 0;
    const std::string form = c.c_form;
    std::from_chars(form.data(), form.data() + form.size(), expected);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, expected);
    EXPECT_EQ(std::signbit(*v), std::signbit(expected));
  }
}

}  // namespace

TEST(TextNumbers, NumbersBecomeTextAsTheHostsRuntimeWritesThem) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {100000, "100000"}, {123456789012345, "123456789012345"},
      {1e15, "1E15"},     {12.5, "12,5"},
      {-0.5, "-0,5"},     {0.1 + 0.2, "0,3"},  // fifteen significant digits
      {0.0001, "0,0001"}, {0.00001, "1E-5"},
      {1.5e20, "1,5E20"}, {0, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(text::format_float(c.value), c.text) << c.text;
}
