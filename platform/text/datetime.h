// Calendar date and time without a time zone, as the host's database keeps them.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace text {

struct DateTimeFields {
  int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0, microsecond = 0;
};

// Microseconds since 1899-12-30 00:00, the epoch of the host's date serials.
class DateTime {
 public:
  constexpr DateTime() = default;
  static DateTime from(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                       int microsecond = 0);
  static DateTime from_days(double days);  // serial in days, fraction is the time of day
  static DateTime now();                   // the local clock
  // "2026-12-17", "2026-12-17 19:23:54" or with a fraction, as PostgreSQL writes them.
  static std::optional<DateTime> parse_iso(std::string_view text);

  DateTimeFields fields() const;
  double days() const { return static_cast<double>(us_) / 86'400'000'000.0; }
  std::int64_t microseconds() const { return us_; }
  bool has_time() const { return us_ % 86'400'000'000LL != 0; }
  DateTime date() const;
  DateTime plus_days(double days) const;

  std::string iso() const;  // "yyyy-mm-dd hh:nn:ss[.ffffff]"
  // Pattern letters: dd mm yyyy yy hh nn ss zzz; every other character is copied.
  std::string format(std::string_view pattern) const;

  auto operator<=>(const DateTime&) const = default;

 private:
  explicit constexpr DateTime(std::int64_t us) : us_(us) {}
  std::int64_t us_ = 0;
};

}  // namespace text
