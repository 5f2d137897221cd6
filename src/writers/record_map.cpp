#include "writers/record_map.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>

#include "platform/db/connection.h"
#include "platform/text/format.h"
#include "platform/text/record_file.h"
#include "platform/text/utf8.h"
#include "platform/ui/abort.h"
#include "shared/errors.h"
#include "writers/field_steps.h"
#include "writers/record_line.h"

namespace writers {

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

// Names of counters, as written.
Slots& counter_names() {
  static Slots s;
  return s;
}

constexpr int kUnknown = -2, kMissing = -1;

// Whether the eight bytes at `p` are all digits, and if so their value.
static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
inline bool eight_digits(const char* p, std::uint32_t& value) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kTops = 0xF0F0F0F0F0F0F0F0ULL;
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  // Each byte 0x30 to 0x39: its top half 3, and still 3 after adding 6.
  if ((w & kTops) != kOnes * 0x30 || ((w + kOnes * 6) & kTops) != kOnes * 0x30) return false;
  // The first digit is the lowest byte: pairs, then fours, then all eight.
  std::uint64_t d = w - kOnes * '0';
  d = (d * 10 + (d >> 8)) & 0x00FF00FF00FF00FFULL;
  d = (d * 100 + (d >> 16)) & 0x0000FFFF0000FFFFULL;
  d = (d * 10000 + (d >> 32)) & 0xFFFFFFFFULL;
  value = static_cast<std::uint32_t>(d);
  return true;
}

// A text that reads as a number, or EConvertError; a blank text reads as 0.
double read_number(std::string_view t) {
  // Plain digits, the common amount or code, read here at once, eight at a time
  // while eight are left.
  if (!t.empty() && t.size() <= 15) {
    std::uint64_t v = 0;
    std::size_t i = 0;
    for (std::uint32_t eight; i + 8 <= t.size() && eight_digits(t.data() + i, eight); i += 8)
      v = v * 100'000'000 + eight;
    for (; i < t.size() && static_cast<unsigned>(t[i] - '0') < 10; ++i)
      v = v * 10 + static_cast<unsigned>(t[i] - '0');
    if (i == t.size()) return static_cast<double>(v);
  }
  if (text::trim_controls(t).empty()) return 0;
  const auto v = text::parse_float(t);
  if (!v) throw EConvertError("'" + std::string(t) + "' is not a valid floating point value");
  return *v;
}

// The text routines of text_routine steps, by number.
struct Routines {
  std::mutex mutex;
  std::deque<TextRoutine> all;
  int add(TextRoutine r) {
    std::lock_guard lock(mutex);
    all.push_back(r);
    return static_cast<int>(all.size()) - 1;
  }
  TextRoutine at(int i) {
    std::lock_guard lock(mutex);
    return all.at(static_cast<std::size_t>(i));
  }
};

Routines& routines() {
  static Routines r;
  return r;
}

}  // namespace

Step text_routine(TextRoutine routine) {
  return {Step::Op::Text, 0, {}, routines().add(routine)};
}

namespace {

// The value rounded to a whole number, a half away from zero. A whole number,
// what nearly every amount or code holds, needs no rounding.
long long rounded(double v) {
  if (v > -9e15 && v < 9e15) {
    const auto n = static_cast<long long>(v);
    if (static_cast<double>(n) == v) return n;
  }
  return std::llround(v);
}

// The steps few fields take, apart from the common ones.
void apply_rare(const Step& s, Line& v, std::size_t from) {
  if (s.op == Step::Op::Middle) return steps::middle(v, from, s.n, s.slot);
  const std::string t = s.op == Step::Op::Pattern
                            ? digit_pattern(read_number(steps::tail(v, from)), s.n)
                            : routines().at(s.slot)(steps::tail(v, from));
  if (s.op == Step::Op::Pattern && t.size() > static_cast<std::size_t>(std::max(s.n, 0)))
    steps::overflow(steps::tail(v, from), from, s.n);
  v.resize(from);
  v += t;
}

}  // namespace

