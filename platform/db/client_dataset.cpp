/*
 * Keeps a table in memory with a cursor, a filter, a sort order and a log of changes still to be
 * applied. A row's cells lie side by side in cells_ and its id is its place in status_; natural_
 * lists the ids in their own order, view_ those that pass the filter, sorted, and row_ is a place
 * in view_. Field writes go to buffer_, and post moves them into the row, saving its first values
 * in originals_ and its id in log_. A RowSource defines the fields, loads rows and applies the
 * log. Whatever changes rows, the filter or the order must bring view_ up to date.
 */
#include "platform/db/client_dataset.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/text/format.h"
#include "platform/text/utf8.h"

namespace db {
namespace {

// Asks Value by building a zero of the kind, so that the list of integer kinds is kept in one
// place.
bool is_integer_kind(Kind k) {
  return Value::of_kind(k, std::int64_t{0}).is_integer();
}

// Decimal counts as a float kind here, so Cell::value and Cell::compare deal with Decimal before
// they ask this.
bool is_float_kind(Kind k) {
  return k == Kind::Float32 || k == Kind::Float64 || k == Kind::Currency || k == Kind::Decimal;
}

// Strips blanks only, not tabs or line ends. The result points into the caller's text.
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
  // sscanf needs a terminated text, which a string_view doesn't promise.
  const std::string t(s);
  const int n =
      std::sscanf(t.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &d, &m, &y, &hh, &nn, &ss, &tail);
  // Three fields are a date alone and six a date with its time. "05/03/2024 10:20" gives five and
  // is refused; anything after the seconds fills tail, gives seven and is refused too.
  if (n != 3 && n != 6) return std::nullopt;
  if (m < 1 || m > 12 || d < 1 || d > 31 || y < 1 || hh > 23 || nn > 59 || ss > 59)
    return std::nullopt;
  const text::DateTime dt = text::DateTime::from(y, m, d, hh, nn, ss);
  const auto f = dt.fields();
  if (f.day != d || f.month != m) return std::nullopt;  // 31/02 and the like
  return dt;
}

// Letters in one case, for comparing without regard to it: ASCII and Latin-1.
std::string fold(std::string_view s) {
  std::u32string cps = text::to_u32(s);
  for (char32_t& c : cps) {
    // Capitals lie 0x20 below their small letters, as 0xE0 to 0xC0. The division sign 0xF7 sits in
    // that range without being a letter, and 0xFF has its capital outside Latin-1, at U+0178.
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
      c -= 0x20;
    else if (c == 0xFF)
      c = 0x178;
  }
  return text::to_utf8(cps);
}

// Needs only "<". A NaN is neither below nor above anything, so it compares as equal to every
// number.
template <class T>
int three_way(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Two exact decimal texts ("-12.50", "12345678901234567890") compared by
// value, every digit counted; a text with an exponent is compared as a number.
int compare_decimals(std::string_view a, std::string_view b) {
  if (a.find_first_of("eE") != std::string_view::npos ||
      b.find_first_of("eE") != std::string_view::npos)
    return three_way(std::strtold(std::string(a).c_str(), nullptr),
                     std::strtold(std::string(b).c_str(), nullptr));
  struct Parts {
    bool negative;
    std::string_view whole, fraction;
  };
  const auto parts = [](std::string_view t) {
    // The parts are views into a and b, with no copy made. Without a dot, find gives npos and the
    // whole text becomes the whole part.
    Parts p{!t.empty() && t[0] == '-', {}, {}};
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) t.remove_prefix(1);
    const std::size_t dot = t.find('.');
    p.whole = t.substr(0, dot);
    p.fraction = dot == std::string_view::npos ? std::string_view() : t.substr(dot + 1);
    while (!p.whole.empty() && p.whole[0] == '0') p.whole.remove_prefix(1);
    while (!p.fraction.empty() && p.fraction.back() == '0') p.fraction.remove_suffix(1);
    if (p.whole.empty() && p.fraction.empty()) p.negative = false;  // -0 is 0
    return p;
  };
  const Parts x = parts(a), y = parts(b);
  if (x.negative != y.negative) return x.negative ? -1 : 1;
  // With leading zeros gone, the longer whole part is the larger number, so 100 beats 99 on length
  // alone, and equal lengths compare as text. Fractions align at the dot, so text order is right
  // for them: "5" comes after "45", as 0.5 is more than 0.45.
  int magnitude = x.whole.size() != y.whole.size() ? three_way(x.whole.size(), y.whole.size())
                                                   : three_way(x.whole.compare(y.whole), 0);
  if (magnitude == 0) magnitude = three_way(x.fraction.compare(y.fraction), 0);
  // Both signs are equal here, so for two negatives the larger magnitude is the smaller number: -3
  // comes before -2.
  return x.negative ? -magnitude : magnitude;
}

// A decimal number as the database writes it, every digit kept.
std::string decimal_text(const Value& v) {
  if (v.kind() == Kind::Decimal && !v.raw().empty()) return v.raw();
  if (v.is_integer() || v.kind() == Kind::Boolean) return std::to_string(v.as_int());
  char buffer[64];
  // to_chars without a precision writes the shortest text that reads back as the same double, so
  // 0.1 becomes "0.1" and not a long tail of digits.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v.as_double());
  return std::string(buffer, ec == std::errc() ? end : buffer);
}

}  // namespace

DataSetError::~DataSetError() = default;

// Cell ---------------------------------------------------------------------

