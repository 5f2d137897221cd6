// A typed value as the database layer and its callers exchange it: what a
// parameter is bound to and what a field holds. The kind keeps the width of the
// original type, since some callers choose by it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/datetime.h"

namespace db {

enum class Kind {
  Empty,  // never assigned
  Null,
  Boolean,
  Int8,
  UInt8,
  Int16,
  UInt16,
  Int32,
  UInt32,
  Int64,
  UInt64,
  Float32,
  Float64,
  Currency,
  Decimal,  // exact decimal number of unbounded precision, kept as text ("12.5")
  Date,     // date and time
  String,
  Bytes,
};

class Value {
 public:
  Value() = default;
  static Value null() { return Value(Kind::Null); }
  Value(bool v) : kind_(Kind::Boolean), int_(v) {}
  Value(std::int16_t v) : kind_(Kind::Int16), int_(v) {}
  Value(int v) : kind_(Kind::Int32), int_(v) {}
  Value(std::int64_t v) : kind_(Kind::Int64), int_(v) {}
  Value(double v) : kind_(Kind::Float64), float_(v) {}
  Value(text::DateTime v) : kind_(Kind::Date), date_(v) {}
  Value(std::string v) : kind_(Kind::String), text_(std::move(v)) {}
  Value(std::string_view v) : Value(std::string(v)) {}
  Value(const char* v) : Value(std::string(v)) {}
  // Any of the kinds above from its parts, e.g. an unsigned byte or a currency.
  static Value of_kind(Kind kind, std::int64_t i);
  static Value of_kind(Kind kind, double d);
  static Value decimal(std::string digits);
  static Value bytes(std::string data);

  Kind kind() const { return kind_; }
  bool is_null() const { return kind_ == Kind::Null || kind_ == Kind::Empty; }
  bool is_integer() const;
  bool is_float() const;  // Float32, Float64, Currency, Decimal

  // Conversions; a Null converts to 0, false or the empty text.
  std::int64_t as_int() const;
  double as_double() const;
  bool as_bool() const;
  text::DateTime as_date() const;
  // The text of the value in the process format settings: decimal comma, whole
  // numbers without a scale, dates as "dd/mm/yyyy" (with the time when there is one).
  std::string as_string() const;
  const std::string& raw() const { return text_; }  // String, Bytes and Decimal payload

  bool operator==(const Value& other) const;

 private:
  explicit Value(Kind k) : kind_(k) {}
  Kind kind_ = Kind::Empty;
  std::int64_t int_ = 0;
  double float_ = 0;
  text::DateTime date_;
  std::string text_;
};

std::string_view kind_name(Kind kind);

}  // namespace db