std::string digit_pattern(double value, int width) {
  const long long n = rounded(value);
  // The digits of |n|, written from the end of a buffer that holds the widest.
  char buffer[24];
  char* const end = buffer + sizeof buffer;
  char* p = end;
  unsigned long long u = n < 0 ? 0ULL - static_cast<unsigned long long>(n) : n;
  do {
    *--p = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u);
  const auto digits = static_cast<std::size_t>(end - p);
  const std::size_t zeros = width > 0 && static_cast<std::size_t>(width) > digits
                                ? static_cast<std::size_t>(width) - digits
                                : 0;
  std::string out;
  out.reserve((n < 0) + zeros + digits);
  if (n < 0) out += '-';
  out.append(zeros, '0');
  out.append(p, digits);
  return out;
}

Col::Col(std::string_view name) : slot_(columns().slot(text::upper_ascii(name))) {}
std::string_view Col::name() const {
  return columns().name(slot_);
}

std::vector<std::string> named_columns() {
  return columns().all();
}

int kept_slot(const std::string& name) {
  return kept_names().slot(name);
}

int counter_slot(const std::string& name) {
  return counter_names().slot(name);
}

Field counter(std::string name, int offset) {
  return computed([slot = counter_slot(name), offset](Run& r) {
    return std::to_string(r.count(slot) + offset);
  });
}

Services::~Services() = default;

std::optional<LookupRow> Services::lookup(std::string_view statement, const LookupParams&) {
  throw std::invalid_argument("statement not available to the writer: " + std::string(statement));
}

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

Field computed(Compute fn, std::string column) {
  Field f(Field::Kind::Computed);
  f.compute_ = std::move(fn);
  f.text_ = std::move(column);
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
  return computed([a = Col(a), b = Col(b)](
                      Run& run) { return digit_pattern(run.number(a) + run.number(b), 1); },
                  std::string(a) + "+" + std::string(b));
}

Field percent_0000(std::string_view column) {
  return computed([c = Col(column)](Run& run) { return digit_pattern(run.number(c) * 100, 4); },
                  std::string(column));
}

namespace {

// The steps as one pass: in capitals, then FormataCampo or a pad that never
// cuts (or the first n characters padded to n), then folded, any of them left
// out.
std::optional<steps::OnePass> one_pass_of(const std::vector<Step>& all) {
  steps::OnePass p;
  std::size_t i = 0;
  const auto at = [&](Step::Op op) { return i < all.size() && all[i].op == op; };
  // The first n characters padded to n, blanks after or zeros in front: a text
  // of exactly n characters, cut but not trimmed, in capitals before or after
  // the cut or not at all.
  if (at(Step::Op::Upper)) p.capitals = true, ++i;
  const int first = at(Step::Op::First) ? all[i++].n : -1;
  if (!p.capitals && first >= 0 && at(Step::Op::Upper)) p.capitals = true, ++i;
  if (first >= 0 || at(Step::Op::X)) {
    if (first >= 0 && (!(at(Step::Op::S) || at(Step::Op::Z)) || all[i].n != first))
      return std::nullopt;
    p.kind = at(Step::Op::Z) ? 'N' : 'A';
    p.trimming = false;
    p.width = all[i].n;
    ++i;
  } else if (at(Step::Op::N) || at(Step::Op::A) || at(Step::Op::NWhole) || at(Step::Op::AWhole) ||
             at(Step::Op::Z) || at(Step::Op::S)) {
    const Step::Op op = all[i].op;
    p.kind = op == Step::Op::N || op == Step::Op::NWhole || op == Step::Op::Z ? 'N' : 'A';
    p.cutting = op == Step::Op::N || op == Step::Op::A;
    p.trimming = op != Step::Op::Z && op != Step::Op::S;
    p.width = all[i].n;
    ++i;
  }
  if (at(Step::Op::Fold)) p.folded = true, ++i;
  if (i != all.size()) return std::nullopt;
  return p;
}

}  // namespace

