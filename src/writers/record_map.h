// The notation of the writers' record maps, and the engine that writes a
// remittance file from a map.
//
// A layout is a table: records, each a list of fields in writing order; a field
// is a source (literal, column, value kept earlier, record number, computed)
// followed by the steps that form it (first n, last n, upper, folded, N n, A n,
// Z n, S n, X n, digits ...), applied left to right. Fields are written one
// after another, and a record is always its layout's length: descriptive text
// (X n: names, addresses, messages) is cut to its field; any other value must
// fit (a pad that never cuts, Z or S, raises Overflow on a longer one; Z counts
// it without leading zeros and blanks), or the file stops with one message
// naming the title, the record, the positions, the column and the value. Before
// a record goes into the file its length is compared with the layout's.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "writers/data_source.h"
#include "writers/field_steps.h"

namespace writers {

class Run;
class Line;
struct RecordPlan;

// A column of the data source by name; its position is found on first use.
class Col {
 public:
  explicit Col(std::string_view name);
  std::string_view name() const;
  int slot() const { return slot_; }

 private:
  int slot_;
};

struct Step {
  enum class Op : unsigned char {
    First,    // the first n characters
    Last,     // the last n characters
    Upper,    // every letter in capitals, accented ones included
    Fold,     // accented letters and symbols folded (RetiraAcentos)
    N,        // FormataCampo numeric with cut: trim, zeros in front up to n, first n
    A,        // FormataCampo alphanumeric with cut: trim, blanks after up to n, first n
    NWhole,   // FormataCampo numeric without the cut
    AWhole,   // FormataCampo alphanumeric without the cut
    Z,        // RetZero: zeros in front up to n, never cut: must fit
    S,        // RetSpace: blanks after up to n, never cut: must fit
    X,        // descriptive text: blanks after up to n, its first n characters
    Digits,   // only 0 to 9
    Trim,     // characters at or below the blank removed at both ends
    Keep,     // the text so far is kept under a name for later fields
    Middle,   // `slot` characters from the n-th on (all of them when slot < 0)
    Pattern,  // read as a number, through a pattern of n zeros
    Text,     // a text routine of the writer's own (LimpaTexto ...)
  };
  Op op;
  int n = 0;
  std::string name = {};
  // Keep: the number of the name, when known; Middle: how many characters (-1:
  // to the end); Text: the number of the routine (text_routine).
  int slot = -1;
};

inline Step first(int n) {
  return {Step::Op::First, n};
}
inline Step last(int n) {
  return {Step::Op::Last, n};
}
inline const Step upper{Step::Op::Upper};
inline const Step folded{Step::Op::Fold};
inline const Step digits{Step::Op::Digits};
inline const Step trimmed{Step::Op::Trim};
inline Step N(int n) {
  return {Step::Op::N, n};
}
inline Step A(int n) {
  return {Step::Op::A, n};
}
inline Step N_whole(int n) {
  return {Step::Op::NWhole, n};
}
inline Step A_whole(int n) {
  return {Step::Op::AWhole, n};
}
inline Step Z(int n) {
  return {Step::Op::Z, n};
}
inline Step S(int n) {
  return {Step::Op::S, n};
}
// Descriptive text (the manuals' X(n): names, addresses, districts, cities,
// states, messages): blanks after up to n, cut to its first n characters.
inline Step X(int n) {
  return {Step::Op::X, n};
}
// Characters i to j (1-based, both included); what there is when the text is shorter.
inline Step chars(int i, int j) {
  return {Step::Op::Middle, i, {}, j - i + 1};
}
// Every character from the i-th on.
inline Step from_char(int i) {
  return {Step::Op::Middle, i};
}
// The text read as a number (blank: 0; anything else that is not a number raises
// EConvertError), rounded to a whole number, a half away from zero, written with
// n digits, zeros in front, never cut (a pattern of n zeros): must fit.
inline Step pattern(int n) {
  return {Step::Op::Pattern, n};
}
// A text routine of the writer's own applied to the text so far.
using TextRoutine = std::string (*)(std::string_view);
Step text_routine(TextRoutine routine);

// Every column a map has named so far, in capitals.
std::vector<std::string> named_columns();

// The number a named counter goes by in a run.
int counter_slot(const std::string& name);
// The number a kept name goes by in a run (found once, when the map is built).
int kept_slot(const std::string& name);
inline Step keep_as(std::string name) {
  const int slot = kept_slot(name);
  return {Step::Op::Keep, 0, std::move(name), slot};
}

using Condition = std::function<bool(Run&)>;
using Compute = std::function<std::string(Run&)>;

class Field {
 public:
  Field operator|(Step s) const& {
    Field f = *this;
    f.add(std::move(s));
    return f;
  }
  Field operator|(Step s) && {
    add(std::move(s));
    return std::move(*this);
  }
  // The field's text for the current row.
  std::string value(Run& run) const;
  // The field, or a part of it, writes the record number.
  bool numbered() const;
  // The same, formed in place at the end of `out` (the steps work on what the
  // field added, never on what `out` held before).
  void append(Run& run, std::string& out) const;

