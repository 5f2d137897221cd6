/*
 * Holds one value as a kind plus a payload and converts it between types. The kind decides which
 * member counts: int_ for integers and booleans, float_ for floating kinds, date_ for dates, text_
 * for strings and bytes; a decimal uses float_ and text_ together. The factories keep kind and
 * member in step, and the conversions and the comparison depend on it.
 */
#include "platform/db/value.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "platform/text/format.h"

namespace db {

// The kind picks the member, not the argument's type: an integer given for Currency is stored in
// float_.
Value Value::of_kind(Kind kind, std::int64_t i) {
  Value v(kind);
  if (v.is_float())
    v.float_ = static_cast<double>(i);
  else
    v.int_ = i;
  return v;
}

Value Value::of_kind(Kind kind, double d) {
  Value v(kind);
  // llround rounds halves away from zero, so 2.5 is stored as 3 and -2.5 as -3.
  if (v.is_integer())
    v.int_ = std::llround(d);
  else
    v.float_ = d;
  return v;
}

Value Value::decimal(std::string digits) {
  Value v(Kind::Decimal);
  // Parses before the move empties digits. from_chars ignores the locale, so the point is the
  // decimal sign; text_ keeps the exact digits and float_ an approximation for arithmetic and
  // comparison.
  std::from_chars(digits.data(), digits.data() + digits.size(), v.float_);
  v.text_ = std::move(digits);
  return v;
}

Value Value::bytes(std::string data) {
  Value v(Kind::Bytes);
  v.text_ = std::move(data);
  return v;
}

bool Value::is_integer() const {
  switch (kind_) {
    case Kind::Int8:
    case Kind::UInt8:
    case Kind::Int16:
    case Kind::UInt16:
    case Kind::Int32:
    case Kind::UInt32:
    case Kind::Int64:
    case Kind::UInt64:
      return true;
    default:
      return false;
  }
}

bool Value::is_float() const {
  return kind_ == Kind::Float32 || kind_ == Kind::Float64 || kind_ == Kind::Currency ||
         kind_ == Kind::Decimal;
}

// Fractions are rounded, not cut off. A text that is not a number throws, while Null, Empty and
// Bytes give 0.
std::int64_t Value::as_int() const {
  if (is_integer() || kind_ == Kind::Boolean) return int_;
  if (is_float()) return std::llround(float_);
  if (kind_ == Kind::String) {
    const auto v = text::parse_float(text_);
    if (!v) throw std::invalid_argument("'" + text_ + "' is not a valid integer value");
    return std::llround(*v);
  }
  if (kind_ == Kind::Date) return static_cast<std::int64_t>(as_date().days());
  return 0;
}

double Value::as_double() const {
  if (is_float()) return float_;
  if (is_integer() || kind_ == Kind::Boolean) return static_cast<double>(int_);
  if (kind_ == Kind::Date) return date_.days();
  if (kind_ == Kind::String) {
    const auto v = text::parse_float(text_);
    if (!v) throw std::invalid_argument("'" + text_ + "' is not a valid floating point value");
    return *v;
  }
  return 0;
}

bool Value::as_bool() const {
  // Any text other than these three is false, including "TRUE" and "yes".
  if (kind_ == Kind::String) return text_ == "True" || text_ == "true" || text_ == "1";
  return is_float() ? float_ != 0 : int_ != 0;
}

text::DateTime Value::as_date() const {
  if (kind_ == Kind::Date) return date_;
  if (is_null()) return {};
  if (kind_ == Kind::String) {
    if (auto d = text::DateTime::parse_iso(text_)) return *d;
    throw std::invalid_argument("'" + text_ + "' is not a valid date");
  }
  // Other kinds count as a number of days, the reverse of what as_double() gives for a date.
  return text::DateTime::from_days(as_double());
}

std::string Value::as_string() const {
  switch (kind_) {
    case Kind::Empty:
    case Kind::Null:
      return {};
    case Kind::Boolean:
      return int_ ? "True" : "False";
    case Kind::String:
    case Kind::Bytes:
      return text_;
    case Kind::Decimal:
      // A decimal made from a number (a dataset's cell) has no digits of its own.
      return text_.empty() ? text::format_float(float_) : text::normalize_decimal(text_);
    case Kind::Date:
      return text::format_datetime(date_);
    case Kind::Float32:
    case Kind::Float64:
    case Kind::Currency:
      return text::format_float(float_);
    default:
      return std::to_string(int_);
  }
}

// Null and Empty equal each other and nothing else. Numbers compare across kinds, so Int32 3
// equals Float64 3.0, but a date equals only a date, and the string "3" does not equal the number
// 3.
bool Value::operator==(const Value& o) const {
  if (is_null() || o.is_null()) return is_null() && o.is_null();
  if (kind_ == Kind::Date || o.kind_ == Kind::Date) return kind_ == o.kind_ && date_ == o.date_;
  if ((is_integer() || is_float()) && (o.is_integer() || o.is_float()))
    return as_double() == o.as_double();
  return kind_ == o.kind_ && int_ == o.int_ && text_ == o.text_;
}

std::string_view kind_name(Kind k) {
  // Indexed by the enum's value, so the names must stay in the order of Kind; a new kind needs its
  // name at the same position.
  static constexpr std::string_view names[] = {
      "Empty", "Null",   "Boolean", "Int8",    "UInt8",    "Int16",   "UInt16", "Int32",  "UInt32",
      "Int64", "UInt64", "Float32", "Float64", "Currency", "Decimal", "Date",   "String", "Bytes"};
  return names[static_cast<int>(k)];
}

}  // namespace db
