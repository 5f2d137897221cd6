// Reading the fields of a return-file record. Positions are 1-based byte
// positions of the Windows-1252 line; a field is cut from the raw bytes,
// decoded and trimmed of blanks. Positions past the end of a short line read
// as blanks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/text/datetime.h"

namespace importers {

struct Pos {
  int pos;  // 1-based
  int len;
};

// The field's text: its bytes decoded from Windows-1252, blanks trimmed.
std::string cut(std::string_view line, Pos p);

// Rule N: the text as a number in the module's number format; 0 when it is
// empty or no number.
double number_of(std::string_view text);
// Rule NT: a text of digits without its leading zeros, every digit kept
// however many ("0" when all are zeros); any other text as rule N writes it.
std::string digits_of(std::string_view text);
// Rule V: rule N in cents.
double cents_of(std::string_view text);
// Rule D: "ddmmyy", the year in the hundred-year window that starts 50 years
// before the current year; none for "000000", blanks or no valid date.
std::optional<text::DateTime> date6_of(std::string_view text);
// Rule D8: "ddmmyyyy"; none for "00000000", blanks or no valid date.
std::optional<text::DateTime> date8_of(std::string_view text);
// Rule DYMD: "yyyymmdd"; none for blanks or no valid date.
std::optional<text::DateTime> date_ymd_of(std::string_view text);

// The two-digit year in the window that starts 50 years before this year.
int full_year(int two_digits, int this_year);

}  // namespace importers
