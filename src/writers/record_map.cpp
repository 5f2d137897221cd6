#include "writers/record_map.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <type_traits>
#include <unordered_map>

#include "boundary/errors.h"
#include "boundary/text_routines.h"
#include "platform/db/connection.h"
#include "platform/text/format.h"
#include "platform/text/record_file.h"
#include "platform/text/utf8.h"
#include "remittance/field_format.h"

namespace writers {

// The record being formed: a buffer kept at its full size, of which the first
// size() bytes are the record so far, so that adding to it, padding and cutting
// cost no more than the bytes they move.
class Line {
 public:
  std::size_t size() const { return size_; }
  char* data() { return buffer_.data(); }
  const char* data() const { return buffer_.data(); }
  char& operator[](std::size_t i) { return buffer_[i]; }
  operator std::string_view() const { return {buffer_.data(), size_}; }
  void clear() { size_ = 0; }
  // Bytes added at the end are undefined until written.
  void resize(std::size_t n) {
    if (n > buffer_.size()) buffer_.resize(std::max(n, 2 * buffer_.size()));
    size_ = n;
  }
  Line& operator+=(std::string_view s) {
    const std::size_t at = size_;
    resize(size_ + s.size());
    copy(data() + at, s.data(), s.size());
    return *this;
  }
  void append(std::size_t n, char c) {
    const std::size_t at = size_;
    resize(size_ + n);
    fill(data() + at, c, n);
  }
  void insert(std::size_t at, std::size_t n, char c) {
    const std::size_t old = size_;
    resize(size_ + n);
    copy(data() + at + n, data() + at, old - at);
    fill(data() + at, c, n);
  }
  // Moves of the few bytes of a field without a call: two loads that may
  // overlap cover any size up to twice theirs, and both come before the stores,
  // so the source and the target may overlap too.
  static void copy(char* to, const char* from, std::size_t n) {
    if (n >= 8 && n <= 16) {
      std::uint64_t a, b;
      std::memcpy(&a, from, 8);
      std::memcpy(&b, from + n - 8, 8);
      std::memcpy(to, &a, 8);
      std::memcpy(to + n - 8, &b, 8);
    } else if (n >= 4 && n < 8) {
      std::uint32_t a, b;
      std::memcpy(&a, from, 4);
      std::memcpy(&b, from + n - 4, 4);
      std::memcpy(to, &a, 4);
      std::memcpy(to + n - 4, &b, 4);
    } else if (n > 0 && n < 4) {
      const char a = from[0], b = from[n / 2], c = from[n - 1];
      to[0] = a;
      to[n / 2] = b;
      to[n - 1] = c;
    } else if (n > 16) {
      std::memmove(to, from, n);
    }
  }
  static void fill(char* to, char c, std::size_t n) {
    if (n > 16) {
      std::memset(to, c, n);
      return;
    }
    for (std::size_t i = 0; i < n; ++i) to[i] = c;
  }
  void erase(std::size_t at, std::size_t n) {
    copy(data() + at, data() + at + n, size_ - at - n);
    size_ -= n;
  }

 private:
  std::string buffer_ = std::string(1024, '\0');
  std::size_t size_ = 0;
};

namespace {

// Names get small numbers once, so a run finds a column's position, or a kept
// value, by index instead of by name on every row.
struct Slots {
  std::mutex mutex;
  std::deque<std::string> names;
  std::unordered_map<std::string, int> by_name;