void Field::add(Step s) {
  steps_.push_back(std::move(s));
  pass_ = one_pass_of(steps_);
}

inline void Field::append_column(Run& run, Line& out) const {
  if (pass_ && steps::one_pass(out, run.value(run.column(slot_)), *pass_)) return;
  append_column_by_steps(run, out);
}

void Field::append_column_by_steps(Run& run, Line& out) const {
  const std::size_t from = out.size();
  run.append_text(slot_, out);
  try {
    apply_steps(steps_, out, from, run);
  } catch (steps::Overflow& o) {
    if (o.column.empty()) o.column = columns().name(slot_);
    throw;
  }
}

void Field::append(Run& run, std::string& out) const {
  Line line;
  try {
    append(run, line);
  } catch (steps::Overflow& o) {
    o.aside = true;  // formed apart from the record: its positions are not known
    throw;
  }
  out += std::string_view(line);
}

inline void Field::apply_steps(const std::vector<Step>& steps, Line& v, std::size_t from,
                               Run& run) {
  bool capitalised = false;
  for (const Step& s : steps) {
    // The steps of nearly every field, straight away.
    if (s.op == Step::Op::N || s.op == Step::Op::A) {
      steps::format(v, from, s.op == Step::Op::N ? 'N' : 'A', s.n, true);
    } else if (s.op == Step::Op::Upper) {
      steps::capitals(v, from);
      capitalised = true;
    } else if (s.op == Step::Op::Fold) {
      steps::fold(v, from);
      // Folding can turn a symbol into a small letter ("º" to "o"); a field
      // already in capitals stays in capitals.
      if (capitalised) steps::capitals(v, from);
    } else {
      apply(s, v, from, run);
    }
  }
}

inline void Field::apply(const Step& s, Line& v, std::size_t from, Run& run) {
  switch (s.op) {
    case Step::Op::First:
      return steps::first(v, from, s.n);
    case Step::Op::Last:
      return steps::last(v, from, s.n);
    case Step::Op::Upper:
      return steps::capitals(v, from);
    case Step::Op::Fold:
      return steps::fold(v, from);
    case Step::Op::N:
    case Step::Op::A:
    case Step::Op::NWhole:
    case Step::Op::AWhole: {
      const bool numeric = s.op == Step::Op::N || s.op == Step::Op::NWhole;
      const bool cutting = s.op == Step::Op::N || s.op == Step::Op::A;
      return steps::format(v, from, numeric ? 'N' : 'A', s.n, cutting);
    }
    case Step::Op::Z:
      return steps::zeros_before(v, from, s.n);
    case Step::Op::S:
      return steps::blanks_after(v, from, s.n);
    case Step::Op::X:
      return steps::described(v, from, s.n);
    case Step::Op::Digits:
      return steps::digits_only(v, from);
    case Step::Op::Trim:
      return steps::trim(v, from);
    case Step::Op::Keep:
      return run.keep(s.slot >= 0 ? s.slot : kept_slot(s.name), steps::tail(v, from));
    case Step::Op::Middle:
    case Step::Op::Pattern:
    case Step::Op::Text:
      return apply_rare(s, v, from);
  }
}

