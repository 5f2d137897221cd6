/*
 * Puts a query, a client dataset and an in-memory table behind one row-by-row interface. A walk
 * begins with first() and repeats next() until eof(). Lookups resolve the field name before
 * looking at the row, so an unknown name throws even when there are no rows to read.
 */
#include "platform/report/data_source.h"

#include <stdexcept>

#include "platform/db/client_dataset.h"
#include "platform/db/query.h"
#include "platform/text/format.h"

namespace report {
namespace {

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Folds ASCII letters only; other bytes have to match exactly.
    const auto up = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    if (up(a[i]) != up(b[i])) return false;
  }
  return true;
}

[[noreturn]] void unknown_field(std::string_view name) {
  throw std::out_of_range("report: no field " + std::string(name));
}

}  // namespace

DataSource::~DataSource() = default;

double DataSource::number(std::string_view field) const {
  return text::parse_float(text(field)).value_or(0);
}

void QuerySource::first() {
  q_->first();
  eof_ = q_->eof();
}
void QuerySource::next() {
  // A known count ends the walk without moving the cursor: with count 3 and record_number() 2, 2 +
  // 1 >= 3 just sets eof_. A negative count moves and then takes over the query's own end state.
  const int count = q_->record_count();
  if (count >= 0 && q_->record_number() + 1 >= count)
    eof_ = true;  // stays on the last row
  else
    q_->next(), eof_ = q_->eof();
}
bool QuerySource::eof() const {
  return eof_;
}
bool QuerySource::on_row() const {
  return q_->active() && !q_->eof();
}
std::string QuerySource::text(std::string_view field) const {
  const auto f = q_->find_field(field);
  if (!f) unknown_field(field);
  return on_row() ? f->as_string() : std::string();
}
// Reads the field's number directly instead of parsing its text as the base class does; a null
// gives 0.
double QuerySource::number(std::string_view field) const {
  const auto f = q_->find_field(field);
  if (!f) unknown_field(field);
  return on_row() && !f->is_null() ? f->as_double() : 0;
}

void DataSetSource::first() {
  ds_->first();
}
void DataSetSource::next() {
  ds_->next();
}
bool DataSetSource::eof() const {
  return ds_->eof();
}
std::string DataSetSource::text(std::string_view field) const {
  const auto f = ds_->find_field(field);
  if (!f) unknown_field(field);
  return ds_->is_empty() ? std::string() : f->as_string();
}
double DataSetSource::number(std::string_view field) const {
  const auto f = ds_->find_field(field);
  if (!f) unknown_field(field);
  return ds_->is_empty() ? 0 : f->as_double();
}

Table::Table(std::vector<std::string> columns) : columns_(std::move(columns)) {}

void Table::add_row(std::vector<std::string> values) {
  if (values.size() > columns_.size()) throw std::invalid_argument("report: row wider than table");
  // Makes each stored row as wide as columns_, so text() can index it by column number.
  values.resize(columns_.size());
  rows_.push_back(std::move(values));
}

std::size_t Table::column(std::string_view name) const {
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (same_name(columns_[i], name)) return i;
  unknown_field(name);
}

std::string Table::text(std::string_view field) const {
  const std::size_t c = column(field);
  // row_ stays in range because next() stops on the last index and rows are only added.
  return rows_.empty() ? std::string() : rows_[row_][c];
}

}  // namespace report
