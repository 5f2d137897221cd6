// Numbers a writer formats itself: read from a column (NULL or blank reads as 0),
// then written through a digit pattern (digit_pattern, record_map.h), in cents,
// or as a strict 32-bit integer.
#pragma once

#include <string>
#include <string_view>

#include "writers/record_map.h"

namespace writers {

// The value with two decimals ("0.00"), only its digits kept: the cents as
// digits (20.00 / 30 rounded gives 0.67 and "067"; a sign is dropped too).
std::string cents_digits(double value);

// The column read as an amount (NULL or blank is 0) times `scale`, through a
// pattern of `zeros` zeros: a field of that many digits, which the value must fit.
Field number_pattern(std::string_view column, int zeros, double scale = 1);

// The column's text read as a whole number within 32 bits; anything else (an
// empty text included) raises EConvertError.
int strict_int32(Run& r, const Col& column);
// That number written in decimal, without leading zeros.
Field int32_text(std::string_view column);

// The column read as an amount is above 0.
Condition positive(std::string_view column);
// The column read as a number equals `value` (NULL or blank read as 0).
Condition number_is(std::string_view column, double value);

}  // namespace writers
