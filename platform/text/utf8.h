// UTF-8 helpers. Texts are UTF-8 in memory; a "character" is a code point.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// Decodes to code points; a malformed sequence yields U+FFFD for its first byte.
std::u32string to_u32(std::string_view utf8);
std::string to_utf8(std::u32string_view cps);
void append_utf8(std::string& out, char32_t cp);

// Number of code points.
std::size_t length(std::string_view utf8);
// The first n / last n code points (all of them when there are fewer).
std::string first(std::string_view utf8, std::size_t n);
std::string last(std::string_view utf8, std::size_t n);
// Upper-cases the letters a to z only; every other character is kept.
std::string upper_ascii(std::string_view utf8);
// Upper-cases every letter of the Latin alphabets, accented ones included
// ("ção" gives "ÇÃO"); a letter without a capital (ß) is kept.
std::string upper_letters(std::string_view utf8);
// The text without the characters at or below the blank (controls included) at both ends.
std::string_view trim_controls(std::string_view utf8);
// Equal when the letters a to z are taken as A to Z.
bool same_ascii_ci(std::string_view a, std::string_view b);

}  // namespace text
