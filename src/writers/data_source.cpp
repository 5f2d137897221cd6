/*
 * Gives the writers their rows through one interface, over a database query or over a vector in
 * memory. The query source passes each call on to the query's cursor; the memory source keeps its
 * own position and hands out views into its stored cells. Columns are found by name and then read
 * by index, so a result of -1 has to be caught before it reaches a reader.
 */
#include "writers/data_source.h"

#include "platform/db/query.h"
#include "platform/text/format.h"
#include "platform/text/utf8.h"

namespace writers {

DataSource::~DataSource() = default;

std::string_view DataSource::view(int column, std::string& buffer) const {
  buffer = text(column);
  return buffer;
}

const std::string_view* DataSource::values() const {
  return nullptr;
}

void QuerySource::first() {
  q_.first();
}
void QuerySource::next() {
  q_.next();
}
bool QuerySource::eof() const {
  return q_.eof();
}

int QuerySource::find(std::string_view name) const {
  const auto f = q_.find_field(name);
  return f ? f->index() : -1;
}

std::string QuerySource::text(int column) const {
  return q_.field(column).as_string();
}
std::string_view QuerySource::view(int column, std::string& buffer) const {
  const db::Field f = q_.field(column);
  // A text column is read as the server sent it (NULL as the empty text); other
  // kinds are formatted.
  if (f.kind() == db::Kind::String) return f.raw_text();
  // NULL returns before the buffer is written, which may still hold an earlier column's text, so
  // callers must use the returned view.
  if (f.is_null()) return {};
  buffer = f.as_string();
  return buffer;
}
bool QuerySource::is_null(int column) const {
  return q_.field(column).is_null();
}
bool QuerySource::is_text(int column) const {
  return q_.columns().at(column).kind == db::Kind::String;
}
double QuerySource::stored_number(int column) const {
  return q_.field(column).as_double();
}

int MemorySource::find(std::string_view name) const {
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (text::same_ascii_ci(columns_[i].name, name)) return static_cast<int>(i);
  return -1;
}

std::string MemorySource::text(int column) const {
  if (eof()) return {};
  const auto& v = rows_[pos_].at(column);
  return v ? *v : std::string();
}

std::string_view MemorySource::view(int column, std::string&) const {
  if (eof()) return {};
  const auto& v = rows_[pos_].at(column);
  return v ? std::string_view(*v) : std::string_view();
}

const std::string_view* MemorySource::values() const {
  if (eof()) return nullptr;
  const auto& row = rows_[pos_];
  // Resetting the slots makes NULL cells and the missing tail of a short row read as empty. The
  // array is reused, so the next call overwrites it.
  values_.assign(columns_.size(), std::string_view());
  for (std::size_t c = 0; c < row.size() && c < values_.size(); ++c)
    if (row[c]) values_[c] = *row[c];
  return values_.data();
}

bool MemorySource::is_null(int column) const {
  // The order matters: eof() guards the row access, and at() checks the column before the
  // unchecked index. Empty text counts as NULL.
  return eof() || !rows_[pos_].at(column) || rows_[pos_][column]->empty();
}

double MemorySource::stored_number(int column) const {
  if (is_null(column)) return 0;
  std::string buffer;
  // Text that does not parse reads as 0, the same as NULL.
  return text::parse_float(view(column, buffer)).value_or(0);
}

}  // namespace writers
