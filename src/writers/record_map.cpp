#include "writers/record_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <mutex>
#include <unordered_map>

#include "boundary/errors.h"
#include "boundary/text_routines.h"
#include "platform/db/connection.h"
#include "platform/text/format.h"
#include "platform/text/record_file.h"
#include "platform/text/utf8.h"
#include "remittance/field_format.h"

namespace writers {
namespace {

// Column names get small numbers once, so a run finds each column's position
// by index instead of by name on every row.
struct Slots {
  std::mutex mutex;
  std::deque<std::string> names;
  std::unordered_map<std::string, int> by_name;

  int slot(std::string_view name) {
    std::string key = text::upper_ascii(name);
    std::lock_guard lock(mutex);
    auto [it, added] = by_name.try_emplace(key, static_cast<int>(names.size()));
    if (added) names.push_back(key);
    return it->second;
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

Slots& slots() {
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

bool ascii(std::string_view v) {
  for (const char c : v)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// FormataCampo over a text of single-byte characters, in place (the common case
// of a bank field): trimmed, padded to n with zeros in front ('N') or blanks
// after ('A'), and, when cutting, cut to its first n characters.
void format_ascii(std::string& v, char kind, int n, bool cut) {
  const std::string_view t = text::trim_controls(v);
  if (t.size() != v.size()) v = std::string(t);
  const long missing = static_cast<long>(n) - static_cast<long>(v.size());
  if (missing > 0 && kind == 'N') v.insert(0, static_cast<std::size_t>(missing), '0');
  if (missing > 0 && kind == 'A') v.append(static_cast<std::size_t>(missing), ' ');
  if (cut && n <= 0) v.clear();
  if (cut && missing < 0 && n > 0) v.resize(static_cast<std::size_t>(n));
}

void format(std::string& v, char kind, int n, bool cut) {
  if (ascii(v))
    format_ascii(v, kind, n, cut);
  else
    v = FormataCampo(v, kind, n, cut);
}

// RetiraAcentos of each single-byte character, taken from RetiraAcentos itself.
const std::array<char, 128>& ascii_folds() {
  static const std::array<char, 128> folds = [] {
    std::array<char, 128> table{};
    for (int c = 0; c < 128; ++c) {
      const std::string folded = RetiraAcentos(std::string(1, static_cast<char>(c)));
      table[static_cast<std::size_t>(c)] = folded.size() == 1 ? folded[0] : static_cast<char>(c);
    }
    return table;
  }();
  return folds;
}

void fold(std::string& v) {
  if (!ascii(v)) {
    v = RetiraAcentos(v);
    return;
  }
  const auto& folds = ascii_folds();
  for (char& c : v) c = folds[static_cast<unsigned char>(c)];
}

// Applies one step to the text so far, in place where the step allows it.
void apply(const Step& s, std::string& v, Run& run) {
  switch (s.op) {
    case Step::Op::First:  // a text of n bytes or fewer has n characters or fewer
      if (v.size() > static_cast<std::size_t>(std::max(s.n, 0)))
        v = text::first(v, static_cast<std::size_t>(std::max(s.n, 0)));
      return;
    case Step::Op::Last:
      if (v.size() > static_cast<std::size_t>(std::max(s.n, 0)))
        v = text::last(v, static_cast<std::size_t>(std::max(s.n, 0)));
      return;
    case Step::Op::Upper:  // every letter, accented ones too
      if (!ascii(v)) {
        v = text::upper_letters(v);
        return;
      }
      for (char& c : v)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      return;
    case Step::Op::Fold:
      fold(v);
      return;
    case Step::Op::N:
      format(v, 'N', s.n, true);
      return;
    case Step::Op::A:
      format(v, 'A', s.n, true);
      return;
    case Step::Op::NWhole:
      format(v, 'N', s.n, false);
      return;
    case Step::Op::AWhole:
      format(v, 'A', s.n, false);
      return;
    case Step::Op::Z:
      v = RetZero(v, s.n);
      return;
    case Step::Op::S:
      v = RetSpace(v, s.n);
      return;
    case Step::Op::Digits:
      v = SomenteDigitos(v);
      return;
    case Step::Op::Trim:
      v = std::string(text::trim_controls(v));
      return;
    case Step::Op::Keep:
      run.keep(s.name, v);
      return;
  }
}

}  // namespace

Col::Col(std::string_view name) : slot_(slots().slot(name)) {}
std::string_view Col::name() const {
  return slots().name(slot_);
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
    const std::string v = run.text(c);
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

void Field::append_raw(Run& run, std::string& out) const {
  switch (kind_) {
    case Kind::Literal:
      out += text_;
      return;
    case Kind::Column:
      run.append_text(slot_, out);
      return;
    case Kind::Kept:
      out += run.kept(text_);
      return;
    case Kind::RecordNumber:
      out += run.record_number_text();
      return;
    case Kind::Computed:
      out += compute_(run);
      return;
    case Kind::Choice:
      (*parts_)[condition_(run) ? 0 : 1].append(run, out);
      return;
    case Kind::Join:
      for (const Field& part : *parts_) part.append(run, out);
      return;
  }
}

std::string Field::value(Run& run) const {
  std::string v;
  append_raw(run, v);
  for (const Step& s : steps_) apply(s, v, run);
  return v;
}

void Field::append(Run& run, std::string& out) const {
  if (steps_.empty()) return append_raw(run, out);
  // The field's text is formed in a buffer of the run's, kept from row to row.
  if (run.scratch_used_ == run.scratch_.size()) run.scratch_.emplace_back();
  std::string& v = run.scratch_[run.scratch_used_++];
  struct Release {
    std::size_t& used;
    ~Release() { --used; }
  } release{run.scratch_used_};
  v.clear();
  append_raw(run, v);
  for (const Step& s : steps_) apply(s, v, run);
  out += v;
}

// ---- the run ----------------------------------------------------------------

Run::Run(const Layout& layout, const Job& job) : layout_(layout), job_(job) {
  const std::vector<std::string> names = slots().all();
  columns_.reserve(names.size());
  for (const std::string& name : names) {
    const int c = job_.rows->find(name);
    columns_.push_back(c < 0 ? kMissing : c);
  }
}

int Run::column(int slot) {
  const auto s = static_cast<std::size_t>(slot);
  if (s < columns_.size() && columns_[s] >= 0) return columns_[s];
  if (columns_.size() <= s) columns_.resize(slots().size(), kUnknown);
  int& c = columns_[s];
  if (c == kUnknown) {
    c = job_.rows->find(slots().name(slot));
    if (c < 0) c = kMissing;
  }
  if (c == kMissing)
    throw db::Error("field '" + std::string(slots().name(slot)) + "' not found", "42703");
  return c;
}

std::string Run::text(int slot) {
  return job_.rows->text(column(slot));
}
void Run::append_text(int slot, std::string& out) {
  job_.rows->append_text(column(slot), out);
}
std::string Run::text(std::string_view name) {
  return text(Col(name).slot());
}

double Run::number(const Col& col) {
  const int c = column(col.slot());
  if (!job_.rows->is_text(c)) return job_.rows->stored_number(c);
  const std::string t = job_.rows->text(c);
  if (auto v = text::parse_float(t)) return *v;
  throw EConvertError("'" + t + "' is not a valid floating point value");
}

long long Run::integer(const Col& c) {
  return std::llround(number(c));
}

bool Run::is_null(const Col& c) {
  return job_.rows->is_null(column(c.slot()));
}

const std::string& Run::kept(const std::string& name) const {
  static const std::string empty;
  const auto it = kept_.find(name);
  return it == kept_.end() ? empty : it->second;
}

std::string Run::record_number_text() {
  static const Col sequencial("SEQUENCIAL_LINHA"), total("TOTAL_LINHAS");
  if (layout_.numbering == Numbering::Statement && on_row()) {
    if (role_ == Role::Row) return text(sequencial);
    if (role_ == Role::Trailer) return text(total);
  }
  // By counter, and for a trailer numbered by the statement with no row at all:
  // the trailer then counts the records in the file.
  return std::to_string(counter_);
}

// ---- writing ----------------------------------------------------------------

namespace {

void write_record(const Record& r, Run& run, text::RecordFile& out, std::string& line) {
  line.clear();
  for (const Field& f : r.fields) f.append(run, line);
  if (r.line_end)
    out.write_record(line);
  else
    out.write_text(line);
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
    std::string line;
    line.reserve(512);
    for (const auto& [name, field] : layout.once) run.keep(name, field.value(run));
    run.role_ = Run::Role::Header;
    for (const Record& r : layout.header) {
      ++run.counter_;
      write_record(r, run, out, line);
    }
    run.role_ = Run::Role::Row;
    for (; !rows.eof(); rows.next()) {
      for (const RowRecord& rr : layout.per_row) {
        if (rr.condition && !rr.condition(run)) continue;
        ++run.counter_;
        write_record(rr.record, run, out, line);
      }
    }
    rows.first();
    run.role_ = Run::Role::Trailer;
    for (const Record& r : layout.trailer) {
      ++run.counter_;
      write_record(r, run, out, line);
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
