// A grid over rows of data: the rows come from a GridData (a dataset, a
// table in memory) so the grid depends on no concrete dataset. Columns show
// fields by name with a caption, a width and a visible state; the grid knows
// its selected column, reacts to clicks on column titles and shows sort
// markers on the columns it is ordered by.
//
// Two modes: normally the grid holds every row of its data, orders them
// itself on a title click and lets the person filter them by a column's
// value. In row-buffer mode it holds a window of a few rows, asks its data
// for the next rows when the current row reaches the last one held, neither
// orders nor filters the rows itself, and leaves the ordering to its owner
// (on_sort_changed), which reads the data again in the new order.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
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
  // Whether more rows can be read after the ones there are; reads them (at
  // least one when there are any). Data that holds every row reads none.
  virtual bool can_fetch_more() const { return false; }
  virtual void fetch_more() {}
};

struct GridColumn {
  std::string field;
  std::string caption;  // the field name when empty
  int width = 64;
  bool visible = true;
  const std::string& title() const { return caption.empty() ? field : caption; }
};

// One column the grid is ordered by.
struct GridSortKey {
  int column;
  bool descending = false;
  bool operator==(const GridSortKey&) const = default;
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

  // Rows shown (those the column filters let through), 0 first.
  int row_count() const;
  int current_row() const;
  // In row-buffer mode, reaching the last row read asks the data for more.
  void set_current_row(int row);
  // The text of a cell; empty for a row or column outside the grid.
  std::string cell(int row, int column) const;
  // The visible columns' titles and the rows' texts, one line each, cells
  // separated by " | ": what a person reads on the grid (in row-buffer mode
  // the rows held in the buffer).
  std::vector<std::string> rendered() const;

  // Row-buffer mode with that many rows held at a time; 0 is the normal mode.
  // Switching modes drops the column filters and the sort markers.
  void set_row_buffer(int rows);
  int row_buffer() const { return buffer_rows_; }
  // The first row held in the buffer (0 in the normal mode).
  int buffer_top() const;

  // Column filters, normal mode only: shows the rows whose cell in the column
  // reads exactly `value`; nullopt removes the column's filter. False (nothing
  // changes) in row-buffer mode or for an unknown column.
  bool column_filters_allowed() const { return buffer_rows_ == 0; }
  bool filter_column(int column, std::optional<std::string> value);
  void clear_column_filters() { filters_.clear(); }

  // The index of the selected column in columns(); -1 without columns.
  int selected_column() const { return selected_; }
  // Selects a visible column; an invisible or unknown one is refused (false).
  bool set_selected_column(int column);
  // Selects the next visible column, from the last one back to the first
  // (wrap) or staying there; false when there is no visible column.
  bool select_next_column(bool wrap = true);

  bool read_only = true;

  // A click on a column title: on_title_click when set. Otherwise the grid
  // is ordered by the column alone (ascending; descending when it is already
  // the one ascending column), or, with `add` (Shift held), by the column
  // after those it is ordered by already (a column already there changes
  // direction). The normal mode orders the data by the clicked column; the
  // row-buffer mode only marks the columns and runs on_sort_changed.
  void click_title(int column, bool add = false);
  std::function<void(Grid&, int column)> on_title_click;
  std::function<void(Grid&)> on_sort_changed;
  // Orders the data by a column and marks it; a title click handler that
  // orders by other means calls set_sort_marker instead.
  void sort_by(int column, bool descending);
  void set_sort_marker(int column, bool descending);
  void clear_sort_marker() { sorted_.clear(); }
  // Marks the columns without ordering anything (after the owner read the
  // data again in that order).
  void set_sorted_columns(std::vector<GridSortKey> keys) { sorted_ = std::move(keys); }
  // The columns the grid is ordered by, first key first.
  const std::vector<GridSortKey>& sorted_columns() const { return sorted_; }
  // The first column that shows a sort marker; -1 when none.
  int sort_column() const { return sorted_.empty() ? -1 : sorted_.front().column; }
  bool sort_descending() const { return !sorted_.empty() && sorted_.front().descending; }

  std::function<void(Grid&)> on_double_click;
  void double_click();

  // How a cell is painted: colours as 0xRRGGBB. By default black on white;
  // on_draw_cell, when set, decides per cell (row and column as shown).
  struct CellStyle {
    std::uint32_t text = 0x000000;
    std::uint32_t background = 0xFFFFFF;
  };
  std::function<CellStyle(const Grid&, int row, int column)> on_draw_cell;
  CellStyle cell_style(int row, int column) const {
    return on_draw_cell ? on_draw_cell(*this, row, column) : CellStyle{};
  }

 protected:
  // Up and Down move the current row, Home and End (with Ctrl) go to the
  // first and last row, Left and Right select the previous and next column.
  void handle_key(KeyEvent& e) override;

 private:
  // The data rows shown, in order, while a column filter is set.
  std::vector<int> shown_rows() const;
  int data_row(int row) const;
  void keep_in_buffer(int row);

  GridData* data_ = nullptr;
  std::vector<GridColumn> columns_;
  int selected_ = -1;
  std::vector<GridSortKey> sorted_;
  int buffer_rows_ = 0, buffer_top_ = 0;
  std::vector<std::pair<std::string, std::string>> filters_;  // field, value
};

}  // namespace ui
