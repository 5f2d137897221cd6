// A grid over rows of data: the rows come from a GridData (a dataset, a
// table in memory) so the grid depends on no concrete dataset. Columns show
// fields by name with a caption, a width and a visible state; the grid knows
// its selected column, reacts to clicks on column titles and shows a sort
// marker on the column it is ordered by.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/control.h"

namespace ui {

// The rows a grid shows.
class GridData {
 public:
  virtual ~GridData();
  virtual int row_count() const = 0;
  // 0-based; -1 when there is no row.
  virtual int current_row() const = 0;
  virtual void set_current_row(int row) = 0;
  // The names of the fields, in their order (the grid's default columns).
  virtual std::vector<std::string> field_names() const = 0;
  // The text of a field of a row, the field named without regard to case;
  // std::out_of_range for a field or row that does not exist.
  virtual std::string text(int row, std::string_view field) const = 0;
  // Orders the rows by one field; the current row stays on the same data.
  virtual void sort_by(std::string_view field, bool descending) = 0;
};

struct GridColumn {
  std::string field;
  std::string caption;  // the field name when empty
  int width = 64;
  bool visible = true;
  const std::string& title() const { return caption.empty() ? field : caption; }
};

class Grid : public Control {
 public:
  using Control::Control;
  ~Grid() override;
  bool takes_focus() const override { return true; }

  // The rows, not owned; nullptr shows none.
  GridData* data() const { return data_; }
  void set_data(GridData* data);

  std::vector<GridColumn>& columns() { return columns_; }
  const std::vector<GridColumn>& columns() const { return columns_; }
  GridColumn& add_column(std::string field, std::string caption = {}, int width = 64);
  // Replaces the columns by one per field of the data.
  void create_columns();
  // The column of a field (without regard to case); -1 when none.
  int column_of(std::string_view field) const;

  int row_count() const { return data_ ? data_->row_count() : 0; }
  int current_row() const { return data_ ? data_->current_row() : -1; }
  void set_current_row(int row);
  // The text of a cell; empty for a row or column outside the grid.
  std::string cell(int row, int column) const;
  // The visible columns' titles and the rows' texts, one line each, cells
  // separated by " | ": what a person reads on the grid.
  std::vector<std::string> rendered() const;

  // The index of the selected column in columns(); -1 without columns.
  int selected_column() const { return selected_; }
  // Selects a visible column; an invisible or unknown one is refused (false).
  bool set_selected_column(int column);
  // Selects the next visible column, from the last one back to the first
  // (wrap) or staying there; false when there is no visible column.
  bool select_next_column(bool wrap = true);

  bool read_only = true;

  // A click on a column title: on_title_click when set, else sort_by the
  // column (ascending; descending when it is already the ascending one).
  void click_title(int column);
  std::function<void(Grid&, int column)> on_title_click;
  // Orders the data by a column and marks it; a title click handler that
  // orders by other means calls set_sort_marker instead.
  void sort_by(int column, bool descending);
  void set_sort_marker(int column, bool descending);
  void clear_sort_marker() { sort_column_ = -1; }
  // The column that shows the sort marker; -1 when none.
  int sort_column() const { return sort_column_; }
  bool sort_descending() const { return sort_descending_; }

  std::function<void(Grid&)> on_double_click;
  void double_click();

 protected:
  // Up and Down move the current row, Home and End (with Ctrl) go to the
  // first and last row, Left and Right select the previous and next column.
  void handle_key(KeyEvent& e) override;

 private:
  GridData* data_ = nullptr;
  std::vector<GridColumn> columns_;
  int selected_ = -1;
  int sort_column_ = -1;
  bool sort_descending_ = false;
};

}  // namespace ui
