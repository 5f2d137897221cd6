/*
 * Runs one statement for many sets of parameter values in a single query. add() gathers the sets
 * as one array literal per parameter, text() wraps the statement so that the server unnests the
 * arrays and evaluates it for each set, and run() notes where each set's first row lies.
 * first_row() and first_number() then read by the set number add() returned. A set added after the
 * last run() has no entry in first_, and looking it up throws.
 */
#include "importers/batch_statement.h"

#include <charconv>
#include <stdexcept>

#include "platform/db/named_params.h"
#include "platform/text/utf8.h"

namespace importers {
namespace {

constexpr const char* kSetColumn = "SET_NUMBER__";

// The server's type of an array of values of that kind.
const char* array_type(db::Kind kind) {
  switch (kind) {
    case db::Kind::Float32:
    case db::Kind::Float64:
    case db::Kind::Currency:
    case db::Kind::Decimal:
      return "numeric[]";
    case db::Kind::Date:
      return "timestamp[]";
    case db::Kind::Boolean:
      return "boolean[]";
    // A parameter that is null in all sets keeps the kind Null and is sent as text[].
    case db::Kind::String:
    case db::Kind::Bytes:
    case db::Kind::Empty:
    case db::Kind::Null:
      return "text[]";
    default:
      return "int8[]";
  }
}

std::string quoted_element(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    // Within a quoted element a quote or a backslash needs a backslash before it: a"b becomes
    // "a\"b".
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

// The element of an array literal that reads back as the value, bound the way
// a single parameter is bound: an empty text is NULL, numbers exactly.
std::string element(const db::Value& v) {
  // Unquoted NULL is the null element; a text that reads NULL goes out quoted and stays a text.
  if (v.is_null()) return "NULL";
  switch (v.kind()) {
    case db::Kind::String:
    case db::Kind::Bytes:
      return v.raw().empty() ? "NULL" : quoted_element(v.raw());
    case db::Kind::Decimal:
      return v.raw();
    case db::Kind::Float32:
    case db::Kind::Float64:
    case db::Kind::Currency: {
      char buf[64];
      // Writes the shortest digits that read back as the same double, with a point whatever the
      // locale.
      const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v.as_double());
      return std::string(buf, ec == std::errc() ? end : buf);
    }
    case db::Kind::Date:
      return quoted_element(v.as_date().iso());
    case db::Kind::Boolean:
      return v.as_bool() ? "t" : "f";
    default:
      return std::to_string(v.as_int());
  }
}

bool digit(char c) {
  return c >= '0' && c <= '9';
}

// A $ right after one of these belongs to a name: in tab$1 the $1 is no parameter.
bool identifier_char(char c) {
  return digit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '$' ||
         c == '#';
}

// The statement with each $n (outside quotes and comments) replaced by the
// column that holds the n-th parameter's value.
std::string with_columns(const db::PositionalSql& ps, const std::vector<std::string>& params) {
  // Entry n-1 is the column for $n. With parameters A and B, a statement that uses B first has $1
  // replaced by LOTE__.P2. Only the params side is put in upper case, so the names in ps must
  // already be.
  std::vector<std::string> column_of;
  for (const auto& name : ps.names) {
    std::size_t i = 0;
    while (i < params.size() && text::upper_ascii(params[i]) != name) ++i;
    if (i == params.size())
      throw std::logic_error("parâmetro " + name + " sem valores no lote de linhas");
    column_of.push_back("LOTE__.P" + std::to_string(i + 1));
  }
  const std::string& s = ps.text;
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    std::size_t end = i + 1;
    // A doubled quote ends one literal and starts the next at once, so 'it''s $1' is still copied
    // unchanged. An unclosed quote runs to the end of the text.
    if (c == '\'' || c == '"') {
      end = s.find(c, i + 1);
      end = end == std::string::npos ? s.size() : end + 1;
    } else if (s.compare(i, 2, "--") == 0) {
      end = s.find('\n', i);
      end = end == std::string::npos ? s.size() : end;
    } else if (s.compare(i, 2, "/*") == 0) {
      end = s.find("*/", i + 2);
      end = end == std::string::npos ? s.size() : end + 2;
    } else if (c == '$' && (i == 0 || !identifier_char(s[i - 1])) && i + 1 < s.size() &&
               digit(s[i + 1])) {
      std::size_t n = 0;
      // Takes all the digits, so $12 is not read as $1 followed by a 2.
      for (end = i + 1; end < s.size() && digit(s[end]); ++end)
        n = n * 10 + static_cast<std::size_t>(s[end] - '0');
      out += column_of.at(n - 1);
      i = end;
      continue;
    }
    out.append(s, i, end - i);
    i = end;
  }
  return out;
}

}  // namespace

