/*
 * Holds a grid's rows as texts, one cell per field in the field order given at construction. Cells
 * are reached by field name, matched without regard to ASCII case, which gives the position inside
 * the row. The current row is kept as an index, -1 while there are no rows, so sorting has to
 * carry it to the row's new place.
 */
#include "platform/ui/table_data.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "platform/text/format.h"
#include "platform/text/utf8.h"

namespace ui {

TableData::TableData(std::vector<std::string> fields) : fields_(std::move(fields)) {}
TableData::~TableData() = default;

void TableData::append(std::vector<std::string> row) {
  // Pads a short row with empty texts and drops what exceeds the field count, so that an index
  // from field_index is valid in it.
  row.resize(fields_.size());
  rows_.push_back(std::move(row));
  if (current_ < 0) current_ = 0;
}

void TableData::clear() {
  rows_.clear();
  current_ = -1;
}

int TableData::field_index(std::string_view field) const {
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (text::same_ascii_ci(fields_[i], field)) return static_cast<int>(i);
  throw std::out_of_range("Field '" + std::string(field) + "' not found");
}

void TableData::set_current_row(int row) {
  if (row < 0 || row >= row_count()) throw std::out_of_range("row out of range");
  current_ = row;
}

std::string TableData::text(int row, std::string_view field) const {
  const int f = field_index(field);
  if (row < 0 || row >= row_count()) throw std::out_of_range("row out of range");
  return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(f)];
}

void TableData::set_text(int row, std::string_view field, std::string value) {
  const int f = field_index(field);
  if (row < 0 || row >= row_count()) throw std::out_of_range("row out of range");
  rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(f)] = std::move(value);
}

void TableData::sort_by(std::string_view field, bool descending) {
  const auto f = static_cast<std::size_t>(field_index(field));
  // Two numbers compare by value, so "9" comes before "10", and both come before "abc".
  auto less = [&](const std::vector<std::string>& a, const std::vector<std::string>& b) {
    const auto x = text::parse_float(a[f]), y = text::parse_float(b[f]);
    if (x && y) return *x < *y;
    if (x || y) return x.has_value();  // numbers before texts
    return a[f] < b[f];
  };
  std::vector<std::size_t> order(rows_.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) {
    // Swapping the arguments, rather than reversing the sorted result, keeps equal rows in their
    // order when descending too.
    return descending ? less(rows_[j], rows_[i]) : less(rows_[i], rows_[j]);
  });
  std::vector<std::vector<std::string>> sorted;
  sorted.reserve(rows_.size());
  int current = -1;
  for (std::size_t k = 0; k < order.size(); ++k) {
    // order[k] is the row's old index: with order {2, 0, 1} and current_ 0, the current row ends
    // up at 1.
    if (static_cast<int>(order[k]) == current_) current = static_cast<int>(k);
    sorted.push_back(std::move(rows_[order[k]]));
  }
  rows_ = std::move(sorted);
  current_ = current;
}

}  // namespace ui
