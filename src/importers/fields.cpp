/*
 * Turns raw record bytes into text, numbers and dates for the engine's rules. A field is first cut
 * by byte position, then a rule reads the resulting text. Input that does not fit gives an empty
 * text, 0 or no date rather than an error. The date rules check length and digits first, because
 * the digit helper indexes without any check of its own.
 */
#include "importers/fields.h"

#include "platform/text/cp1252.h"
#include "platform/text/format.h"
#include "platform/text/utf8.h"

namespace importers {
namespace {

bool all_digits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return !s.empty();
}

int two(std::string_view s, std::size_t at) {
  return (s[at] - '0') * 10 + (s[at + 1] - '0');
}

std::optional<text::DateTime> make_date(int year, int month, int day) {
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1) return std::nullopt;
  const text::DateTime d = text::DateTime::from(year, month, day);
  const auto f = d.fields();
  // The range test allows day 31 in every month, so the date is read back and dropped when its
  // parts differ from those asked for, as 31/02 must.
  if (f.day != day || f.month != month || f.year != year) return std::nullopt;
  return d;
}

}  // namespace

std::string cut(std::string_view line, Pos p) {
  // A position below 1 reads from the first byte. The cut comes before decoding because decoding
  // could change the byte count and shift the later fields.
  const std::size_t from = static_cast<std::size_t>(p.pos > 0 ? p.pos - 1 : 0);
  if (from >= line.size() || p.len <= 0) return {};
  return text::decode_cp1252(
      text::trim_controls(line.substr(from, static_cast<std::size_t>(p.len))));
}

double number_of(std::string_view text) {
  const auto v = text::parse_float(text::trim_controls(text));
  return v ? *v : 0;
}

std::string digits_of(std::string_view text) {
  text = text::trim_controls(text);
  // Pure digits never pass through a double, which would round long bank numbers. "000123" gives
  // "123"; a text with any other character takes the number route.
  if (!all_digits(text)) return text::format_float(number_of(text));
  const auto first = text.find_first_not_of('0');
  return first == std::string_view::npos ? "0" : std::string(text.substr(first));
}

double cents_of(std::string_view text) {
  return number_of(text) / 100;
}

int full_year(int two_digits, int this_year) {
  const int start = this_year - 50;
  // With this_year 2024 the window starts at 1974: 74 gives 1974, while 73 gives 1973, falls
  // before the start and becomes 2073.
  int year = start / 100 * 100 + two_digits;
  if (year < start) year += 100;
  return year;
}

std::optional<text::DateTime> date6_of(std::string_view text) {
  text = text::trim_controls(text);
  if (text == "000000" || text.size() != 6 || !all_digits(text)) return std::nullopt;
  return make_date(full_year(two(text, 4), text::DateTime::now().fields().year), two(text, 2),
                   two(text, 0));
}

std::optional<text::DateTime> date8_of(std::string_view text) {
  text = text::trim_controls(text);
  if (text == "00000000" || text.size() != 8 || !all_digits(text)) return std::nullopt;
  return make_date(two(text, 4) * 100 + two(text, 6), two(text, 2), two(text, 0));
}

}  // namespace importers

namespace importers {

std::optional<text::DateTime> date_ymd_of(std::string_view text) {
  text = text::trim_controls(text);
  // Eight zeros need no test here, since make_date refuses month 0.
  if (text.size() != 8 || !all_digits(text)) return std::nullopt;
  return make_date(two(text, 0) * 100 + two(text, 2), two(text, 4), two(text, 6));
}

}  // namespace importers