  int slot(std::string key) {
    std::lock_guard lock(mutex);
    auto [it, added] = by_name.try_emplace(std::move(key), static_cast<int>(names.size()));
    if (added) names.push_back(it->first);
    return it->second;
  }
  // -1 when the name has no number yet.
  int find(const std::string& key) {
    std::lock_guard lock(mutex);
    const auto it = by_name.find(key);
    return it == by_name.end() ? -1 : it->second;
  }
  std::string_view name(int slot) {
    std::lock_guard lock(mutex);
    return names.at(static_cast<std::size_t>(slot));
  }
  std::size_t size() {
    std::lock_guard lock(mutex);
    return names.size();
  }
  // Every name so far, by slot.
  std::vector<std::string> all() {
    std::lock_guard lock(mutex);
    return {names.begin(), names.end()};
  }
};

// Column names, without regard to case.
Slots& columns() {
  static Slots s;
  return s;
}

// Names of kept values, as written.
Slots& kept_names() {
  static Slots s;
  return s;
}

constexpr int kUnknown = -2, kMissing = -1;

// A whole number with at least `width` digits, zeros in front; a half rounds away from zero.
std::string digit_pattern(double value, int width) {
  const long long n = std::llround(value);
  std::string digits = std::to_string(n < 0 ? -n : n);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return n < 0 ? "-" + digits : digits;
}

// The steps below work in place on the end of a text, from byte `from` on (the
// field being formed at the end of its record), and give what the host's
// routines (FormataCampo, RetZero, RetSpace, RetiraAcentos ...) give for that
// part alone. Characters are code points, counted as text::length counts them.

std::string_view tail(const Line& s, std::size_t from) {
  return std::string_view(s).substr(from);
}

void pad_front(Line& s, std::size_t from, long missing, char with) {
  if (missing > 0) s.insert(from, static_cast<std::size_t>(missing), with);
}

void pad_back(Line& s, long missing, char with) {
  if (missing > 0) s.append(static_cast<std::size_t>(missing), with);
}

long shortfall(const Line& s, std::size_t from, int width) {
  return static_cast<long>(width) - static_cast<long>(text::length(tail(s, from)));
}

// Characters at or below the blank removed at both ends.
void trim(Line& s, std::size_t from) {
  const auto control = [&](std::size_t i) { return static_cast<unsigned char>(s[i]) <= ' '; };
  std::size_t begin = from, end = s.size();
  while (begin < end && control(begin)) ++begin;
  while (end > begin && control(end - 1)) --end;
  if (end != s.size()) s.resize(end);
  if (begin != from) s.erase(from, begin - from);
}

// The first n characters of a text of `chars` characters.
void cut(Line& s, std::size_t from, int n, std::size_t chars) {
  const auto keep = static_cast<std::size_t>(std::max(n, 0));
  if (keep >= chars) return;
  const std::string_view t = tail(s, from);
  s.resize(from + (chars == t.size() ? keep : text::byte_offset(t, keep)));
}

void cut(Line& s, std::size_t from, int n) {
  cut(s, from, n, text::length(tail(s, from)));
}

// FormataCampo: trimmed, padded to n with zeros in front ('N') or blanks after
// ('A'), and, when cutting, cut to its first n characters. The common case, a
// field that needs no trim, has its text moved at most once.
void format(Line& s, std::size_t from, char kind, int n, bool cutting) {
  char* p = s.data();
  std::size_t begin = from, end = s.size();
  while (begin < end && static_cast<unsigned char>(p[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(p[end - 1]) <= ' ') --end;
  const std::size_t bytes = end - begin;
  if (begin != from) Line::copy(p + from, p + begin, bytes);
  const std::size_t chars = text::length(std::string_view(p + from, bytes));
  const long missing = static_cast<long>(n) - static_cast<long>(chars);
  if (missing <= 0 || (kind != 'N' && kind != 'A')) {
    std::size_t keep = bytes;
    if (cutting && missing < 0) {
      const auto first = static_cast<std::size_t>(std::max(n, 0));
      keep = chars == bytes ? first : text::byte_offset(std::string_view(p + from, bytes), first);
    }
    s.resize(from + keep);
    return;
  }
  const auto pad = static_cast<std::size_t>(missing);
  s.resize(from + bytes + pad);
  p = s.data();
  if (kind == 'N') {
    Line::copy(p + from + pad, p + from, bytes);
    Line::fill(p + from, '0', pad);
  } else {
    Line::fill(p + from + bytes, ' ', pad);
  }
}

constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;

// RetiraAcentos of every character of one or two bytes, taken from RetiraAcentos
// itself.
struct Folds {
  // The one-byte replacement; else the character itself below U+0080, 0 (kept
  // as it is) above.
  std::array<char, 0x800> table{};
  // The bytes below 0x80 that change, each repeated over eight bytes; empty when
  // there are too many to look for a word at a time.
  std::vector<std::uint64_t> ascii_changed;

  Folds() {
    for (char32_t cp = 0; cp < 0x800; ++cp) {
      std::string one;
      text::append_utf8(one, cp);
      const std::string folded = RetiraAcentos(one);
      if (folded.size() == 1) table[cp] = folded[0];
      if (cp < 0x80 && folded != one) ascii_changed.push_back(kOnes * cp);
    }
    if (ascii_changed.size() > 4) ascii_changed.clear();
  }

  // Eight bytes below 0x80 that folding leaves as they are.
  bool unchanged(std::uint64_t w) const {
    if (w & kHigh || ascii_changed.empty()) return false;
    for (const std::uint64_t c : ascii_changed) {
      const std::uint64_t x = w ^ c;  // a zero byte where w holds c
      if ((x - kOnes) & ~x & kHigh) return false;
    }
    return true;
  }
};

const Folds& folds() {
  static const Folds f;
  return f;
}

// RetiraAcentos in place: each character is replaced by its fold or kept, so the
// text only shrinks; from a character of three or more bytes (or a malformed
// byte) on, RetiraAcentos forms the rest.
void fold(Line& s, std::size_t from) {
  const Folds& f = folds();
  char* const p = s.data();
  const std::size_t size = s.size();
  std::size_t w = from, i = from;
  // One character from i on, written at w; false from a character the table
  // does not hold on.
  auto one = [&] {
    const auto b0 = static_cast<unsigned char>(p[i]);
    if (b0 < 0x80) {
      p[w++] = f.table[b0];
      ++i;
      return true;
    }
    const auto b1 = i + 1 < size ? static_cast<unsigned char>(p[i + 1]) : 0;
    if (b0 < 0xC2 || b0 > 0xDF || (b1 & 0xC0) != 0x80) return false;
    if (const char to = f.table[((b0 & 0x1F) << 6) | (b1 & 0x3F)]) {
      p[w++] = to;
    } else {
      p[w++] = static_cast<char>(b0);
      p[w++] = static_cast<char>(b1);
    }
    i += 2;
    return true;
  };
  bool whole = true;
  while (whole && i < size) {
    std::uint64_t word;
    if (i + 8 <= size && (std::memcpy(&word, p + i, 8), f.unchanged(word))) {
      std::memcpy(p + w, &word, 8);  // a word that folding leaves alone, moved whole
      i += 8;
      w += 8;
      continue;
    }
    for (const std::size_t stop = std::min(i + 8, size); whole && i < stop;) whole = one();
  }
  if (!whole) {
    const std::string rest = RetiraAcentos(tail(s, i));
    s.resize(w);
    s += rest;
    return;
  }
  s.resize(w);
}

// Every letter in capitals, accented ones included.
void capitals(Line& s, std::size_t from) {
  const std::size_t done = text::upper_letters_in_place(s.data(), from, s.size());
  if (done == s.size()) return;
  // From a character of three or more bytes (or a malformed byte) on, as
  // upper_letters forms it.
  const std::string rest = text::upper_letters(tail(s, done));
  s.resize(done);
  s += rest;
}

// Only the digits 0 to 9 stay.
void digits_only(Line& s, std::size_t from) {
  std::size_t w = from;
  for (std::size_t i = from; i < s.size(); ++i)
    if (s[i] >= '0' && s[i] <= '9') s[w++] = s[i];
  s.resize(w);
}

}  // namespace

Col::Col(std::string_view name) : slot_(columns().slot(text::upper_ascii(name))) {}
std::string_view Col::name() const {
  return columns().name(slot_);
}

int kept_slot(const std::string& name) {
  return kept_names().slot(name);
}

Services::~Services() = default;

// ---- fields -----------------------------------------------------------------

Field lit(std::string text) {
  Field f(Field::Kind::Literal);
  f.text_ = std::move(text);
  return f;
}

Field col(std::string_view name) {
  Field f(Field::Kind::Column);
  f.slot_ = Col(name).slot();
  return f;
}

Field kept(std::string name) {
  Field f(Field::Kind::Kept);
  f.slot_ = kept_slot(name);
  f.text_ = std::move(name);
  return f;
}

Field record_number() {
  return Field(Field::Kind::RecordNumber);
}

Field computed(Compute fn) {
  Field f(Field::Kind::Computed);
  f.compute_ = std::move(fn);
  return f;
}

Field choose(Condition condition, Field yes, Field no) {
  Field f(Field::Kind::Choice);
  f.condition_ = std::move(condition);
  f.parts_ =
      std::make_shared<const std::vector<Field>>(std::vector<Field>{std::move(yes), std::move(no)});
  return f;
}

Field when(Condition condition, Field yes) {
  return choose(std::move(condition), std::move(yes), lit(""));
}

Field join(std::vector<Field> parts) {
  Field f(Field::Kind::Join);
  f.parts_ = std::make_shared<const std::vector<Field>>(std::move(parts));
  return f;
}

Field code(std::string_view column,
           std::initializer_list<std::pair<const char*, const char*>> table,
           std::string otherwise) {
  const Col c(column);
  std::vector<std::pair<std::string, std::string>> entries(table.begin(), table.end());
  return computed([c, entries = std::move(entries), otherwise = std::move(otherwise)](Run& run) {
    const std::string_view v = run.view(c);
    for (const auto& [from, to] : entries)
      if (v == from) return to;
    return otherwise;
  });
}

Field sum_cents(std::string_view a, std::string_view b) {
  return computed([a = Col(a), b = Col(b)](Run& run) {
    return digit_pattern(run.number(a) + run.number(b), 1);
  });
}

Field percent_0000(std::string_view column) {
  return computed([c = Col(column)](Run& run) { return digit_pattern(run.number(c) * 100, 4); });
}

void Field::append(Run& run, std::string& out) const {
  Line line;
  append(run, line);
  out += std::string_view(line);
}

inline void Field::append(Run& run, Line& out) const {
  const std::size_t from = out.size();
  switch (kind_) {
    case Kind::Literal:
      out += text_;
      break;
    case Kind::Column:
      run.append_text(slot_, out);
      break;
    case Kind::Kept:
      out += run.kept(slot_);
      break;
    case Kind::RecordNumber:
      run.append_record_number(out);
      break;
    case Kind::Computed:
      out += compute_(run);
      break;
    case Kind::Choice:
      (*parts_)[condition_(run) ? 0 : 1].append(run, out);
      break;
    case Kind::Join:
      for (const Field& part : *parts_) part.append(run, out);
      break;
  }
  apply_steps(steps_, out, from, run);
}

inline void Field::apply_steps(const std::vector<Step>& steps, Line& v, std::size_t from,
                               Run& run) {
  for (const Step& s : steps) {
    // The steps of nearly every field, straight away.
    if (s.op == Step::Op::N || s.op == Step::Op::A)
      format(v, from, s.op == Step::Op::N ? 'N' : 'A', s.n, true);
    else if (s.op == Step::Op::Upper)
      capitals(v, from);
    else if (s.op == Step::Op::Fold)
      fold(v, from);
    else
      apply(s, v, from, run);
  }
}

inline void Field::apply(const Step& s, Line& v, std::size_t from, Run& run) {
  switch (s.op) {
    case Step::Op::First:
      cut(v, from, s.n);
      return;
    case Step::Op::Last: {
      const std::size_t n = static_cast<std::size_t>(std::max(s.n, 0));
      const std::size_t total = text::length(tail(v, from));
      if (total > n) v.erase(from, text::byte_offset(tail(v, from), total - n));
      return;
    }
    case Step::Op::Upper:  // every letter, accented ones too
      capitals(v, from);
      return;
    case Step::Op::Fold:
      fold(v, from);
      return;
    case Step::Op::N:
      format(v, from, 'N', s.n, true);
      return;
    case Step::Op::A:
      format(v, from, 'A', s.n, true);
      return;
    case Step::Op::NWhole:
      format(v, from, 'N', s.n, false);
      return;
    case Step::Op::AWhole:
      format(v, from, 'A', s.n, false);
      return;
    case Step::Op::Z:
      pad_front(v, from, shortfall(v, from, s.n), '0');
      return;
    case Step::Op::S:
      pad_back(v, shortfall(v, from, s.n), ' ');
      return;
    case Step::Op::Digits:
      digits_only(v, from);
      return;
    case Step::Op::Trim:
      trim(v, from);
      return;
    case Step::Op::Keep:
      run.keep(s.slot >= 0 ? s.slot : kept_slot(s.name), tail(v, from));
      return;
  }
}

std::string Field::value(Run& run) const {
  std::string v;
  append(run, v);
  return v;
}

// ---- the run ----------------------------------------------------------------

Run::Run(const Layout& layout, const Job& job) : layout_(layout), job_(job), rows_(*job.rows) {
  const std::vector<std::string> names = columns().all();
  columns_.reserve(names.size());
  for (const std::string& name : names) {
    const int c = rows_.find(name);
    columns_.push_back(c < 0 ? kMissing : c);
  }
  kept_.resize(kept_names().size());
}

// A column not looked up yet, or missing.
int Run::column_found(int slot) {
  const auto s = static_cast<std::size_t>(slot);
  if (columns_.size() <= s) columns_.resize(columns().size(), kUnknown);
  int& c = columns_[s];
  if (c == kUnknown) {
    c = rows_.find(columns().name(slot));
    if (c < 0) c = kMissing;
  }
  if (c == kMissing)
    throw db::Error("field '" + std::string(columns().name(slot)) + "' not found", "42703");
  return c;
}

std::string Run::text(int slot) {
  return rows_.text(column(slot));
}
std::string_view Run::view(int slot) {
  return rows_.view(column(slot), buffer_);
}
std::string Run::text(std::string_view name) {
  return text(Col(name).slot());
}

double Run::number(const Col& col) {
  // Conditions read the same few numbers several times per row: each is read
  // once per row.
  const auto slot = static_cast<std::size_t>(col.slot());
  if (slot >= numbers_.size()) numbers_.resize(slot + 1);
  CachedNumber& cached = numbers_[slot];
  if (cached.row == row_) return cached.value;
  const int c = column(col.slot());
  double value;
  if (!rows_.is_text(c)) {
    value = rows_.stored_number(c);
  } else {
    const std::string_view t = rows_.view(c, buffer_);
    const auto v = text::parse_float(t);
    if (!v) throw EConvertError("'" + std::string(t) + "' is not a valid floating point value");
    value = *v;
  }
  cached = {row_, value};
  return value;
}

long long Run::integer(const Col& c) {
  return std::llround(number(c));
}

bool Run::is_null(const Col& c) {
  return rows_.is_null(column(c.slot()));
}

const std::string& Run::kept(int slot) const {
  static const std::string empty;
  const auto s = static_cast<std::size_t>(slot);
  return s < kept_.size() ? kept_[s] : empty;
}

const std::string& Run::kept(const std::string& name) const {
  return kept(kept_names().find(name));
}

void Run::keep(int slot, std::string_view value) {
  const auto s = static_cast<std::size_t>(slot);
  if (s >= kept_.size()) kept_.resize(s + 1);
  kept_[s].assign(value);
}

void Run::keep(const std::string& name, std::string value) {
  keep(kept_slot(name), value);
}

inline void Run::append_text(int slot, Line& out) {
  out += rows_.view(column(slot), buffer_);
}

void Run::append_record_number(Line& out) {
  static const Col sequencial("SEQUENCIAL_LINHA"), total("TOTAL_LINHAS");
  if (layout_.numbering == Numbering::Statement && on_row()) {
    if (role_ == Role::Row) return append_text(sequencial.slot(), out);
    if (role_ == Role::Trailer) return append_text(total.slot(), out);
  }
  // By counter, and for a trailer numbered by the statement with no row at all:
  // the trailer then counts the records in the file.
  char digits[32];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, counter_);
  out += std::string_view(digits, static_cast<std::size_t>(end - digits));
}

std::string Run::record_number_text() {
  Line out;
  append_record_number(out);
  return std::string(out);
}

// ---- writing ----------------------------------------------------------------

// A record as it is written: a literal field without steps that would keep
// anything is formed once, and literals side by side are one text.
struct RecordPlan {
  struct Piece {
    enum class Kind { Literal, Column, Field } kind;
    const Field* field = nullptr;  // Column: its steps; Field: the whole field
    std::string literal;
  };
  std::vector<Piece> pieces;
  bool line_end = true;

