// Small text conversions around the JSON writer and the id lists: turning
// "\u" escapes back into characters, removing the double quotes of a comma
// text, and three conversions kept with them.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

class TFMXUtils {
 public:
  TFMXUtils() = delete;

  // Every "\u" escape replaced by the character whose code is the value of
  // its last two hexadecimal digits; a "\u" with fewer than four characters
  // after it goes with them. A non-hexadecimal digit raises EConversao.
  static std::string ReplaceHexToString(std::string_view H);
  // The characters coded by the digit pairs of H (codes 0 to 255), less the
  // first, at most 100 of them; a last odd digit is ignored.
  static std::string HexToString(std::string_view H);
  // ALista without its double quotes.
  static std::string ReplaceCommaText(std::string_view ALista);
  // The code of every character in upper-case hexadecimal, two digits at least.
  static std::string StringToHex(std::string_view s);
  // The text in 7-bit ASCII: accented letters lose their accents, characters
  // without a plain equivalent become "?".
  static std::string RemoveAcento(std::string_view AInputString);
};

// A digit pair that is not hexadecimal.
class EConversao : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};