bool Field::numbered() const {
  if (kind_ == Kind::RecordNumber) return true;
  if (!parts_) return false;
  return std::any_of(parts_->begin(), parts_->end(), [](const Field& f) { return f.numbered(); });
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

int Run::position(int slot) {
  const auto s = static_cast<std::size_t>(slot);
  if (columns_.size() <= s) columns_.resize(columns().size(), kUnknown);
  int& c = columns_[s];
  if (c == kUnknown) {
    c = rows_.find(columns().name(slot));
    if (c < 0) c = kMissing;
  }
  return c;
}

// A column not looked up yet, or missing.
int Run::column_found(int slot) {
  const int c = position(slot);
  if (c == kMissing)
    throw db::Error("field '" + std::string(columns().name(slot)) + "' not found", "42703");
  return c;
}

std::string Run::text(int slot) {
  return std::string(value(column(slot)));
}
std::string_view Run::view(int slot) {
  return value(column(slot));
}
std::string Run::text(std::string_view name) {
  return text(Col(name).slot());
}

double Run::number_read(int slot) {
  const auto s = static_cast<std::size_t>(slot);
  if (s >= numbers_.size()) numbers_.resize(std::max(s + 1, columns_.size()));
  CachedNumber& n = numbers_[s];
  if (n.column < 0) {
    n.column = column(slot);
    n.text = text_column(n.column);
  }
  // NULL and blank text read as 0.
  n.value = n.text ? read_number(value(n.column)) : rows_.stored_number(n.column);
  n.row = row_;
  return n.value;
}

long long Run::integer(const Col& c) {
  return rounded(number(c));
}

bool Run::is_null(const Col& c) {
  return rows_.is_null(column(c.slot()));
}

const std::string& Run::kept(int slot) const {
  static const std::string empty;
  const auto s = static_cast<std::size_t>(slot);
  return s < kept_.size() ? kept_[s] : empty;
}

void Run::advance(const std::vector<int>& resets, const std::vector<int>& counts) {
  for (const int c : resets)
    if (static_cast<std::size_t>(c) < counts_.size()) counts_[static_cast<std::size_t>(c)] = 0;
  for (const int c : counts) {
    const auto s = static_cast<std::size_t>(c);
    if (s >= counts_.size()) counts_.resize(s + 1, 0);
    ++counts_[s];
  }
}

long long Run::count(int slot) const {
  const auto s = static_cast<std::size_t>(slot);
  return s < counts_.size() ? counts_[s] : 0;
}

long long Run::count(const std::string& name) const {
  const int slot = counter_names().find(name);
  return slot < 0 ? 0 : count(slot);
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
  out += value(column(slot));
}

std::string_view Run::record_number(NumberDigits& digits) {
  static const Col sequencial("SEQUENCIAL_LINHA"), total("TOTAL_LINHAS");
  if (statement_numbers_ && on_row()) {
    if (role_ == Role::Row) return view(sequencial.slot());
    if (role_ == Role::Trailer) return view(total.slot());
  }
  // By counter, and for a trailer numbered by the statement with no row at all:
  // the trailer then counts the records in the file.
  const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), counter_);
  return {digits.data(), static_cast<std::size_t>(end - digits.data())};
}

