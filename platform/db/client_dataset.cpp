#include "platform/db/client_dataset.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/text/format.h"
#include "platform/text/utf8.h"

namespace db {
namespace {

bool is_integer_kind(Kind k) {
  return Value::of_kind(k, std::int64_t{0}).is_integer();
}

bool is_float_kind(Kind k) {
  return k == Kind::Float32 || k == Kind::Float64 || k == Kind::Currency || k == Kind::Decimal;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// "dd/mm/yyyy" with an optional "hh:nn:ss", or the ISO form.
std::optional<text::DateTime> parse_date(std::string_view s) {
  s = trim(s);
  if (auto iso = text::DateTime::parse_iso(s)) return iso;
  int d = 0, m = 0, y = 0, hh = 0, nn = 0, ss = 0;
  char tail = 0;
  const std::string t(s);
  const int n =
      std::sscanf(t.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &d, &m, &y, &hh, &nn, &ss, &tail);
  if (n != 3 && n != 6) return std::nullopt;
  if (m < 1 || m > 12 || d < 1 || d > 31 || y < 1 || hh > 23 || nn > 59 || ss > 59)
    return std::nullopt;
  const text::DateTime dt = text::DateTime::from(y, m, d, hh, nn, ss);
  const auto f = dt.fields();
  if (f.day != d || f.month != m) return std::nullopt;  // 31/02 and the like
  return dt;
}

}  // namespace

DataSetError::~DataSetError() = default;

// Cell ---------------------------------------------------------------------

ClientDataSet::Cell::Cell(Cell&& o) noexcept : kind_(o.kind_), size_(o.size_), u_(o.u_) {
  o.kind_ = Kind::Empty;
  o.u_.i = 0;
}

ClientDataSet::Cell& ClientDataSet::Cell::operator=(const Cell& o) {
  if (this != &o) {
    release();
    copy(o);
  }
  return *this;
}

ClientDataSet::Cell& ClientDataSet::Cell::operator=(Cell&& o) noexcept {
  if (this != &o) {
    release();
    kind_ = o.kind_, size_ = o.size_, u_ = o.u_;
    o.kind_ = Kind::Empty;
    o.u_.i = 0;
  }
  return *this;
}

void ClientDataSet::Cell::release() {
  if (kind_ == Kind::String) std::free(u_.s);
  kind_ = Kind::Empty;
  u_.i = 0;
}

void ClientDataSet::Cell::copy(const Cell& o) {
  kind_ = o.kind_, size_ = o.size_, u_ = o.u_;
  if (kind_ == Kind::String) {
    u_.s = static_cast<char*>(std::malloc(size_ ? size_ : 1));
    if (!u_.s) throw std::bad_alloc();
    std::memcpy(u_.s, o.u_.s, size_);
  }
}

void ClientDataSet::Cell::set_null() {
  release();
  kind_ = Kind::Null;
}

void ClientDataSet::Cell::set_int(Kind k, std::int64_t v) {
  release();
  kind_ = k;
  u_.i = v;
}

void ClientDataSet::Cell::set_float(Kind k, double v) {
  release();
  kind_ = k;
  u_.f = v;
}

void ClientDataSet::Cell::set_date(const text::DateTime& d) {
  release();
  kind_ = Kind::Date;
  u_.i = d.microseconds();
}

void ClientDataSet::Cell::set_text(std::string_view s) {
  char* p = static_cast<char*>(std::malloc(s.empty() ? 1 : s.size()));
  if (!p) throw std::bad_alloc();
  std::memcpy(p, s.data(), s.size());
  release();
  kind_ = Kind::String;
  size_ = static_cast<std::uint32_t>(s.size());
  u_.s = p;
}

Value ClientDataSet::Cell::value() const {
  switch (kind_) {
    case Kind::Empty:
      return Value();
    case Kind::Null:
      return Value::null();
    case Kind::String:
      return Value(std::string(u_.s, size_));
    case Kind::Date:
      return Value(text::DateTime::from_days(static_cast<double>(u_.i) / 86'400'000'000.0));
    case Kind::Boolean:
      return Value(u_.i != 0);
    default:
      return is_float_kind(kind_) ? Value::of_kind(kind_, u_.f) : Value::of_kind(kind_, u_.i);
  }
}

// DataField ----------------------------------------------------------------

const std::string& DataField::name() const {
  return ds_->defs_[index_].name;
}

Kind DataField::kind() const {
  return ds_->defs_[index_].kind;
}

bool DataField::is_null() const {
  const Kind k = ds_->cell(index_).kind();
  return k == Kind::Empty || k == Kind::Null;
}

bool DataField::assigned() const {
  return ds_->cell(index_).kind() != Kind::Empty;
}

Value DataField::value() const {
  return ds_->cell(index_).value();
}

std::string DataField::as_string() const {
  return value().as_string();
}

double DataField::as_double() const {
  return value().as_double();
}

std::int64_t DataField::as_int() const {
  return value().as_int();
}

text::DateTime DataField::as_date() const {
  return value().as_date();
}

void DataField::clear() {
  set(Value::null());
}

void DataField::set(const Value& v) {
  if (ds_->state_ != ClientDataSet::State::Edit && ds_->state_ != ClientDataSet::State::Insert)
    throw DataSetError("Dataset not in edit or insert mode");
  auto& c = ds_->buffer_[index_];
  const FieldDef& d = ds_->defs_[index_];
  if (v.is_null()) return c.set_null();

  if (d.kind == Kind::String) {
    std::string s = v.as_string();
    if (d.size > 0 && text::length(s) > static_cast<std::size_t>(d.size))
      s = text::first(s, d.size);
    return s.empty() ? c.set_null() : c.set_text(s);
  }
  if (d.kind == Kind::Date) {
    if (v.kind() != Kind::String) return c.set_date(v.as_date());
    if (trim(v.raw()).empty()) return c.set_null();
    const auto dt = parse_date(v.raw());
    if (!dt) throw std::invalid_argument("'" + v.raw() + "' is not a valid date");
    return c.set_date(*dt);
  }
  if (d.kind == Kind::Boolean) return c.set_int(Kind::Boolean, v.as_bool() ? 1 : 0);

  // Numbers: a text is read in the process's number format.
  double number;
  if (v.kind() == Kind::String) {
    const std::string_view t = trim(v.raw());
    if (t.empty()) return c.set_null();
    const auto parsed = text::parse_float(t);
    if (!parsed)
      throw std::invalid_argument("'" + v.raw() + "' is not a valid " +
                                  (is_integer_kind(d.kind) ? "integer" : "floating point") +
                                  " value");
    number = *parsed;
  } else if (v.is_integer() || v.kind() == Kind::Boolean) {
    if (is_integer_kind(d.kind)) return c.set_int(d.kind, v.as_int());
    number = static_cast<double>(v.as_int());
  } else {
    number = v.as_double();
  }
  if (is_integer_kind(d.kind)) return c.set_int(d.kind, std::llround(number));
  c.set_float(d.kind, number);
}

// ClientDataSet --------------------------------------------------------------

ClientDataSet::ClientDataSet(std::string name) : name_(std::move(name)) {}
ClientDataSet::~ClientDataSet() = default;

void ClientDataSet::add_field(std::string name, Kind kind, int size) {
  if (active()) throw DataSetError("Cannot perform this operation on an open dataset");
  const std::string key = text::upper_ascii(name);
  if (index_.count(key)) throw DataSetError("Duplicate field name '" + name + "'");
  index_.emplace(key, field_count());
  defs_.push_back({std::move(name), kind, size});
}

void ClientDataSet::create_dataset() {
  close();
  state_ = State::Browse;
}

void ClientDataSet::close() {
  cells_.clear();
  buffer_.clear();
  rows_ = row_ = 0;
  eof_ = bof_ = true;
  state_ = State::Inactive;
}

void ClientDataSet::require_active() const {
  if (!active()) throw DataSetError("Cannot perform this operation on a closed dataset");
}

ClientDataSet::Cell& ClientDataSet::cell(int index) {
  return const_cast<Cell&>(static_cast<const ClientDataSet&>(*this).cell(index));
}

const ClientDataSet::Cell& ClientDataSet::cell(int index) const {
  if (index < 0 || index >= field_count()) throw DataSetError("Field index out of range");
  if (state_ == State::Edit || state_ == State::Insert) return buffer_[index];
  static const Cell none;
  if (rows_ == 0) return none;
  return cells_[static_cast<std::size_t>(row_) * defs_.size() + index];
}

void ClientDataSet::append() {
  require_active();
  if (state_ != State::Browse) post();
  buffer_.assign(defs_.size(), Cell());
  state_ = State::Insert;
}

void ClientDataSet::edit() {
  require_active();
  if (state_ != State::Browse) return;
  if (rows_ == 0) return append();
  const auto begin = cells_.begin() + static_cast<std::ptrdiff_t>(row_) * field_count();
  buffer_.assign(begin, begin + field_count());
  state_ = State::Edit;
}

void ClientDataSet::post() {
  if (state_ != State::Edit && state_ != State::Insert)
    throw DataSetError("Dataset not in edit or insert mode");
  if (before_post) before_post(*this);
  if (state_ == State::Insert) {
    for (auto& c : buffer_) cells_.push_back(std::move(c));
    row_ = rows_++;
  } else {
    auto out = cells_.begin() + static_cast<std::ptrdiff_t>(row_) * field_count();
    for (auto& c : buffer_) *out++ = std::move(c);
  }
  buffer_.clear();
  state_ = State::Browse;
  eof_ = bof_ = false;
  if (after_post) after_post(*this);
}

void ClientDataSet::cancel() {
  if (state_ != State::Edit && state_ != State::Insert) return;
  buffer_.clear();
  state_ = State::Browse;
}

void ClientDataSet::position(int row) {
  require_active();
  if (state_ != State::Browse) post();
  row_ = rows_ == 0 ? 0 : std::clamp(row, 0, rows_ - 1);
}

void ClientDataSet::first() {
  position(0);
  bof_ = true;
  eof_ = rows_ == 0;
}

void ClientDataSet::last() {
  position(rows_ - 1);
  eof_ = true;
  bof_ = rows_ == 0;
}

void ClientDataSet::next() {
  position(row_);
  if (row_ + 1 < rows_) {
    ++row_;
    bof_ = false;
  } else {
    eof_ = true;
  }
}

void ClientDataSet::prior() {
  position(row_);
  if (row_ > 0) {
    --row_;
    eof_ = false;
  } else {
    bof_ = true;
  }
}

void ClientDataSet::move_to(int row) {
  position(row);
  bof_ = eof_ = rows_ == 0;
}

DataField ClientDataSet::field(std::string_view name) {
  if (auto f = find_field(name)) return *f;
  throw DataSetError(name_ + ": Field '" + std::string(name) + "' not found");
}

std::optional<DataField> ClientDataSet::find_field(std::string_view name) {
  const auto it = index_.find(text::upper_ascii(name));
  if (it == index_.end()) return std::nullopt;
  return DataField(*this, it->second);
}

}  // namespace db