// kinds_ and arrays_ take their size from the member params_, which must therefore be declared
// before them.
BatchStatement::BatchStatement(db::Connection& connection, std::vector<std::string> sql,
                               std::vector<std::string> params)
    : sql_(std::move(sql)),
      params_(std::move(params)),
      kinds_(params_.size(), db::Kind::Null),
      arrays_(params_.size()),
      query_(connection) {}

int BatchStatement::add(const std::vector<db::Value>& values) {
  if (values.size() != params_.size())
    throw std::logic_error("lote de linhas com um número de valores diferente dos parâmetros");
  std::vector<std::string> elements;
  // The key joins type and element of each value, so the number 1 and the text 1 make different
  // sets, while an empty text and an untyped null make the same one.
  std::string key;
  for (const auto& v : values) {
    elements.push_back(element(v));
    key += array_type(v.kind());
    key += elements.back();
    key += '\x1f';
  }
  const auto [it, fresh] = known_.emplace(std::move(key), sets_);
  // A repeated set gets the number of its first occurrence and adds nothing to the arrays.
  if (!fresh) return it->second;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (sets_ > 0) arrays_[i] += ',';
    arrays_[i] += elements[i];
    // The first value that is not null fixes the array's type for the whole batch, so the later
    // ones must be readable as that type.
    if (kinds_[i] == db::Kind::Null && !values[i].is_null()) kinds_[i] = values[i].kind();
  }
  return sets_++;
}

std::string BatchStatement::text() const {
  std::string inner;
  // The line break after each line also ends a trailing -- comment, which would otherwise swallow
  // the closing parenthesis text() adds.
  for (const auto& line : sql_) inner += line + "\n";
  const db::PositionalSql ps = db::to_positional(inner);

  std::string arrays, elements, columns;
  for (std::size_t i = 0; i < params_.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    arrays +=
        (i ? ", " : "") + std::string("CAST(:P") + n + "__ AS " + array_type(kinds_[i]) + ") A" + n;
    elements += (i ? ", " : "") + std::string("A__.A") + n;
    columns += "P" + n + ", ";
  }
  // The arrays come through a sub-select the planner keeps (OFFSET 0), so it
  // plans for a list of unknown length: one set after another, each by the
  // statement's own plan (its indexes), whatever it knows of the tables.
  return "SELECT B__.*, LOTE__." + std::string(kSetColumn) + "\n  FROM (SELECT " + arrays +
         " OFFSET 0) A__\n CROSS JOIN LATERAL unnest(" + elements + ") WITH ORDINALITY AS LOTE__(" +
         columns + kSetColumn + ")\n CROSS JOIN LATERAL (\n" + with_columns(ps, params_) + ") B__";
}

void BatchStatement::run() {
  // -1 marks a set without rows: the cross join leaves such a set out of the result.
  first_.assign(static_cast<std::size_t>(sets_), -1);
  query_.close();
  if (sets_ == 0) return;
  query_.sql = {text()};
  query_.clear_params();
  for (std::size_t i = 0; i < params_.size(); ++i)
    query_.param("P" + std::to_string(i + 1) + "__") = db::Value("{" + arrays_[i] + "}");
  query_.open();
  const db::Field set = query_.field(kSetColumn);
  for (; !query_.eof(); query_.next()) {
    // Ordinality counts from 1 and set numbers from 0. Later rows of the same set leave the noted
    // record as it is.
    int& first = first_.at(static_cast<std::size_t>(set.as_int() - 1));
    if (first < 0) first = query_.record_number();
  }
}

// All sets share one query, so the next call moves the cursor that an earlier result points to;
// read the row before asking for another.
db::Query* BatchStatement::first_row(int set) {
  const int row = first_.at(static_cast<std::size_t>(set));
  if (row < 0) return nullptr;
  query_.move_to(row);
  return &query_;
}

// Gives 0 both for a set without rows and for a null first column; a caller that must tell them
// apart needs first_row().
double BatchStatement::first_number(int set) {
  db::Query* q = first_row(set);
  return !q || q->field(0).is_null() ? 0 : q->field(0).as_double();
}

}  // namespace importers
