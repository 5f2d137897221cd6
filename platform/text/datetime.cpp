/*
 * Converts between calendar fields, ISO text, day serials and one signed count of microseconds
 * since 1899-12-30. Fields are turned into that count by from(), which now() and parse_iso() also
 * end in; fields() does the reverse, and iso() and format() print what it returns. Counts before
 * the epoch are negative, so splitting one into day and time of day has to round down, not toward
 * zero.
 */
#include "platform/text/datetime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace text {
namespace {

constexpr std::int64_t kUsPerDay = 86'400'000'000LL;

// Days from 1899-12-30 to the given civil date.
std::int64_t days_from_civil(int y, int m, int d) {
  using namespace std::chrono;
  // The epoch itself is day 0, so 1900-01-01 gives 2 and 1899-12-29 gives -1.
  constexpr sys_days epoch = year{1899} / December / 30;
  const sys_days date = year{y} / month{static_cast<unsigned>(m)} / day{static_cast<unsigned>(d)};
  return (date - epoch).count();
}

bool read_int(std::string_view s, std::size_t pos, std::size_t len, int& out) {
  // Checked before any character is read, so a text that is too short fails here. Signs and blanks
  // fail in the loop, and out may then hold a partial value.
  if (pos + len > s.size()) return false;
  out = 0;
  for (std::size_t i = pos; i < pos + len; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

}  // namespace

DateTime DateTime::from(int year, int month, int day, int hour, int minute, int second,
                        int microsecond) {
  // The time of day is added forward even before the epoch: 1899-12-29 06:00 is -24 h + 6 h, that
  // is -64,800,000,000. The LL factors keep the arithmetic in 64 bits.
  return DateTime(days_from_civil(year, month, day) * kUsPerDay +
                  ((hour * 60LL + minute) * 60LL + second) * 1'000'000LL + microsecond);
}

DateTime DateTime::from_days(double days) {
  return DateTime(static_cast<std::int64_t>(std::llround(days * static_cast<double>(kUsPerDay))));
}

DateTime DateTime::now() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  // Taken from the same clock reading as the seconds, so the two parts belong to one instant.
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()) %
                  std::chrono::seconds(1);
  return from(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
              static_cast<int>(us.count()));
}

std::optional<DateTime> DateTime::parse_iso(std::string_view s) {
  int y, m, d, hh = 0, mi = 0, ss = 0, us = 0;
  // The length test must stand before s[4] and s[7] are read, since the first read_int only proves
  // four characters.
  if (!read_int(s, 0, 4, y) || s.size() < 10 || s[4] != '-' || !read_int(s, 5, 2, m) ||
      s[7] != '-' || !read_int(s, 8, 2, d))
    return std::nullopt;
  if (m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
  if (s.size() > 10) {
    if ((s[10] != ' ' && s[10] != 'T') || !read_int(s, 11, 2, hh) || s.size() < 19 ||
        s[13] != ':' || !read_int(s, 14, 2, mi) || s[16] != ':' || !read_int(s, 17, 2, ss))
      return std::nullopt;
    std::size_t i = 19;
    if (i < s.size() && s[i] == '.') {
      int scale = 100000;
      // The first digit weighs 100000, so ".5" gives 500000 microseconds. From the seventh digit
      // on the scale is 0, and further digits are read but dropped.
      for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, scale /= 10)
        us += (s[i] - '0') * scale;
    }
    if (i != s.size()) return std::nullopt;  // time zones are not ours
  }
  return from(y, m, d, hh, mi, ss, us);
}

DateTimeFields DateTime::fields() const {
  using namespace std::chrono;
  std::int64_t days = us_ / kUsPerDay, rest = us_ % kUsPerDay;
  // Division truncates toward zero, so -1 microsecond gives day 0 and rest -1; borrowing a day
  // makes it day -1 at 23:59:59.999999.
  if (rest < 0) rest += kUsPerDay, --days;
  constexpr sys_days epoch = year{1899} / December / 30;
  const year_month_day ymd{epoch + std::chrono::days{days}};
  DateTimeFields f;
  f.year = static_cast<int>(ymd.year());
  f.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  f.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  f.microsecond = static_cast<int>(rest % 1'000'000);
  const std::int64_t secs = rest / 1'000'000;
  f.second = static_cast<int>(secs % 60);
  f.minute = static_cast<int>(secs / 60 % 60);
  f.hour = static_cast<int>(secs / 3600);
  return f;
}

DateTime DateTime::date() const {
  std::int64_t days = us_ / kUsPerDay;
  // The same borrowing as in fields(): 1899-12-29 06:00 divides to day 0 and must become day -1.
  if (us_ % kUsPerDay < 0) --days;
  return DateTime(days * kUsPerDay);
}

DateTime DateTime::plus_days(double days) const {
  // Only the added span is rounded to a microsecond; the stored count never passes through a
  // double.
  return DateTime(us_ + static_cast<std::int64_t>(std::llround(days * kUsPerDay)));
}

std::string DateTime::iso() const {
  const DateTimeFields f = fields();
  char buf[40];
  int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day,
                        f.hour, f.minute, f.second);
  if (f.microsecond) std::snprintf(buf + n, sizeof buf - n, ".%06d", f.microsecond);
  return buf;
}

std::string DateTime::format(std::string_view p) const {
  const DateTimeFields f = fields();
  std::string out;
  char buf[16];
  auto put = [&](const char* fmt, int v) {
    std::snprintf(buf, sizeof buf, fmt, v);
    out += buf;
  };
  for (std::size_t i = 0; i < p.size();) {
    const std::string_view rest = p.substr(i);
    // Longer patterns are tried first, or "yyyy" would be taken as "yy" twice. Months are "mm" and
    // minutes "nn"; a lone "d" matches nothing and is copied.
    if (rest.starts_with("yyyy"))
      put("%04d", f.year), i += 4;
    else if (rest.starts_with("yy"))
      put("%02d", f.year % 100), i += 2;
    else if (rest.starts_with("mm"))
      put("%02d", f.month), i += 2;
    else if (rest.starts_with("dd"))
      put("%02d", f.day), i += 2;
    else if (rest.starts_with("hh"))
      put("%02d", f.hour), i += 2;
    else if (rest.starts_with("nn"))
      put("%02d", f.minute), i += 2;
    else if (rest.starts_with("ss"))
      put("%02d", f.second), i += 2;
    else if (rest.starts_with("zzz"))
      put("%03d", f.microsecond / 1000), i += 3;
    else
      out += p[i++];
  }
  return out;
}

}  // namespace text
