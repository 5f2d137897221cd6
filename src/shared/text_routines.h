// Text routines the remittance writers and return importers use to build and
// read the fixed-width text of bank files. Texts are UTF-8; a character is one
// code point.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Raised when a floating-point result cannot be represented, as when a rounded
// amount does not fit a signed 64-bit integer.
struct EInvalidOp : std::runtime_error {
  EInvalidOp() : std::runtime_error("Invalid floating point operation") {}
};

// The characters "0" to "9" of the text, in order.
std::string SomenteDigitos(std::string_view text);

// n blanks; the empty text when n is 0 or less.
std::string GeraEspacos(int n);

// Each accented or special character replaced by one plain character; every
// other character is kept, so the result has as many characters as the text.
std::string RetiraAcentos(std::string_view text);

// A number written with a decimal comma and optional thousands points. The
// default when the module's decimal separator is not a comma or the text is no
// number.
double TextoParaValor(std::string_view text, double default_value);

// The value rounded to that many decimal places, ties to even on the product
// value × 10^places. Throws EInvalidOp when the product does not fit a signed
// 64-bit integer.
double ArredondaValor(std::uint8_t places, double value);

// A copy of the text without count characters from the 1-based position start.
// Nothing is removed when start is below 1 or beyond the end, or count is not
// positive; a count past the end removes up to the end.
std::string ExcluiTrecho(std::string_view text, int start, int count);

// Refills list with the pieces of text up to and including each separator,
// trimmed of leading and trailing control characters and blanks and stripped of
// every "*"; empty pieces are skipped. The rest after the last separator is
// added unchanged when not empty. A text without the separator is added whole.
void SeparaPorCaractere(char32_t separator, std::string_view text, std::vector<std::string>& list);