void Run::append_record_number(Line& out) {
  NumberDigits digits;
  out += record_number(digits);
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
    // Plain and Mapped: a column found when the run starts, formed in one pass
    // (Mapped: in capitals or folded, by its steps when the pass leaves it).
    // Choice: a choice without steps, each side pieces of its own. Stepped: a
    // join or a choice with steps, its pieces (in `yes`) then its steps.
    // Numbered: the record number, formed in one pass without capitals or folding.
    enum class Kind { Literal, Plain, Mapped, Numbered, Column, Field, Choice, Stepped } kind;
    const Field* field = nullptr;  // Column: its steps; Field: the whole field; Choice
    std::string literal = {};
    int column = -1;  // Plain, Mapped: the column's position
    steps::OnePass pass = {};
    std::vector<Piece> yes = {}, no = {};  // Choice
  };
  std::vector<Piece> pieces;
  bool line_end = true;
  std::vector<int> resets, counts;  // named counters
  int length, variant_length;       // in characters

  [[gnu::noinline]] static void formed(const Field& f, Run& run, Line& out);

  RecordPlan(const Record& r, Run& run)
      : line_end(r.line_end),
        length(r.length ? r.length : run.layout_.length),
        variant_length(r.variant_length) {
    for (const std::string& c : r.resets) resets.push_back(counter_slot(c));
    for (const std::string& c : r.counts) counts.push_back(counter_slot(c));
    for (const Field& f : r.fields) add(f, run, pieces);
  }

  // A join without steps of its own is its parts one after another: they go
  // into the record as pieces of their own.
  static void add(const Field& f, Run& run, std::vector<Piece>& pieces) {
    if (f.kind_ == Field::Kind::Join || f.kind_ == Field::Kind::Choice) {
      if (f.steps_.empty()) return add_parts(f, run, pieces);
      Piece stepped{Piece::Kind::Stepped, &f};
      add_parts(f, run, stepped.yes);
      pieces.push_back(std::move(stepped));
      return;
    }
    const bool constant = f.kind_ == Field::Kind::Literal &&
                          std::none_of(f.steps_.begin(), f.steps_.end(),
                                       [](const Step& s) { return s.op == Step::Op::Keep; });
    if (f.kind_ == Field::Kind::RecordNumber && f.pass_ && !f.pass_->capitals && !f.pass_->folded) {
      pieces.push_back({Piece::Kind::Numbered, &f, {}, -1, *f.pass_});
    } else if (f.kind_ == Field::Kind::Column && f.pass_ && run.position(f.slot_) >= 0) {
      const bool mapped = f.pass_->capitals || f.pass_->folded;
      pieces.push_back({mapped ? Piece::Kind::Mapped : Piece::Kind::Plain,
                        &f,
                        {},
                        run.position(f.slot_),
                        *f.pass_});
    } else if (!constant)
      pieces.push_back(
          {f.kind_ == Field::Kind::Column ? Piece::Kind::Column : Piece::Kind::Field, &f});
    else if (!pieces.empty() && pieces.back().kind == Piece::Kind::Literal)
      pieces.back().literal += f.value(run);
    else
      pieces.push_back({Piece::Kind::Literal, nullptr, f.value(run)});
  }

  // A join's or a choice's parts, leaving out the field's own steps.
  static void add_parts(const Field& f, Run& run, std::vector<Piece>& pieces) {
    if (f.kind_ == Field::Kind::Join) {
      for (const Field& part : *f.parts_) add(part, run, pieces);
      return;
    }
    Piece choice{Piece::Kind::Choice, &f};
    add((*f.parts_)[0], run, choice.yes);
    add((*f.parts_)[1], run, choice.no);
    pieces.push_back(std::move(choice));
  }

  static void write(const std::vector<Piece>& pieces, Run& run, Line& line) {
    for (const Piece& p : pieces) {
      switch (p.kind) {
        case Piece::Kind::Literal:
          line += p.literal;
          break;
        case Piece::Kind::Plain:  // the most common field, where it goes
          if (!steps::plain_pass(line, run.value(p.column), p.pass)) [[unlikely]]
            unfit(run.value(p.column), line.size(), p.pass.width, columns().name(p.field->slot_));
          break;
        case Piece::Kind::Mapped:
          if (!steps::one_pass(line, run.value(p.column), p.pass))
            p.field->append_column_by_steps(run, line);
          break;
        case Piece::Kind::Numbered: {
          Run::NumberDigits digits;
          const std::string_view number = run.record_number(digits);
          if (!steps::plain_pass(line, number, p.pass)) [[unlikely]]
            unfit(number, line.size(), p.pass.width, {});
          break;
        }
        case Piece::Kind::Column:
          p.field->append_column(run, line);
          break;
        case Piece::Kind::Field:
          p.field->append(run, line);
          break;
        case Piece::Kind::Choice:
          write(p.field->condition_(run) ? p.yes : p.no, run, line);
          break;
        case Piece::Kind::Stepped: {
          const std::size_t from = line.size();
          write(p.yes, run, line);
          Field::apply_steps(p.field->steps_, line, from, run);
          break;
        }
      }
    }
  }

  // The record into the file, at its length or not at all.
  void write(Run& run, text::RecordFile& out, Line& line) const {
    if (!resets.empty() || !counts.empty()) run.advance(resets, counts);
    line.clear();
    try {
      write(pieces, run, line);
    } catch (const steps::Overflow& o) {
      run.refuse(o, &line, length);
    }
    const std::size_t chars = line_end ? out.write_record(line) : out.write_text(line);
    if (chars != static_cast<std::size_t>(length) &&
        chars != static_cast<std::size_t>(variant_length) && length) [[unlikely]]
      run.refuse_length(line, chars, length);
  }

  [[noreturn, gnu::cold]] static void unfit(std::string_view text, std::size_t from, int width,
                                            std::string_view column) {
    throw steps::Overflow{std::string(text), from, width, std::string(column)};
  }
};

