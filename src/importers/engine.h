// The notation of the importers' record maps, and the engine that reads a
// return file into rows of the host's return-import form.
//
// An importer is a table: who it is (banks for the name check, the lookups and
// the settlement test; its refusal messages), the layout items it reads and,
// for each, the record map of the file: header values to keep, detail records
// with their fields by position, width, rule and target, the title and account
// searches, the credit-date rule, the motive field with its table, and the
// settlement rule. What does not fit a table goes into a few hooks.
//
// The engine runs the same steps for every importer: name check, line count
// and progress, layout choice, the check of the file's first line against the
// format's header, values of a first pass over the file and a question that
// may end the import, then line by line: header values, detail records (found
// by one or more tests; append a row, or edit the row the previous record
// posted), fields (some only for a bank or a layout item), slots set from what
// the import knows, title (a second way when the first finds none) and
// account (in a portfolio, of another bank than the titles'), credit date (the
// first of its candidates that stands; some records only for some
// occurrences), motives (some records only on some lines), completion (with a
// title key from the file when the search found none), flags, post. A damaged detail line is not
// read, and a line that fails leaves no row; the import reports such lines
// once, at its end. A lost database connection ends the import at once and
// takes back the rows it had posted.
#pragma once

#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "importers/arquivo_retorno_detalhe.h"
#include "importers/completa_linha_retorno.h"
#include "importers/fields.h"
#include "importers/motives.h"

namespace importers {

enum class Rule {
  T,     // text
  N,     // number, 0 when none
  V,     // number in cents
  D,     // date ddmmyy, null when none
  D8,    // date ddmmyyyy, null when none
  DYMD,  // date yyyymmdd, null when none
  NT,    // number kept as text: its digits without leading zeros, "0" when none
};

// Values of a line that the searches and rules read, besides the row.
enum class Slot {
  TitleKey,          // title key (rule N) for the title search
  AccountKey,        // account key (rule N) coming into the account search
  AccountNumber,     // account number (rule N) for the account search
  CompanyId,         // company identification (text) for the account search
  NossoNumero,       // bank's number of the title (text) for the title search
  TitleId,           // title identifier at the bank (rule N) for its search
  MotiveField,       // motive codes (text)
  CreditDate,        // credit date (text, read by the credit-date rule)
  OccurrenceDate,    // occurrence date (text) for the credit-date rule
  TitleAccount,      // account (rule N) the title search keeps to; 0 for any
  NossoNumeroAlone,  // bank's number (text) of the title search's second way
  Portfolio,         // portfolio (rule N) for the account search; 0 for any
  CompletionTitle,   // title key (rule N) the completion takes when no title was found
};

class Import;
// A question about the import (its bank, the layout item chosen on the form).
using Condition = std::function<bool(const Import&)>;

// Where a field's value goes: a column of the row (set or added to), or a slot.
struct Target {
  enum class Kind { Set, Add, Slot } kind;
  std::string column;
  importers::Slot slot{};
};
inline Target to(std::string column) {
  return {Target::Kind::Set, std::move(column)};
}
inline Target add_to(std::string column) {
  return {Target::Kind::Add, std::move(column)};
}
inline Target to(Slot s) {
  return {Target::Kind::Slot, {}, s};
}

struct Field {
  Pos at;
  Rule rule;
  std::vector<Target> targets;
  Condition when = {};  // the field is read only when this holds (always when empty)
};

// A line whose field, trimmed, equals a text.
struct Test {
  Pos at;
  std::string equals;
  bool matches(std::string_view line) const { return cut(line, at) == equals; }
};
// A line that passes every test.
using Tests = std::vector<Test>;
bool matches(const Tests& tests, std::string_view line);

// A header (or trailer) value kept for the rest of the file (the last such
// line wins).
struct HeaderValue {
  Tests line;
  Pos at;
  std::string name;
};

// One candidate text of the credit date: a slot of the line or a kept value,
// read by its rule. `unless` passes it over for the next candidate.
struct DateFrom {
  enum class Unless { Never, Zeros, NoDate } unless = Unless::Never;
  Slot slot = Slot::CreditDate;
  std::string kept;  // a kept value's name instead of the slot
  Rule rule = Rule::D;
};
inline DateFrom date_from(Slot s, Rule r = Rule::D, DateFrom::Unless u = DateFrom::Unless::Never) {
  return {u, s, {}, r};
}
inline DateFrom date_kept(std::string name, Rule r = Rule::D,
                          DateFrom::Unless u = DateFrom::Unless::Never) {
  return {u, Slot::CreditDate, std::move(name), r};
}

// DATA_CREDITO: the first candidate that is not passed over (the last one
// always counts), from `when_caucionada` when the account is "caucionada" and
// that list is not empty; when its text is blank, the kept value
// `kept_when_blank` (when named) read by the same rule.
struct CreditDate {
  std::vector<DateFrom> normal = {date_from(Slot::CreditDate)};
  std::vector<DateFrom> when_caucionada = {};
  std::string kept_when_blank = {};
  std::vector<int> occurrences = {};  // set only for these occurrence codes (any when empty)
};

struct Motives {
  MotiveSplitter split;
  const MotiveTable* table;
  // The motives are read only on a line that passes these tests, one of them
  // at least (always when empty); other lines get the empty text.
  std::vector<Test> only_on = {};
};

// EXECUTA_MOV_BANCARIO := 1 when the occurrence settles the title: by the
// bank's instruction table, or by a fixed list of occurrence codes.
struct Settlement {
  bool by_instruction = true;
  std::vector<int> occurrences = {};
  Condition when = {};  // the test runs only when this holds (always when empty)
};

enum class TitleSearch { ByNossoNumero, ByIdentifier, None };

class Line;
using LineHook = std::function<void(Import&, Line&)>;
// Sets slots of a line from what the import knows (values kept from a first
// pass, the account chosen); it touches no row.
using SlotStep = std::function<void(const Import&, Line&)>;

struct DetailRecord {
  Tests line;
  enum class Action { AppendRow, EditLastRow } action = Action::AppendRow;
  std::vector<std::string> cleared;  // columns set to null on the new row
  std::vector<Field> fields;
  SlotStep before_searches = {};
  TitleSearch title = TitleSearch::ByNossoNumero;
  // When the title search (by nosso número or by identifier) finds nothing:
  // again by the text of Slot::NossoNumeroAlone, without the title key.
  bool title_second_way = false;
  // The column that takes the text of the second way when that way is tried
  // (none when empty).
  std::string second_way_column = {};
  bool account_search = true;
  std::optional<CreditDate> credit;
  std::optional<Motives> motives;
  std::optional<Settlement> settlement;  // none: the column is not set
  // LINHA: the ordinal of the appending records read so far (counted before
  // the line is read, also when it fails), instead of a field.
  bool line_is_ordinal = false;
  ComplementosRetorno completion;
  LineHook after_fields;  // before the completion
  LineHook after_post;    // the row is posted; a failure here keeps it
};

// The first record of a return file of the format: the tests that make it the
// return header (record type, return code or literal) and, where the format
// fixes it, the field that carries the bank's code with the codes accepted
// there (a field of no length is not checked).
struct FileHeader {
  std::vector<Test> tests;
  Pos bank{0, 0};
  std::vector<int> banks;
};

// The record map of one file format.
struct RecordMap {
  FileHeader header;
  int record_length = 400;  // bytes of a record, without its line end
  std::vector<HeaderValue> header_values;
  std::vector<DetailRecord> details;
  // Values kept by a pass over the whole file before its lines are read.
  std::vector<HeaderValue> first_pass = {};
  // Runs once before the lines are read (a question); false ends the import
  // there, normally, with no row.
  std::function<bool(Import&)> before_reading = {};
};

// Who the importer is.
struct Identity {
  int name_check_bank = 0;
  int lookup_bank = 0;
  int settlement_bank = 0;
  std::string name_refusal;              // the file name is refused: message, silent abort
  std::string layout_refusal;            // item 0 not read: message (none when empty)
  std::optional<int> account_bank = {};  // the account search's bank, when not lookup_bank
};

struct Layout {
  Identity identity;
  // Who the importer is when the form tells it (the generic importer).
  std::function<Identity(TF_ArquivoRetornoDetalhe&)> identity_from_form;
  std::vector<std::pair<int, const RecordMap*>> items;  // rgLayout item -> record map
};

// What the searches of a line found; a record that edits the row of the
// record before it reuses them.
struct RowKeys {
  double title = 0;
  double account = 0;        // account to credit
  double found_account = 0;  // account found, before its credit account replaced it
  double caucionada = 0;
};

// One detail line while it is read.
class Line {
 public:
  Line(std::string_view bytes, int number) : bytes_(bytes), number_(number) {}
  std::string_view bytes() const { return bytes_; }
  int number() const { return number_; }  // 1-based line of the file
  const std::string& slot(Slot s) const;
  double slot_number(Slot s) const { return number_of(slot(s)); }
  void set_slot(Slot s, std::string v) { slots_[s] = std::move(v); }
  // The title the completion takes: the one found, else Slot::CompletionTitle.
  double completion_title() const {
    return keys.title != 0 ? keys.title : slot_number(Slot::CompletionTitle);
  }