 private:
  enum class Kind { Literal, Column, Kept, RecordNumber, Computed, Choice, Join };
  explicit Field(Kind k) : kind_(k) {}
  friend Field lit(std::string);
  friend Field col(std::string_view);
  friend Field kept(std::string);
  friend Field record_number();
  friend Field computed(Compute, std::string);
  friend Field choose(Condition, Field, Field);
  friend Field join(std::vector<Field>);
  friend struct RecordPlan;

  void append(Run& run, Line& out) const;
  // A column's text with its steps.
  void append_column(Run& run, Line& out) const;
  // The same, step after step.
  void append_column_by_steps(Run& run, Line& out) const;
  void add(Step s);
  // One step over the field's text: `text` from byte `from` on.
  static void apply(const Step& step, Line& text, std::size_t from, Run& run);
  static void apply_steps(const std::vector<Step>& steps, Line& text, std::size_t from, Run& run);

  Kind kind_;
  std::string text_;  // literal text, kept name, or the column a computed field reads
  int slot_ = -1;     // column or kept value
  Compute compute_;
  Condition condition_;
  std::shared_ptr<const std::vector<Field>> parts_;  // choice: yes, no; join: the parts
  std::vector<Step> steps_;
  // The steps as one pass, when they have its shape.
  std::optional<steps::OnePass> pass_ = steps::OnePass{};
};

Field lit(std::string text);
inline Field blanks(int n) {
  return lit(std::string(static_cast<std::size_t>(n), ' '));
}
inline Field zeros(int n) {
  return lit(std::string(static_cast<std::size_t>(n), '0'));
}
Field col(std::string_view name);
// A value kept earlier in the run (by keep_as, or formed once before the header).
Field kept(std::string name);
// The number of the record being written: the running counter, or, for writers
// numbered by the statement, SEQUENCIAL_LINHA on details and TOTAL_LINHAS on the
// trailer.
Field record_number();
// `column`: the column it is formed from, named when its value does not fit.
Field computed(Compute fn, std::string column = {});
Field choose(Condition condition, Field yes, Field no);
// Nothing when the condition does not hold.
Field when(Condition condition, Field yes);
// The parts written one after another, as one text.
Field join(std::vector<Field> parts);
// A small code table over a column's text; `otherwise` for any other value.
Field code(std::string_view column,
           std::initializer_list<std::pair<const char*, const char*>> table, std::string otherwise);
// The value rounded to a whole number, a half away from zero, with at least
// `zeros` digits, zeros in front, never cut (a pattern of n zeros).
std::string digit_pattern(double value, int zeros);
// Two amount columns (cents) read as numbers and added, written as a whole number.
Field sum_cents(std::string_view a, std::string_view b);
// A percentage column × 100, rounded, written with at least four digits ("0000").
Field percent_0000(std::string_view column);

struct Record {
  std::vector<Field> fields;
  bool line_end = true;  // CR LF after the last field
  // Named counters set back to 0, then those advanced by one, before the record
  // is formed (besides the record counter every record advances).
  std::vector<std::string> resets = {};
  std::vector<std::string> counts = {};
  // Its length in characters (0: the layout's), and another it may have (the
  // detail of the CNAB 444 variant, chosen row by row; 0: none).
  int length = 0;
  int variant_length = 0;
};

// A named counter's value (0 before any record advanced it), plus `offset`,
// in decimal digits: sequences within a batch, counts of batches or records.
Field counter(std::string name, int offset = 0);

// A record written for a row, when its condition holds (always when empty).
// Under statement numbering only the row's first record (its detail) has a
// number of its own (SEQUENCIAL_LINHA). An optional record that writes the
// record number either says that it repeats its detail's number, or the whole
// file is numbered by the running counter instead (every record its place in
// the file, the trailer the count of records), so that no number repeats by
// accident.
struct RowRecord {
  Record record;
  Condition condition = {};
  bool repeats_detail_number = false;
};

enum class Numbering {
  Statement,  // details carry SEQUENCIAL_LINHA, the trailer TOTAL_LINHAS
  Counter,    // a running counter: 1 for the first record, +1 per record
};

enum class Statement { RemessaCNAB400, ArquivoItau, ArquivoReal };

struct Refusals {
  std::string cnab240;                                    // item 0
  std::string other;                                      // any other item not accepted
  std::vector<std::pair<int, std::string>> by_item = {};  // messages of their own
  // When set, the two messages name what the first row's text of this column
  // names (refusals_for("o " + text)); an empty statement names nothing.
  std::string naming_column = {};
};

// The two refusal messages of a writer that names `whom` with its article
// ("o Banco Itaú"): 'Layout "CNAB240" não disponível para o Banco Itaú.' and
// "Layout não disponível para o Banco Itaú.".
Refusals refusals_for(const std::string& whom);
// Refusals naming the institution of the first row's `column`.
inline Refusals refusals_naming_row(std::string column) {
  return {{}, {}, {}, std::move(column)};
}

struct Layout {
  Statement statement = Statement::RemessaCNAB400;
  int length = 400;        // of every record, unless the record says otherwise
  std::vector<int> items;  // rgLayout items accepted; empty: rgLayout is not read
  Refusals refusals;
  Numbering numbering = Numbering::Statement;
  // Where the record counter starts, read from the first row (the first record
  // takes the next number); without rows, or when not given, it starts at 0.
  std::function<long long(Run&)> counter_start = {};
  // A check on the first row before anything is written: a message refuses the
  // file as a refused item does (the message shown, the file left empty).
  std::function<std::optional<std::string>(Run&)> check = {};
  // Values formed once per call from the first row, before the header.
  std::vector<std::pair<std::string, Field>> once;
  // Values formed again for every row before its records (each row's own: what
  // a row keeps never reaches the next).
  std::vector<std::pair<std::string, Field>> each_row;
  std::vector<Record> header;
  std::vector<RowRecord> per_row;  // the detail first, then the optional records
  std::vector<Record> trailer;
};

// A row of a statement the caller runs for a writer: its columns by name, in
// capitals, as texts (NULL gives the empty text).
using LookupRow = std::map<std::string, std::string>;
// Parameters bound by name, never pasted into the statement.
using LookupParams = std::vector<std::pair<std::string, std::string>>;

// What a writer needs of its caller besides the rows.
class Services {
 public:
  virtual ~Services();
  virtual void show_error(const std::string& message) = 0;
  // A warning that does not stop the file; an error box where the caller shows
  // no warnings.
  virtual void show_warning(const std::string& message) { show_error(message); }
  // The first row of the caller's statement of that name with the parameters
  // bound (none: the statement as it is open), nullopt when it has no row. An
  // error of the statement propagates. Statements the caller does not know
  // raise std::invalid_argument.
  virtual std::optional<LookupRow> lookup(std::string_view statement, const LookupParams& params);
};

struct Job {
  std::filesystem::path path;
  int item = -1;  // rgLayout item index
  DataSource* rows = nullptr;
  Services* services = nullptr;
};

// The running state of one write: the current row, the record counter and the
// kept values. Conditions and computed fields read the row through it.
class Run {
 public:
  Run(const Layout& layout, const Job& job);
  const Job& job() const { return job_; }
  int item() const { return job_.item; }
  bool on_row() const { return !rows_.eof(); }

