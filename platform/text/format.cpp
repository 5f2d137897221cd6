#include "platform/text/format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace text {

namespace {

// A decimal of at most 15 digits without exponent ("0200", "-12,5"): digits and
// a power of ten are exact doubles then, so one division rounds as from_chars
// does. nullopt for any other text (which may still be a number).
std::optional<double> parse_short_decimal(std::string_view s, char separator) {
  static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  std::size_t i = 0, digits = 0, fraction = 0;
  const bool negative = !s.empty() && s[0] == '-';
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) ++i;
  std::uint64_t mantissa = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
      ++digits;
      fraction += point;
    } else if (c == separator && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || digits > 15) return std::nullopt;
  const double v = static_cast<double>(mantissa) / kTens[fraction];
  return negative ? -v : v;
}

}  // namespace

FormatSettings& format_settings() {
  static FormatSettings settings;
  return settings;
}

std::optional<double> parse_float(std::string_view s, const FormatSettings& fs) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  if (auto v = parse_short_decimal(s, fs.decimal_separator)) return v;
  // Rewrite into the C form that from_chars reads, checking the shape on the way;
  // the C form is never longer than the text, so a short text needs no allocation.
  char small[64];
  std::string large;
  char* c = small;
  if (s.size() > sizeof small) {
    large.resize(s.size());
    c = large.data();
  }
  char* const begin = c;
  auto digit = [](char ch) { return ch >= '0' && ch <= '9'; };
  std::size_t i = 0, digits = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') *c++ = '-';
    ++i;
  }
  for (; i < s.size() && digit(s[i]); ++i, ++digits) *c++ = s[i];
  if (i < s.size() && s[i] == fs.decimal_separator) {
    *c++ = '.';
    for (++i; i < s.size() && digit(s[i]); ++i, ++digits) *c++ = s[i];
  }
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    *c++ = 'e';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) *c++ = s[i++];
    std::size_t exp_digits = 0;
    for (; i < s.size() && digit(s[i]); ++i, ++exp_digits) *c++ = s[i];
    if (exp_digits == 0) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(begin, c, value);
  if (ec != std::errc() || end != c || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string format_float(double value, const FormatSettings& fs) {
  // Fifteen significant digits, in full below 1E15 and down to 0.0001, with an
  // exponent beyond: "100000", "123456789012345", "1E15", "1E-5".
  char buf[64];
  const int n = std::snprintf(buf, sizeof buf, "%.15g", value);
  std::string out(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
  for (char& ch : out) {
    if (ch == '.')
      ch = fs.decimal_separator;
    else if (ch == 'e')
      ch = 'E';
  }
  if (const auto e = out.find('E'); e != std::string::npos) {
    std::size_t digits = e + 1;
    if (out[digits] == '+')
      out.erase(digits, 1);
    else if (out[digits] == '-')
      ++digits;
    while (digits + 1 < out.size() && out[digits] == '0') out.erase(digits, 1);
  }
  return out;
}

std::string normalize_decimal(std::string_view s, const FormatSettings& fs) {
  if (s.find_first_of("eE") != std::string_view::npos || s == "NaN" || s.ends_with("Infinity")) {
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::string(s);
    return format_float(v, fs);
  }
  std::string out(s);
  const auto dot = out.find('.');
  if (dot == std::string::npos) return out;
  std::size_t keep = out.size();
  while (keep > dot + 1 && out[keep - 1] == '0') --keep;
  if (keep == dot + 1) keep = dot;
  out.resize(keep);
  if (keep > dot) out[dot] = fs.decimal_separator;
  if (out == "-0") out = "0";
  return out;
}

std::string format_datetime(const DateTime& value, const FormatSettings& fs) {
  if (!value.has_time()) return value.format(fs.short_date_format);
  return value.format(fs.short_date_format + " " + fs.long_time_format);
}

}  // namespace text
