// Rows of texts in memory behind a grid: named fields, rows appended, a
// current row, and ordering by a field (numbers by value, other texts by
// their bytes; equal rows keep their order).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/grid.h"

namespace ui {

class TableData : public GridData {
 public:
  explicit TableData(std::vector<std::string> fields = {});
  ~TableData() override;

  // A row of texts, one per field (missing ones empty); the first row becomes current.
  void append(std::vector<std::string> row);
  void clear();
  // Changes a cell; std::out_of_range like text().
  void set_text(int row, std::string_view field, std::string value);

  int row_count() const override { return static_cast<int>(rows_.size()); }
  int current_row() const override { return current_; }
  void set_current_row(int row) override;
  std::vector<std::string> field_names() const override { return fields_; }
  std::string text(int row, std::string_view field) const override;
  void sort_by(std::string_view field, bool descending) override;

 private:
  int field_index(std::string_view field) const;

  std::vector<std::string> fields_;
  std::vector<std::vector<std::string>> rows_;
  int current_ = -1;
};

}  // namespace ui