// The general road: the field's source formed at the end of `out`, then its
// steps one by one.
void RecordPlan::formed(const Field& f, Run& run, Line& out) try {
  const std::size_t from = out.size();
  switch (f.kind_) {
    case Field::Kind::Literal:
      out += f.text_;
      break;
    case Field::Kind::Column:
      run.append_text(f.slot_, out);
      break;
    case Field::Kind::Kept:
      out += run.kept(f.slot_);
      break;
    case Field::Kind::RecordNumber:
      run.append_record_number(out);
      break;
    case Field::Kind::Computed:
      out += f.compute_(run);
      break;
    case Field::Kind::Choice:
      (*f.parts_)[f.condition_(run) ? 0 : 1].append(run, out);
      break;
    case Field::Kind::Join:
      for (const Field& part : *f.parts_) part.append(run, out);
      break;
  }
  Field::apply_steps(f.steps_, out, from, run);
} catch (steps::Overflow& o) {
  if (o.column.empty() && f.kind_ == Field::Kind::Column) o.column = columns().name(f.slot_);
  if (o.column.empty() && f.kind_ != Field::Kind::Literal) o.column = f.text_;
  throw;
}

// Fields without steps of their own (literals, choices, joins: most of what a
// record holds besides its columns) take no frame of the general road.
inline void Field::append(Run& run, Line& out) const {
  if (steps_.empty()) {
    switch (kind_) {
      case Kind::Literal:
        out += text_;
        return;
      case Kind::Choice:
        return (*parts_)[condition_(run) ? 0 : 1].append(run, out);
      case Kind::Join:
        for (const Field& part : *parts_) part.append(run, out);
        return;
      default:
        break;
    }
  }
  if (kind_ == Kind::Column) return append_column(run, out);
  RecordPlan::formed(*this, run, out);
}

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

// The statement's line numbers are written when the layout is numbered by the
// statement and no optional record would repeat its detail's number without
// saying so; otherwise the running counter numbers the file.
bool statement_numbers(const Layout& layout) {
  if (layout.numbering != Numbering::Statement) return false;
  for (std::size_t i = 1; i < layout.per_row.size(); ++i) {
    const RowRecord& r = layout.per_row[i];
    if (r.repeats_detail_number) continue;
    for (const Field& f : r.record.fields)
      if (f.numbered()) return false;
  }
  return true;
}

bool accepted(const Layout& layout, int item) {
  if (layout.items.empty()) return true;
  return std::find(layout.items.begin(), layout.items.end(), item) != layout.items.end();
}

// The message refusing `item`; the rows are on their first row.
std::string refusal(const Layout& layout, int item, DataSource& rows) {
  for (const auto& [i, message] : layout.refusals.by_item)
    if (i == item) return message;
  Refusals named = layout.refusals;
  if (!named.naming_column.empty()) {
    const int c = rows.eof() ? -1 : rows.find(named.naming_column);
    named = refusals_for("o " + (c >= 0 ? rows.text(c) : std::string()));
  }
  return item == 0 ? named.cnab240 : named.other;
}

}  // namespace

Refusals refusals_for(const std::string& whom) {
  return {"Layout \"CNAB240\" não disponível para " + whom + ".",
          "Layout não disponível para " + whom + "."};
}