  std::string text(const Col& c) { return text(c.slot()); }
  // The column's text without a copy where the rows hold it; valid until the
  // next column is read or the rows move.
  std::string_view view(const Col& c) { return view(c.slot()); }
  std::string text(std::string_view column);
  // Read as a number: a text column is converted from its text (an empty or
  // non-numeric text raises EConvertError); a NULL number column is 0.
  double number(std::string_view column) { return number(Col(column)); }
  long long integer(std::string_view column) { return integer(Col(column)); }
  bool is_null(std::string_view column) { return is_null(Col(column)); }
  // The same by a column named once (faster on every row). Conditions read the
  // same few numbers several times per row: each is read once per row.
  double number(const Col& c) {
    const auto slot = static_cast<std::size_t>(c.slot());
    if (slot < numbers_.size() && numbers_[slot].row == row_) return numbers_[slot].value;
    return number_read(c.slot());
  }
  long long integer(const Col& c);
  bool is_null(const Col& c);

  // A named counter by its number (counter_slot), and by name.
  long long count(int slot) const;
  long long count(const std::string& name) const;

  const std::string& kept(const std::string& name) const;
  void keep(const std::string& name, std::string value);
  std::string record_number_text();

 private:
  friend void write_file(const Layout&, const Job&);
  friend class Field;
  friend struct RecordPlan;
  int column(int slot) {
    const auto s = static_cast<std::size_t>(slot);
    return s < columns_.size() && columns_[s] >= 0 ? columns_[s] : column_found(slot);
  }
  int column_found(int slot);
  // The column's position, or kMissing (-1), without raising.
  int position(int slot);
  // The value of the column at position `c` on the current row: from the row's
  // values, asked of the rows once per row, where they hold them.
  [[gnu::always_inline]] std::string_view value(int c) {
    if (values_row_ != row_) {
      values_ = rows_.values();
      values_row_ = row_;
    }
    return values_ ? values_[c] : rows_.view(c, buffer_);
  }
  // Whether the column at position `c` is read as text (asked once per run).
  bool text_column(int c) {
    const auto i = static_cast<std::size_t>(c);
    if (i >= text_columns_.size()) text_columns_.resize(i + 1, -1);
    if (text_columns_[i] < 0) text_columns_[i] = rows_.is_text(c) ? 1 : 0;
    return text_columns_[i] == 1;
  }
  // The column's number read from the row, and kept for the row.
  double number_read(int slot);
  std::string text(int slot);
  std::string_view view(int slot);
  void append_text(int slot, Line& out);
  // The record number's text: the statement's, or the counter's written in `digits`.
  using NumberDigits = std::array<char, 24>;
  std::string_view record_number(NumberDigits& digits);
  void append_record_number(Line& out);
  const std::string& kept(int slot) const;
  void keep(int slot, std::string_view value);
  void advance(const std::vector<int>& resets, const std::vector<int>& counts);
  // Stop the file: a value that does not fit (`record`: the record being formed,
  // of `length` characters; null outside a record), or a record of `chars`
  // characters where its layout has `length`.
  [[noreturn]] void refuse(const steps::Overflow& o, const Line* record, int length);
  [[noreturn]] void refuse_length(const Line& record, std::size_t chars, int length);
  // The record named for a person: "registro 1", "registro 3 segmento R".
  std::string record_name(const Line& record, int length) const;
  // " do título N" for the title of the current row, when there is one.
  std::string of_title();
  enum class Role { Header, Row, Trailer };
  const Layout& layout_;
  const Job& job_;
  DataSource& rows_;
  // slot -> column position (-2 unknown, -1 missing): every name known when the
  // run starts is looked up then, once; a name made later, on first use.
  std::vector<int> columns_;
  std::vector<std::string> kept_;  // by kept slot
  std::vector<long long> counts_;  // by counter slot
  std::string buffer_;             // a column's text when the rows cannot lend it
  struct CachedNumber {
    long long row = -1;
    double value = 0;
    int column = -1;    // the column's position, once found
    bool text = false;  // read from its text rather than stored as a number
  };
  std::vector<CachedNumber> numbers_;         // by column slot, for the row numbered row_
  long long row_ = 0;                         // one more each time the rows move
  const std::string_view* values_ = nullptr;  // the row's values, of the row numbered values_row_
  long long values_row_ = -1;
  std::vector<signed char> text_columns_;  // by column position: 1 text, 0 number, -1 not asked
  Role role_ = Role::Header;
  int counter_ = 0;
  bool statement_numbers_ = false;  // the statement's line numbers are written
};

// Writes the file of one layout: creates (or empties) the file, refuses an item
// the layout does not accept (message, empty file, normal return), else writes
// header, rows with their optional records, and trailer. A failure leaves no
// file under the path. The rows end on their first row.
void write_file(const Layout& layout, const Job& job);

// One writer's layouts, each for the items it lists (its own header, records,
// trailer and numbering); an item none of them takes is refused by the first,
// with its refusal messages.
void write_chosen(std::initializer_list<const Layout*> layouts, const Job& job);

// Shows the message as an error and stops the file: nothing is left under the
// path (the abort is silent to the caller).
[[noreturn]] void stop_with(Run& run, const std::string& message);

// The name the running writer is called by (its export), for the messages of
// the file it writes; set for the length of a call.
class WriterName {
 public:
  explicit WriterName(std::string_view name);
  ~WriterName();
  WriterName(const WriterName&) = delete;
  WriterName& operator=(const WriterName&) = delete;
  static std::string_view current();

 private:
  std::string_view previous_;
};

}  // namespace writers
