/*
 * Holds a date or nothing and converts between it and text in the short date format of
 * text::format_settings(). Typed text goes through parse_date, and its result reaches set_date,
 * which alone changes the stored value and runs on_change. The date is formatted anew on each
 * read, so a change of the format setting shows at once.
 */
#include "platform/ui/date_edit.h"

#include <cctype>
#include <stdexcept>

#include "platform/text/format.h"

namespace ui {
namespace {

// Reads the day, month and year in the order the pattern names them; the
// separators are whatever stands between the numbers.
std::optional<text::DateTime> parse_date(const std::string& s, const std::string& pattern) {
  std::string order;
  for (char c : pattern) {
    const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Only the first appearance of a letter counts, so "dd/mm/yyyy" gives "dmy".
    if ((l == 'd' || l == 'm' || l == 'y') && order.find(l) == std::string::npos) order += l;
  }
  if (order.size() != 3) return std::nullopt;
  int parts[3] = {0, 0, 0};
  int n = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) {
      ++i;
      continue;
    }
    if (n == 3) return std::nullopt;
    int v = 0, digits = 0;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i, ++digits) {
      // A fifth digit in a run is refused, which keeps v below 10000 and makes "01022024", without
      // separators, no date.
      if (digits == 4) return std::nullopt;
      v = v * 10 + (s[i] - '0');
    }
    parts[n++] = v;
  }
  if (n != 3) return std::nullopt;
  int day = 0, month = 0, year = 0;
  for (int k = 0; k < 3; ++k) {
    if (order[k] == 'd') day = parts[k];
    if (order[k] == 'm') month = parts[k];
    // Years below 100 land in this century: 24 becomes 2024.
    if (order[k] == 'y') year = parts[k] < 100 ? 2000 + parts[k] : parts[k];
  }
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  const text::DateTime d = text::DateTime::from(year, month, day);
  const text::DateTimeFields f = d.fields();
  if (f.day != day || f.month != month) return std::nullopt;  // 31/04 and the like
  return d;
}

}  // namespace

DateEdit::~DateEdit() = default;

void DateEdit::set_date(std::optional<text::DateTime> date) {
  // An equal date stops here, so a handler that sets the same date again does not recurse.
  if (date == date_) return;
  date_ = date;
  if (on_change) on_change(*this);
}

std::string DateEdit::text() const {
  return date_ ? date_->format(text::format_settings().short_date_format) : std::string();
}

std::optional<text::DateTime> DateEdit::parse(const std::string& text) {
  return parse_date(text, text::format_settings().short_date_format);
}

void DateEdit::set_text(const std::string& text) {
  // Text of separators alone, such as "  /  /    ", counts as blank and empties the box.
  if (text.find_first_not_of(" /-.") == std::string::npos) {
    clear();
    return;
  }
  const auto d = parse_date(text, text::format_settings().short_date_format);
  if (!d) throw std::invalid_argument("'" + text + "' is not a valid date");
  set_date(d);
}

}  // namespace ui
