// Number and date formats. The module fixes its own at load (Brazilian: decimal
// comma, thousands point, "dd/mm/yyyy") and never looks at the process locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/text/datetime.h"

namespace text {

struct FormatSettings {
  char decimal_separator = ',';
  char thousand_separator = '.';
  std::string short_date_format = "dd/mm/yyyy";
  std::string long_time_format = "hh:nn:ss";
};

// The settings every conversion of the process uses unless told otherwise.
FormatSettings& format_settings();

// A decimal number written with the settings' decimal separator: optional
// blanks, sign, digits, separator, digits, exponent. Nothing else is accepted.
std::optional<double> parse_float(std::string_view text,
                                  const FormatSettings& fs = format_settings());
// The value as the host's runtime writes a number: fifteen significant digits,
// in full from 0.0001 to below 1E15 ("100000", "0,5"), with an exponent beyond
// ("1E15", "1E-5"); the settings' decimal separator.
std::string format_float(double value, const FormatSettings& fs = format_settings());
// A decimal text as a database writes it ("12.50", "-3", "1e+20") in the settings'
// form without a trailing scale: "12,5", "-3". Texts that are no number pass unchanged.
std::string normalize_decimal(std::string_view text, const FormatSettings& fs = format_settings());
// Date alone when it has no time of day, else date and time.
std::string format_datetime(const DateTime& value, const FormatSettings& fs = format_settings());

}  // namespace text