ClientDataSet::Cell::Cell(Cell&& o) noexcept : kind_(o.kind_), size_(o.size_), u_(o.u_) {
  // The heap block now belongs to this cell. The source must forget it, or both destructors would
  // free it.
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
  // size_ keeps its old number, which means something only while the cell holds a heap text.
  if (on_heap()) std::free(u_.s);
  kind_ = Kind::Empty;
  u_.i = 0;
}

void ClientDataSet::Cell::copy(const Cell& o) {
  kind_ = o.kind_, size_ = o.size_, u_ = o.u_;
  // The assignment above also copied the other cell's pointer. A heap text needs a block of its
  // own, at least one byte long, because malloc may answer null for a size of zero.
  if (on_heap()) {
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
  // Dates are held as a whole count of microseconds, so they compare as integers; value() turns
  // the count back into days.
  u_.i = d.microseconds();
}

void ClientDataSet::Cell::set_text(std::string_view s, Kind k) {
  // The new block is filled before release, because s may point into this cell's own text. A
  // failed allocation also leaves the old value standing.
  char* p = static_cast<char*>(std::malloc(s.empty() ? 1 : s.size()));
  if (!p) throw std::bad_alloc();
  std::memcpy(p, s.data(), s.size());
  release();
  kind_ = k;
  size_ = static_cast<std::uint32_t>(s.size());
  u_.s = p;
}

// Empty and Null stay apart: Empty is a column nobody has assigned, Null one that was assigned
// null.
Value ClientDataSet::Cell::value() const {
  switch (kind_) {
    case Kind::Empty:
      return Value();
    case Kind::Null:
      return Value::null();
    case Kind::String:
      return Value(std::string(u_.s, size_));
    case Kind::Bytes:
      return Value::bytes(std::string(u_.s, size_));
    case Kind::Decimal:
      return Value::decimal(std::string(u_.s, size_));
    case Kind::Date:
      // A day is 86,400,000,000 microseconds, so 129,600,000,000 gives 1.5 days, noon of the
      // second day.
      return Value(text::DateTime::from_days(static_cast<double>(u_.i) / 86'400'000'000.0));
    case Kind::Boolean:
      return Value(u_.i != 0);
    default:
      return is_float_kind(kind_) ? Value::of_kind(kind_, u_.f) : Value::of_kind(kind_, u_.i);
  }
}

// The view points into the cell's own block and dies with the next change of the cell. Kinds held
// off the heap give an empty view.
std::string_view ClientDataSet::Cell::text() const {
  return on_heap() ? std::string_view(u_.s, size_) : std::string_view();
}

int ClientDataSet::Cell::compare(const Cell& o, bool ignore_case) const {
  // Nulls equal each other and come before any value, so an ascending order shows them first.
  if (is_null() || o.is_null()) return three_way(!is_null(), !o.is_null());
  if (kind_ == Kind::Decimal && o.kind_ == Kind::Decimal) return compare_decimals(text(), o.text());
  // Against another kind a Decimal is compared as a double, so digits beyond a double's precision
  // no longer count.
  if (kind_ == Kind::Decimal || o.kind_ == Kind::Decimal)
    return three_way(value().as_double(), o.value().as_double());
  if (on_heap() || o.on_heap()) {
    if (!ignore_case) return three_way(text().compare(o.text()), 0);
    return three_way(fold(text()).compare(fold(o.text())), 0);
  }
  // An integer against a float is compared as a double; two integers or two dates reach the exact
  // comparison below.
  if (is_float_kind(kind_) || is_float_kind(o.kind_)) {
    const double a = is_float_kind(kind_) ? u_.f : static_cast<double>(u_.i);
    const double b = is_float_kind(o.kind_) ? o.u_.f : static_cast<double>(o.u_.i);
    return three_way(a, b);
  }
  return three_way(u_.i, o.u_.i);
}

bool ClientDataSet::Cell::operator==(const Cell& o) const {
  // Stricter than compare: the kinds must match, so Empty and Null differ here though compare
  // calls them equal. Assigning null to an untouched column therefore counts as a change in post.
  return kind_ == o.kind_ && (is_null() || compare(o) == 0);
}

// DataField ----------------------------------------------------------------

const std::string& DataField::name() const {
  // A DataField holds only its dataset and a column index. It reads whatever row is current when
  // it is called, so one handle can serve a whole loop.
  return ds_->defs_[index_].name;
}

Kind DataField::kind() const {
  return ds_->defs_[index_].kind;
}

bool DataField::is_null() const {
  // With no current row, cell() answers an Empty cell, so a field of an empty view reads as null.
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
  // Only the buffer changes; the stored row waits for post. If convert refuses the value, the cell
  // keeps what it had.
  ds_->convert(ds_->buffer_[index_], index_, v);
}

Value DataField::old_value() const {
  // A row being inserted has no earlier values, and row_original gives the same Empty answer for
  // an inserted row already posted.
  if (ds_->state_ == ClientDataSet::State::Insert) return Value();
  const int id = ds_->current_id();
  return id < 0 ? Value() : ds_->row_original(id, index_);
}

// Gives a value only where the column differs from what was loaded, otherwise Empty, so a caller
// can tell changed columns from the rest. An inserted row gives all its columns as they stand.
Value DataField::new_value() const {
  using State = ClientDataSet::State;
  if (ds_->state_ == State::Insert) return ds_->buffer_[index_].value();
  const int id = ds_->current_id();
  if (id < 0) return Value();
  const auto* orig = ds_->originals(id);
  const auto status = ds_->status_[id];
  if (ds_->state_ == State::Edit) {
    // A row changed before is measured against its originals, not its last post: loaded as 10,
    // posted as 12 and now edited back to 10, the column counts as unchanged.
    const auto& before = orig ? (*orig)[index_] : ds_->row_cells(id)[index_];
    const auto& now = ds_->buffer_[index_];
    if (status != ClientDataSet::Status::Inserted && now == before) return Value();
    return now.value();
  }
  if (status == ClientDataSet::Status::Inserted) return ds_->row_cells(id)[index_].value();
  if (status != ClientDataSet::Status::Modified || !orig) return Value();
  const auto& now = ds_->row_cells(id)[index_];
  return now == (*orig)[index_] ? Value() : now.value();
}

Value DataField::cur_value() const {
  if (ds_->state_ == ClientDataSet::State::Insert) return Value();
  const int id = ds_->current_id();
  // Empty unless set_row_conflict has recorded a differing value for this column.
  return id < 0 ? Value() : ds_->row_conflict(id, index_);
}

ProviderFlags DataField::flags() const {
  return ds_->defs_[index_].flags;
}

void DataField::set_flags(ProviderFlags flags) {
  // The flags belong to the column's definition, so they hold for all rows and for other handles
  // on the same column; refresh reads InKey from them.
  ds_->defs_[index_].flags = flags;
}

// ClientDataSet --------------------------------------------------------------

RowSource::~RowSource() = default;

ClientDataSet::ClientDataSet(std::string name) : name_(std::move(name)) {}
ClientDataSet::~ClientDataSet() = default;

// Brings a value to the column's kind before it is stored. A text that can't be read raises
// std::invalid_argument, not DataSetError, and the cell keeps its old value.
void ClientDataSet::convert(Cell& c, int field, const Value& v) const {
  const FieldDef& d = defs_[field];
  if (v.is_null()) return c.set_null();

  if (d.kind == Kind::String) {
    // A text beyond the width is cut, not refused, and a size of zero sets no limit. An empty text
    // is stored as null, so the two can't be told apart later.
    std::string s = v.as_string();
    if (d.size > 0 && text::length(s) > static_cast<std::size_t>(d.size))
      s = text::first(s, d.size);
    return s.empty() ? c.set_null() : c.set_text(s);
  }
  if (d.kind == Kind::Bytes) {
    const std::string s = v.kind() == Kind::Bytes ? v.raw() : v.as_string();
    return s.empty() ? c.set_null() : c.set_text(s, Kind::Bytes);
  }
  if (d.kind == Kind::Date) {
    if (v.kind() != Kind::String) return c.set_date(v.as_date());
    // A blank text clears the date instead of failing; other texts must pass parse_date.
    if (trim(v.raw()).empty()) return c.set_null();
    const auto dt = parse_date(v.raw());
    if (!dt) throw std::invalid_argument("'" + v.raw() + "' is not a valid date");
    return c.set_date(*dt);
  }
  if (d.kind == Kind::Boolean) return c.set_int(Kind::Boolean, v.as_bool() ? 1 : 0);
  if (d.kind == Kind::Decimal && v.kind() != Kind::String)
    return c.set_text(decimal_text(v), Kind::Decimal);

  // Numbers: a text is read in the process's number format.
  double number;
  if (v.kind() == Kind::String) {
    const std::string_view t = trim(v.raw());
    if (t.empty()) return c.set_null();
    // The parse also serves as the check for a Decimal, whose digits are then taken from the text,
    // since the double would lose those beyond its precision.
    const auto parsed = text::parse_float(t);
    if (!parsed)
      throw std::invalid_argument("'" + v.raw() + "' is not a valid " +
                                  (is_integer_kind(d.kind) ? "integer" : "floating point") +
                                  " value");
    if (d.kind == Kind::Decimal && t.find_first_of("eE") == std::string_view::npos) {
      // Its digits, all of them, as the database writes them: "-12.5", "0012" as "12".
      std::string digits(t);
      std::replace(digits.begin(), digits.end(), text::format_settings().decimal_separator, '.');
      // Leading zeros go, but one stays before a dot or as the last digit, and a plus sign goes
      // too. With a comma as separator "+0012,50" becomes "12.50", "-00,5" becomes "-0.5" and
      // "000" becomes "0".
      const std::size_t sign = digits[0] == '-' || digits[0] == '+' ? 1 : 0;
      std::size_t zeros = sign;
      while (zeros + 1 < digits.size() && digits[zeros] == '0' && digits[zeros + 1] != '.') ++zeros;
      digits.erase(sign, zeros - sign);
      if (digits[0] == '+') digits.erase(0, 1);
      return c.set_text(digits, Kind::Decimal);
    }
    number = *parsed;
  } else if (v.is_integer() || v.kind() == Kind::Boolean) {
    // Integer to integer skips the double, which couldn't hold every value above 2^53.
    if (is_integer_kind(d.kind)) return c.set_int(d.kind, v.as_int());
    number = static_cast<double>(v.as_int());
  } else {
    number = v.as_double();
  }
  // llround takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3. Numeric texts reach
  // this line too.
  if (is_integer_kind(d.kind)) return c.set_int(d.kind, std::llround(number));
  c.set_float(d.kind, number);
}

// Shows what a column would make of a value without touching any row. Empty passes through, so an
// unassigned value stays unassigned.
Value ClientDataSet::coerce(int field, const Value& v) const {
  if (field < 0 || field >= field_count()) throw DataSetError("Field index out of range");
  if (v.kind() == Kind::Empty) return Value();
  Cell c;
  convert(c, field, v);
  return c.value();
}

void ClientDataSet::add_field(std::string name, Kind kind, int size) {
  // Rows are runs of defs_.size() cells, so a new column would shift every stored row; fields may
  // be added only while the dataset is closed.
  if (active()) throw DataSetError("Cannot perform this operation on an open dataset");
  const std::string key = text::upper_ascii(name);
  if (index_.count(key)) throw DataSetError("Duplicate field name '" + name + "'");
  // Must come before the push_back, while field_count() is still the index the new column will
  // get. The upper-case key makes names unique without regard to ASCII case.
  index_.emplace(key, field_count());
  defs_.push_back({std::move(name), kind, size});
}

void ClientDataSet::clear_fields() {
  close();
  defs_.clear();
  index_.clear();
  // The remembered names point into index_, so they must go with it or find_field would follow
  // dead pointers.
  names_seen_.fill({});
}

void ClientDataSet::open_empty() {
  close();
  // Throws if a sort field doesn't exist. The state is set last, so the dataset then stays closed.
  resolve_order();
  state_ = State::Browse;
}

void ClientDataSet::create_dataset() {
  open_empty();
  if (after_open) after_open(*this);
}

void ClientDataSet::open() {
  if (active()) return;
  if (source_) {
    // The source defines the fields while the dataset is closed and loads rows once it is open,
    // because add_field and load_row demand exactly that.
    source_->define(*this);
    open_empty();
    try {
      source_->read(*this);
    } catch (...) {
      // A read that fails halfway must not leave a partly filled dataset open.
      close();
      throw;
    }
    // close left both end flags set and load_row doesn't touch them, so the cursor is put on the
    // first row here, before after_open sees the dataset.
    first();
  } else {
    open_empty();
  }
  if (after_open) after_open(*this);
}

void ClientDataSet::close() {
  // Pending edits and logged changes are dropped without being applied. Fields, filter and order
  // stay for the next open.
  cells_.clear();
  status_.clear();
  natural_.clear();
  view_.clear();
  log_.clear();
  originals_.clear();
  conflicts_.clear();
  buffer_.clear();
  row_ = 0;
  eof_ = bof_ = true;
  state_ = State::Inactive;
}

void ClientDataSet::refresh() {
  require_active();
  if (!source_) throw DataSetError(name_ + ": Missing data provider");
  // Rereading would lose an unfinished edit or a logged change, so both are refused.
  if (state_ != State::Browse || !log_.empty())
    throw DataSetError(name_ + ": Must apply updates before refreshing data");
  std::vector<std::string> keys;
  std::vector<Value> values;
  for (int i = 0; i < field_count(); ++i)
    if (defs_[i].flags & InKey) {
      keys.push_back(defs_[i].name);
      values.push_back(cell(i).value());
    }
  const int number = row_;
  const bool on_row = !view_.empty();
  close();
  open();
  if (!on_row || view_.empty()) return;
  // Goes back to the row with the same key. If it is gone, or no column is flagged as key, the
  // same row number is used, held within the new count.
  if (keys.empty() || !locate(keys, values)) move_to(number);
}

int ClientDataSet::apply_updates(int max_errors) {
  require_active();
  if (!source_) throw DataSetError(name_ + ": Missing data provider");
  // An edit under way is posted first, so that it is in the log the source works through.
  if (state_ != State::Browse) post();
  return source_->apply(*this, max_errors);
}

void ClientDataSet::require_active() const {
  if (!active()) throw DataSetError("Cannot perform this operation on a closed dataset");
}

ClientDataSet::Cell& ClientDataSet::cell(int index) {
  return const_cast<Cell&>(static_cast<const ClientDataSet&>(*this).cell(index));
}

const ClientDataSet::Cell& ClientDataSet::cell(int index) const {
  if (index < 0 || index >= field_count()) throw DataSetError("Field index out of range");
  // While a filter runs, fields read the row under test, even if an edit is open; after that the
  // buffer comes before the stored row.
  if (probe_ >= 0) return row_cells(probe_)[index];
  if (state_ == State::Edit || state_ == State::Insert) return buffer_[index];
  // One shared Empty cell stands in when there is no row, so it must not be written through the
  // non-const overload.
  static const Cell none;
  if (view_.empty()) return none;
  return row_cells(view_[row_])[index];
}

// Rows shown ---------------------------------------------------------------------

bool ClientDataSet::accepts(int id) {
  const Status s = status_[id];
  if (s == Status::Deleted || s == Status::Dropped) return false;
  if (!filter_) return true;
  // Puts probe_ back even if the filter throws; otherwise later field reads would stay on the
  // tested row.
  struct Probe {
    int& p;
    int old;
    ~Probe() { p = old; }
  } probe{probe_, probe_};
  probe_ = id;
  return filter_(*this);
}

bool ClientDataSet::row_before(int a, int b) const {
  const Cell* ra = row_cells(a);
  const Cell* rb = row_cells(b);
  for (std::size_t k = 0; k < order_.size(); ++k) {
    const int f = order_fields_[k];
    const int c = ra[f].compare(rb[f], order_[k].ignore_case);
    // Descending turns the whole comparison around, so nulls then come last.
    if (c != 0) return order_[k].descending ? c > 0 : c < 0;
  }
  // Equal rows must answer false both ways, as the standard sort and search require.
  return false;
}

// Puts an id into the view and returns its place, or -1 when the filter refuses it. The id must
// not be in the view already, and a sorted view must still be in order for the search to work.
int ClientDataSet::place(int id, int hint) {
  if (!accepts(id)) return -1;
  int pos;
  if (order_.empty()) {
    pos = std::clamp(hint, 0, static_cast<int>(view_.size()));
  } else {
    // upper_bound lands after equal rows, so rows loaded one by one keep their loading order among
    // equals.
    const auto it = std::upper_bound(view_.begin(), view_.end(), id,
                                     [this](int a, int b) { return row_before(a, b); });
    pos = static_cast<int>(it - view_.begin());
  }
  view_.insert(view_.begin() + pos, id);
  return pos;
}

void ClientDataSet::rebuild_view(int keep_id) {
  view_.clear();
  for (int id : natural_)
    if (accepts(id)) view_.push_back(id);
  // The view was just filled in natural order, and a stable sort keeps that order among equal
  // rows.
  if (!order_.empty())
    std::stable_sort(view_.begin(), view_.end(), [this](int a, int b) { return row_before(a, b); });
  // The cursor follows keep_id if that row is still shown; otherwise it keeps its row number, held
  // within the new count. An id of -1 matches nothing.
  const auto it = std::find(view_.begin(), view_.end(), keep_id);
  if (it != view_.end())
    row_ = static_cast<int>(it - view_.begin());
  else
    row_ = view_.empty() ? 0 : std::clamp(row_, 0, static_cast<int>(view_.size()) - 1);
  eof_ = bof_ = view_.empty();
}

void ClientDataSet::resolve_order() {
  std::vector<int> fields;
  for (const auto& k : order_) {
    const auto it = index_.find(text::upper_ascii(k.name));
    if (it == index_.end()) throw DataSetError(name_ + ": Field '" + k.name + "' not found");
    fields.push_back(it->second);
  }
  // Stored only once all names are found, so a failure leaves the earlier indexes in place.
  order_fields_ = std::move(fields);
}

void ClientDataSet::set_filter(std::function<bool(ClientDataSet&)> accept) {
  if (state_ == State::Edit || state_ == State::Insert) post();
  filter_ = std::move(accept);
  if (!active()) return;
  const int keep = current_id();
  rebuild_view(keep);
  // When the filter hides the current row the cursor goes to the first one, not to the row number
  // rebuild_view kept.
  if (std::find(view_.begin(), view_.end(), keep) == view_.end()) row_ = 0;
}

void ClientDataSet::set_order(std::vector<SortField> order) {
  if (state_ == State::Edit || state_ == State::Insert) post();
  auto previous = std::move(order_);
  order_ = std::move(order);
  try {
    resolve_order();
  } catch (...) {
    // order_ and order_fields_ are read side by side, so a refused order must put the old one
    // back.
    order_ = std::move(previous);
    throw;
  }
  if (active()) rebuild_view(current_id());
}

// Editing --------------------------------------------------------------------------

void ClientDataSet::load_row(const std::vector<Value>& values) {
  require_active();
  // The next id is the number of rows ever stored and not yet compacted, which is also where the
  // row's cells begin in cells_. Loaded rows are Unchanged and stay out of the log; columns
  // without a value stay Empty.
  const int id = static_cast<int>(status_.size());
  cells_.resize(cells_.size() + defs_.size());
  Cell* row = row_cells(id);
  for (int i = 0; i < field_count() && i < static_cast<int>(values.size()); ++i)
    if (values[i].kind() != Kind::Empty) convert(row[i], i, values[i]);
  status_.push_back(Status::Unchanged);
  natural_.push_back(id);
  place(id, static_cast<int>(view_.size()));
}

void ClientDataSet::append() {
  require_active();
  if (state_ != State::Browse) post();
  // The new row lives in the buffer alone until post, so cancel has nothing to take out.
  // after_insert runs in insert mode and can assign defaults.
  buffer_.assign(defs_.size(), Cell());
  insert_at_ = static_cast<int>(view_.size());
  state_ = State::Insert;
  if (after_insert) after_insert(*this);
}

void ClientDataSet::insert() {
  require_active();
  if (state_ != State::Browse) post();
  buffer_.assign(defs_.size(), Cell());
  // The row will go before the current one. row_ itself doesn't move, so cancel returns to it.
  insert_at_ = view_.empty() ? 0 : row_;
  state_ = State::Insert;
  if (after_insert) after_insert(*this);
}

void ClientDataSet::edit() {
  require_active();
  if (state_ != State::Browse) return;
  // With no row to edit, editing starts a new one.
  if (view_.empty()) return append();
  const Cell* row = row_cells(view_[row_]);
  buffer_.assign(row, row + field_count());
  state_ = State::Edit;
}

void ClientDataSet::log_change(int id, Status status) {
  // An id enters the log once, at its first change, so the log keeps the order of first changes;
  // later ones alter only the status.
  if (status_[id] == Status::Unchanged) log_.push_back(id);
  status_[id] = status;
}

void ClientDataSet::unlog(int id) {
  std::erase(log_, id);
}

void ClientDataSet::post() {
  if (state_ != State::Edit && state_ != State::Insert)
    throw DataSetError("Dataset not in edit or insert mode");
  // Runs while the dataset still accepts assignments, so a handler can complete the row, or throw
  // and leave the edit open.
  if (before_post) before_post(*this);
  const bool reorder = filter_ || !order_.empty();
  if (state_ == State::Insert) {
    const int id = static_cast<int>(status_.size());
    for (auto& c : buffer_) cells_.push_back(std::move(c));
    status_.push_back(Status::Inserted);
    log_.push_back(id);
    // In the natural order the row goes just before the shown row it was inserted at, or at the
    // very end, after hidden rows as well.
    if (insert_at_ < static_cast<int>(view_.size()))
      natural_.insert(std::find(natural_.begin(), natural_.end(), view_[insert_at_]), id);
    else
      natural_.push_back(id);
    const int pos = place(id, insert_at_);
    // A new row that the filter refuses is stored and logged but not shown, and the cursor stays
    // where it was.
    if (pos >= 0) row_ = pos;
  } else {
    const int id = view_[row_];
    Cell* row = row_cells(id);
    // Posting an edit that changed nothing leaves the row and the log alone.
    if (!std::equal(buffer_.begin(), buffer_.end(), row)) {
      // The originals are copied only at the first change of a loaded row and before the buffer
      // overwrites it, so they still hold the loaded values after several edits.
      if (status_[id] == Status::Unchanged) {
        originals_[id].assign(row, row + field_count());
        log_change(id, Status::Modified);
      }
      for (auto& c : buffer_) *row++ = std::move(c);
      if (reorder) {
        // The row leaves the view before place searches it, since its new values may no longer fit
        // its old position. If the filter now refuses it, it stays out.
        view_.erase(view_.begin() + row_);
        const int pos = place(id, row_);
        if (pos >= 0) row_ = pos;
      }
    }
  }
  if (!view_.empty()) row_ = std::clamp(row_, 0, static_cast<int>(view_.size()) - 1);
  buffer_.clear();
  state_ = State::Browse;
  eof_ = bof_ = view_.empty();
  if (after_post) after_post(*this);
}

void ClientDataSet::cancel() {
  if (state_ != State::Edit && state_ != State::Insert) return;
  buffer_.clear();
  state_ = State::Browse;
}

void ClientDataSet::delete_row() {
  require_active();
  // Deleting a row not yet posted just drops the buffer, and the delete events don't fire.
  if (state_ == State::Insert) return cancel();
  cancel();
  if (view_.empty()) throw DataSetError("Cannot perform this operation on an empty dataset");
  if (before_delete) before_delete(*this);
  const int id = view_[row_];
  switch (status_[id]) {
    case Status::Inserted:
      // The row was never applied, so nothing has to be sent; it leaves the log and its storage
      // waits for compact.
      status_[id] = Status::Dropped;
      unlog(id);
      conflicts_.erase(id);
      break;
    case Status::Unchanged:
      originals_[id].assign(row_cells(id), row_cells(id) + field_count());
      log_change(id, Status::Deleted);
      break;
    default:
      // A modified row is in the log already and its originals stay as first saved, so undoing the
      // deletion brings back the loaded values.
      status_[id] = Status::Deleted;
      break;
  }
  // Only the view loses the row; natural_ keeps its place, where undoing the deletion shows it
  // again. The cursor falls on the next row, or on the new last one.
  view_.erase(view_.begin() + row_);
  if (!view_.empty())
    row_ = std::min(row_, static_cast<int>(view_.size()) - 1);
  else
    row_ = 0;
  eof_ = bof_ = view_.empty();
  if (after_delete) after_delete(*this);
}

// Navigation -----------------------------------------------------------------------

void ClientDataSet::position(int row) {
  require_active();
  if (state_ != State::Browse) post();
  // Counted after the post above, which may add a row or let the filter hide one.
  const int rows = record_count();
  row_ = rows == 0 ? 0 : std::clamp(row, 0, rows - 1);
}

void ClientDataSet::first() {
  position(0);
  bof_ = true;
  // On an empty view both flags are set, so a loop that runs until the end doesn't start.
  eof_ = view_.empty();
}

void ClientDataSet::last() {
  position(record_count() - 1);
  eof_ = true;
  bof_ = view_.empty();
}

void ClientDataSet::next() {
  position(row_);
  if (row_ + 1 < record_count()) {
    ++row_;
    bof_ = false;
  } else {
    // Already on the last row: the cursor stays there and only the flag says that the end was
    // passed.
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
  bof_ = eof_ = view_.empty();
}

// Searches the shown rows from the top, hidden ones excluded. An open edit is posted first, and a
// search without a match leaves the cursor where it was.
bool ClientDataSet::locate(const std::vector<std::string>& fields, const std::vector<Value>& values,
                           LocateOptions options) {
  require_active();
  if (fields.size() != values.size())
    throw DataSetError(name_ + ": Locate needs one value per field");
  if (state_ != State::Browse) post();
  struct Wanted {
    int field;
    bool text;
    Cell cell;
    std::string key;
  };
  std::vector<Wanted> wanted;
  for (std::size_t k = 0; k < fields.size(); ++k) {
    Wanted w{field(fields[k]).index(), false, Cell(), {}};
    const Kind kind = defs_[w.field].kind;
    if (values[k].is_null()) {
      // A null asks for rows where the column is null; no other value matches a null column.
      w.cell.set_null();
    } else if (kind == Kind::String && (options.ignore_case || options.partial)) {
      w.text = true;
      w.key = options.ignore_case ? fold(values[k].as_string()) : values[k].as_string();
    } else {
      // The wanted value takes the column's own kind once, before the scan, so "05/03/2024" finds
      // a date.
      convert(w.cell, w.field, values[k]);
    }
    wanted.push_back(std::move(w));
  }
  for (std::size_t pos = 0; pos < view_.size(); ++pos) {
    const Cell* row = row_cells(view_[pos]);
    const bool match = std::all_of(wanted.begin(), wanted.end(), [&](const Wanted& w) {
      const Cell& c = row[w.field];
      if (!w.text) return w.cell.is_null() ? c.is_null() : c.compare(w.cell) == 0 && !c.is_null();
      if (c.is_null()) return false;
      const std::string have = options.ignore_case ? fold(c.text()) : std::string(c.text());
      // partial means that the column begins with the wanted text, not that it contains it.
      return options.partial ? have.starts_with(w.key) : have == w.key;
    });
    if (match) {
      row_ = static_cast<int>(pos);
      eof_ = bof_ = false;
      return true;
    }
  }
  return false;
}

DataField ClientDataSet::field(std::string_view name) {
  if (auto f = find_field(name)) return *f;
  throw DataSetError(name_ + ": Field '" + std::string(name) + "' not found");
}

std::optional<DataField> ClientDataSet::find_field(std::string_view name) {
  const auto at = reinterpret_cast<std::uintptr_t>(name.data());
  // Remembers names by the address of their characters, so a literal used again in a loop skips
  // the search. The product mixes the address bits and its top eight choose the slot; names
  // sharing a slot replace one another.
  NameSeen& seen = names_seen_[((at * 0x9E3779B97F4A7C15u) >> 56) % names_seen_.size()];
  // The address alone isn't enough, since a buffer can be reused for another name, so the text is
  // compared as well.
  if (seen.at == name.data() && seen.entry && seen.entry->first == name)
    return DataField(*this, seen.entry->second);
  const bool upper =
      std::none_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  const auto it = upper ? index_.find(name) : index_.find(text::upper_ascii(name));
  if (it == index_.end()) return std::nullopt;
  // Only upper-case names are remembered: the check above compares with the upper-case key, which
  // a name with small letters would never equal.
  if (upper) seen = {name.data(), &*it};
  return DataField(*this, it->second);
}

// Change log -----------------------------------------------------------------------

ClientDataSet::RowStatus ClientDataSet::update_status() const {
  if (state_ == State::Insert) return RowStatus::Inserted;
  const int id = current_id();
  return id < 0 ? RowStatus::Unchanged : row_status(id);
}

// Removes dropped rows from storage and closes the gaps, so ids change: with row 1 of 0, 1, 2
// dropped, row 2 becomes 1. Ids held elsewhere are stale afterwards. keep follows its row, or
// becomes -1 if that row was dropped.
void ClientDataSet::compact(int& keep) {
  if (std::find(status_.begin(), status_.end(), Status::Dropped) == status_.end()) return;
  std::vector<int> renumber(status_.size(), -1);
  std::vector<Cell> cells;
  std::vector<Status> status;
  for (std::size_t id = 0; id < status_.size(); ++id) {
    if (status_[id] == Status::Dropped) continue;
    renumber[id] = static_cast<int>(status.size());
    status.push_back(status_[id]);
    Cell* row = row_cells(static_cast<int>(id));
    for (int f = 0; f < field_count(); ++f) cells.push_back(std::move(row[f]));
  }
  auto remap = [&](std::vector<int>& ids) {
    std::vector<int> out;
    for (int id : ids)
      if (renumber[id] >= 0) out.push_back(renumber[id]);
    ids = std::move(out);
  };
  remap(natural_);
  remap(view_);
  remap(log_);
  std::unordered_map<int, std::vector<Cell>> originals;
  for (auto& [id, cs] : originals_)
    if (renumber[id] >= 0) originals.emplace(renumber[id], std::move(cs));
  std::unordered_map<int, Conflict> conflicts;
  for (auto& [id, c] : conflicts_)
    if (renumber[id] >= 0) conflicts.emplace(renumber[id], std::move(c));
  if (keep >= 0) keep = renumber[keep];
  // The members are replaced last, because the steps above still read them by the old ids.
  cells_ = std::move(cells);
  status_ = std::move(status);
  originals_ = std::move(originals);
  conflicts_ = std::move(conflicts);
}

void ClientDataSet::cancel_updates() {
  require_active();
  cancel();
  int keep = current_id();
  // Walks a copy, because undo takes the id out of log_.
  for (int id : std::vector<int>(log_)) undo(id);
  compact(keep);
  rebuild_view(keep);
}

// Takes the pending changes as the new unchanged state without calling the source: deleted rows go
// for good and the rest lose their originals.
void ClientDataSet::merge_change_log() {
  require_active();
  if (state_ != State::Browse) post();
  for (int id : log_)
    status_[id] = status_[id] == Status::Deleted ? Status::Dropped : Status::Unchanged;
  log_.clear();
  originals_.clear();
  conflicts_.clear();
  int keep = current_id();
  compact(keep);
  rebuild_view(keep);
}

void ClientDataSet::check_id(int id) const {
  // A dropped row still has storage until compact, but counts as absent for callers.
  if (id < 0 || id >= static_cast<int>(status_.size()) || status_[id] == Status::Dropped)
    throw DataSetError(name_ + ": no such row");
}

const std::vector<ClientDataSet::Cell>* ClientDataSet::originals(int id) const {
  const auto it = originals_.find(id);
  return it == originals_.end() ? nullptr : &it->second;
}

ClientDataSet::RowStatus ClientDataSet::row_status(int id) const {
  check_id(id);
  switch (status_[id]) {
    case Status::Modified:
      return RowStatus::Modified;
    case Status::Inserted:
      return RowStatus::Inserted;
    case Status::Deleted:
      return RowStatus::Deleted;
    default:
      return RowStatus::Unchanged;
  }
}

Value ClientDataSet::row_value(int id, int field) const {
  check_id(id);
  return row_cells(id)[field].value();
}

Value ClientDataSet::row_original(int id, int field) const {
  check_id(id);
  // An inserted row has nothing earlier to show; a row without saved originals still holds its
  // loaded values.
  if (status_[id] == Status::Inserted) return Value();
  if (const auto* o = originals(id)) return (*o)[field].value();
  return row_cells(id)[field].value();
}

// Records how the row read now differs from the one this dataset started from. With found false
// only the row's absence is kept.
void ClientDataSet::set_row_conflict(int id, const std::vector<Value>& values, bool found) {
  check_id(id);
  Conflict c{found, std::vector<Cell>(defs_.size())};
  if (found) {
    const Cell* reference =
        status_[id] == Status::Inserted || !originals(id) ? row_cells(id) : originals(id)->data();
    for (int f = 0; f < field_count() && f < static_cast<int>(values.size()); ++f) {
      // An Empty value says nothing about the column, so no conflict is claimed for it.
      if (values[f].kind() == Kind::Empty) continue;
      Cell now;
      convert(now, f, values[f]);
      // Only differing columns are kept. With an original of 10, a value of 12 is stored and a
      // value of 10 leaves the cell Empty, which cur_value then reports.
      if (now.compare(reference[f]) != 0) c.cells[f] = std::move(now);
    }
  }
  conflicts_[id] = std::move(c);
}

Value ClientDataSet::row_conflict(int id, int field) const {
  const auto it = conflicts_.find(id);
  return it == conflicts_.end() ? Value() : it->second.cells[field].value();
}

bool ClientDataSet::row_found(int id) const {
  const auto it = conflicts_.find(id);
  // A row with no recorded conflict counts as found.
  return it == conflicts_.end() || it->second.found;
}

// Settles one change as applied. It doesn't compact, so the other ids stay valid for a caller
// still walking the log.
void ClientDataSet::accept_row(int id) {
  check_id(id);
  status_[id] = status_[id] == Status::Deleted ? Status::Dropped : Status::Unchanged;
  originals_.erase(id);
  conflicts_.erase(id);
  unlog(id);
}

void ClientDataSet::revert_row(int id) {
  check_id(id);
  // Read before undo resets the status. The view needs rebuilding because a deleted row returns
  // and an inserted one leaves.
  const bool changed = status_[id] != Status::Unchanged;
  undo(id);
  if (changed) rebuild_view(current_id());
}

// Takes back one row's changes without touching the view, which the callers rebuild: an inserted
// row is dropped, a modified or deleted one gets its loaded values back.
void ClientDataSet::undo(int id) {
  const Status s = status_[id];
  if (s == Status::Inserted) {
    status_[id] = Status::Dropped;
  } else if (const auto* o = originals(id)) {
    std::copy(o->begin(), o->end(), row_cells(id));
    status_[id] = Status::Unchanged;
  }
  originals_.erase(id);
  conflicts_.erase(id);
  unlog(id);
}

// Writes a stored row by id, without edit mode or the post events, yet logs it as post would. An
// equal value changes nothing.
void ClientDataSet::set_row_value(int id, int field, const Value& v) {
  check_id(id);
  Cell c;
  convert(c, field, v);
  Cell* row = row_cells(id);
  if (row[field] == c) return;
  if (status_[id] == Status::Unchanged) {
    originals_[id].assign(row, row + field_count());
    log_change(id, Status::Modified);
  }
  row[field] = std::move(c);
  if (filter_ || !order_.empty()) rebuild_view(current_id());
}

void ClientDataSet::set_row_original(int id, int field, const Value& v) {
  check_id(id);
  const auto it = originals_.find(id);
  // Only rows changed since loading have originals; an unchanged or inserted row is refused.
  if (it == originals_.end()) throw DataSetError(name_ + ": the row has no original values");
  convert(it->second[field], field, v);
}

void ClientDataSet::reset_row(int id, const std::vector<Value>& values) {
  check_id(id);
  Cell* row = row_cells(id);
  // Empty values leave their columns as they are, so a partial reading can refresh part of the
  // row.
  for (int f = 0; f < field_count() && f < static_cast<int>(values.size()); ++f)
    if (values[f].kind() != Kind::Empty) convert(row[f], f, values[f]);
  // The values become the row's unchanged state and its pending change is forgotten; a deleted row
  // shows again if the filter accepts it.
  status_[id] = Status::Unchanged;
  originals_.erase(id);
  conflicts_.erase(id);
  unlog(id);
  rebuild_view(current_id());
}

void ClientDataSet::forget_row(int id) {
  check_id(id);
  // The row disappears without a logged deletion, whatever its status was, so no change for it is
  // left in the log.
  status_[id] = Status::Dropped;
  originals_.erase(id);
  conflicts_.erase(id);
  unlog(id);
  rebuild_view(current_id());
}

}  // namespace db
