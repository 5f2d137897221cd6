#include "platform/text/format.h"

#include <charconv>
#include <cmath>
#include <string>

namespace text {

FormatSettings& format_settings() {
  static FormatSettings settings;
  return settings;
}

std::optional<double> parse_float(std::string_view s, const FormatSettings& fs) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  // Rewrite into the C form that from_chars reads, checking the shape on the way.
  std::string c;
  std::size_t i = 0, digits = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') c += '-';
    ++i;
  }
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++digits) c += s[i];
  if (i < s.size() && s[i] == fs.decimal_separator) {
    c += '.';
    for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++digits) c += s[i];
  }
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    c += 'e';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) c += s[i++];
    std::size_t exp_digits = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++exp_digits) c += s[i];
    if (exp_digits == 0) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(c.data(), c.data() + c.size(), value);
  if (ec != std::errc() || end != c.data() + c.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string format_float(double value, const FormatSettings& fs) {
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  std::string out(buf, ec == std::errc() ? end : buf);
  for (char& ch : out) {
    if (ch == '.')
      ch = fs.decimal_separator;
    else if (ch == 'e')
      ch = 'E';
  }
  if (auto e = out.find("E+"); e != std::string::npos) out.erase(e + 1, 1);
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
