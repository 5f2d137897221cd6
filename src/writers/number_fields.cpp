/*
 * Turns numeric columns into digit fields, integers and conditions. Column names are resolved when
 * a field or condition is built, while the values are read, and a malformed one raises, when it is
 * evaluated.
 */
#include "writers/number_fields.h"

#include <charconv>
#include <cstdio>

#include "platform/text/utf8.h"
#include "shared/errors.h"

namespace writers {

std::string cents_digits(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", value);
  std::string digits;
  for (const char* c = buf; *c; ++c)
    if (*c >= '0' && *c <= '9') digits += *c;
  return digits;
}

// digit_pattern pads but does not cut: 2.5 with scale 100 and four zeros gives "0250". The column
// name is passed along so that an overflow message can name it.
Field number_pattern(std::string_view column, int zeros, double scale) {
  return computed([c = Col(column), zeros,
                   scale](Run& r) { return digit_pattern(r.number(c) * scale, zeros); },
                  std::string(column)) |
         Z(zeros);
}

int strict_int32(Run& r, const Col& column) {
  const std::string t = r.text(column);
  const std::string_view v = text::trim_controls(t);
  int n = 0;
  // from_chars takes no leading plus, so it is stepped over.
  const char* begin = v.data() + (!v.empty() && v.front() == '+' ? 1 : 0);
  const auto [end, ec] = std::from_chars(begin, v.data() + v.size(), n);
  // The end check refuses trailing characters, as in "12a"; a number beyond 32 bits comes back as
  // an error in ec.
  if (v.empty() || ec != std::errc() || end != v.data() + v.size())
    throw EConvertError("'" + t + "' is not a valid integer value");
  return n;
}

Field int32_text(std::string_view column) {
  return computed([c = Col(column)](Run& r) { return std::to_string(strict_int32(r, c)); });
}

Condition positive(std::string_view column) {
  return [c = Col(column)](Run& r) { return r.number(c) > 0; };
}

Condition number_is(std::string_view column, double value) {
  return [c = Col(column), value](Run& r) { return r.number(c) == value; };
}

}  // namespace writers