void write_file(const Layout& layout, const Job& job) {
  // Whatever happens, the target keeps what it held until the new file is
  // complete: the records go beside it and replace it only at the end.
  text::RecordFile out(job.path);
  DataSource& rows = *job.rows;
  rows.first();
  if (!accepted(layout, job.item)) {
    out.commit();  // a refused layout leaves an empty file
    job.services->show_error(refusal(layout, job.item, rows));
    return;
  }
  try {
    Run run(layout, job);
    run.statement_numbers_ = statement_numbers(layout);
    Line line;
    if (layout.check)
      if (const std::optional<std::string> message = layout.check(run)) {
        out.commit();  // refused: the empty file
        job.services->show_error(*message);
        return;
      }
    if (layout.counter_start && !rows.eof())
      run.counter_ = static_cast<int>(layout.counter_start(run));
    try {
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
        for (const auto& [name, field] : layout.each_row) run.keep(name, field.value(run));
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
    } catch (const steps::Overflow& o) {
      run.refuse(o, nullptr, layout.length);  // a value formed before its record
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

void write_chosen(std::initializer_list<const Layout*> layouts, const Job& job) {
  for (const Layout* l : layouts)
    if (std::find(l->items.begin(), l->items.end(), job.item) != l->items.end())
      return write_file(*l, job);
  write_file(**layouts.begin(), job);
}

void stop_with(Run& run, const std::string& message) {
  run.job().services->show_error(message);
  ui::abort_silently();
}

std::string Run::record_name(const Line& record, int length) const {
  // CNAB 240 names a record by its type at 8 (and a detail by its segment at
  // 14); the other layouts by the type that opens it.
  const std::string_view r = record;
  const std::size_t at = length == 240 ? 7 : 0;
  if (r.size() <= at) return std::to_string(counter_) + "º registro";
  std::string name = "registro " + std::string(1, r[at]);
  if (length == 240 && r[at] == '3' && r.size() >= 14) name += " segmento " + std::string(1, r[13]);
  return name;
}

std::string Run::of_title() {
  static const Col numero("NUMERO_TITULO");
  if (role_ != Role::Row || rows_.eof()) return {};
  const int c = position(numero.slot());
  const std::string_view title = c < 0 ? std::string_view() : text::trim_controls(value(c));
  return title.empty() ? std::string() : " do título " + std::string(title);
}

void Run::refuse(const steps::Overflow& o, const Line* record, int length) {
  std::string m = "O valor \"" + o.text + "\"";
  if (!o.column.empty()) m += " de " + o.column;
  m += " não cabe ";
  const std::string width = std::to_string(o.width);
  if (record && !o.aside) {
    // Positions count characters, as the layouts do.
    const std::size_t at = text::length(std::string_view(*record).substr(0, o.from));
    m += "nas posições " + std::to_string(at + 1) + "-" + std::to_string(at + o.width);
  } else {
    m += "em " + width + (o.width == 1 ? " posição" : " posições");
  }
  if (record) m += " do " + record_name(*record, length);
  m += of_title() + ". O arquivo não foi gerado.";
  stop_with(*this, m);
}

void Run::refuse_length(const Line& record, std::size_t chars, int length) {
  std::string m = "O " + record_name(record, length) + of_title() + " saiu com " +
                  std::to_string(chars) + " caracteres em vez de " + std::to_string(length);
  if (const std::string_view writer = WriterName::current(); !writer.empty())
    m += " no gerador " + std::string(writer);
  stop_with(*this, m + ". O arquivo não foi gerado.");
}

namespace {
thread_local std::string_view current_writer;
}

WriterName::WriterName(std::string_view name) : previous_(current_writer) {
  current_writer = name;
}
WriterName::~WriterName() {
  current_writer = previous_;
}
std::string_view WriterName::current() {
  return current_writer;
}

}  // namespace writers