  RowKeys keys;

 private:
  std::string_view bytes_;
  int number_;
  std::map<Slot, std::string> slots_;
};

// The state of one import: the form, who the importer is, values kept from
// header lines, and the lines that could not be imported.
class Import {
 public:
  Import(TF_ArquivoRetornoDetalhe& form, Identity identity, std::string path)
      : form(form), identity(std::move(identity)), path(std::move(path)) {}
  TF_ArquivoRetornoDetalhe& form;
  const Identity identity;
  const std::string path;
  std::map<std::string, std::string> kept;
  // A kept value; empty when none is kept by that name.
  std::string kept_value(const std::string& name) const;
  int ordinal = 0;  // appending records read
  // The searches of the row the last appending record posted; none when that
  // record failed.
  std::optional<RowKeys> last_row;
  std::vector<std::pair<int, std::string>> failed;  // line, reason
  // Lines imported whose step after the post (the error-log row) failed.
  std::vector<std::pair<int, std::string>> unlogged;  // line, reason
};

// Imports the file named by the form with the layout; the variable holding the
// form is the importer entry point's argument.
void run_import(const Layout& layout, TF_ArquivoRetornoDetalhe** form_variable);

// True for a failure that ends the import at once: the database connection is
// gone (SQLSTATE class 08, or the connection closed).
bool connection_lost(const std::exception& e);

// The closing report of the lines that could not be imported; empty when none.
std::string failed_lines_report(const std::vector<std::pair<int, std::string>>& failed);
// The closing report of the lines imported without their error-log row; empty
// when none.
std::string unlogged_lines_report(const std::vector<std::pair<int, std::string>>& unlogged);

}  // namespace importers