  RecordPlan(const Record& r, Run& run) : line_end(r.line_end) {
    for (const Field& f : r.fields) {
      const bool constant = f.kind_ == Field::Kind::Literal &&
                            std::none_of(f.steps_.begin(), f.steps_.end(),
                                         [](const Step& s) { return s.op == Step::Op::Keep; });
      if (!constant)
        pieces.push_back(
            {f.kind_ == Field::Kind::Column ? Piece::Kind::Column : Piece::Kind::Field, &f, {}});
      else if (!pieces.empty() && pieces.back().kind == Piece::Kind::Literal)
        pieces.back().literal += f.value(run);
      else
        pieces.push_back({Piece::Kind::Literal, nullptr, f.value(run)});
    }
  }

  void write(Run& run, text::RecordFile& out, Line& line) const {
    line.clear();
    for (const Piece& p : pieces) {
      switch (p.kind) {
        case Piece::Kind::Literal:
          line += p.literal;
          break;
        case Piece::Kind::Column: {  // the most common field, without the general road
          const std::size_t from = line.size();
          run.append_text(p.field->slot_, line);
          Field::apply_steps(p.field->steps_, line, from, run);
          break;
        }
        case Piece::Kind::Field:
          p.field->append(run, line);
          break;
      }
    }
    if (line_end)
      out.write_record(line);
    else
      out.write_text(line);
  }
};

namespace {

template <class Records>
std::vector<RecordPlan> plans(const Records& records, Run& run) {
  std::vector<RecordPlan> out;
  for (const auto& r : records) {
    if constexpr (std::is_same_v<typename Records::value_type, RowRecord>)
      out.emplace_back(r.record, run);
    else
      out.emplace_back(r, run);
  }
  return out;
}

bool accepted(const Layout& layout, int item) {
  if (layout.items.empty()) return true;
  return std::find(layout.items.begin(), layout.items.end(), item) != layout.items.end();
}

const std::string& refusal(const Layout& layout, int item) {
  for (const auto& [i, message] : layout.refusals.by_item)
    if (i == item) return message;
  return item == 0 ? layout.refusals.cnab240 : layout.refusals.other;
}

}  // namespace

void write_file(const Layout& layout, const Job& job) {
  // Whatever happens, the target keeps what it held until the new file is
  // complete: the records go beside it and replace it only at the end.
  text::RecordFile out(job.path);
  DataSource& rows = *job.rows;
  rows.first();
  if (!accepted(layout, job.item)) {
    out.commit();  // a refused layout leaves an empty file
    job.services->show_error(refusal(layout, job.item));
    return;
  }
  try {
    Run run(layout, job);
    Line line;
    for (const auto& [name, field] : layout.once) run.keep(name, field.value(run));
    const std::vector<RecordPlan> header = plans(layout.header, run);
    const std::vector<RecordPlan> per_row = plans(layout.per_row, run);
    const std::vector<RecordPlan> trailer = plans(layout.trailer, run);
    run.role_ = Run::Role::Header;
    for (const RecordPlan& r : header) {
      ++run.counter_;
      r.write(run, out, line);
    }
    run.role_ = Run::Role::Row;
    for (; !rows.eof(); rows.next(), ++run.row_) {
      for (std::size_t i = 0; i < per_row.size(); ++i) {
        const Condition& condition = layout.per_row[i].condition;
        if (condition && !condition(run)) continue;
        ++run.counter_;
        per_row[i].write(run, out, line);
      }
    }
    rows.first();
    ++run.row_;
    run.role_ = Run::Role::Trailer;
    for (const RecordPlan& r : trailer) {
      ++run.counter_;
      r.write(run, out, line);
    }
    out.commit();
  } catch (...) {
    // The error that stopped the run is the one reported; going back to the
    // first row is a courtesy that may fail for the same cause (a lost connection).
    try {
      rows.first();
    } catch (...) {
    }
    throw;
  }
}

}  // namespace writers
