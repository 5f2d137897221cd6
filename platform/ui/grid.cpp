/*
 * Translates between the rows a person sees and the rows of the GridData, and keeps the markers,
 * filters and window that shape the view. With a column filter set, a shown row is a position in
 * the list that shown_rows builds; without one both numbers are the same. That list is built anew
 * on each call, so it follows changes in the data at the cost of a pass over the rows. In
 * row-buffer mode the filters stay empty, and buffer_top_ with buffer_rows_ bounds the window that
 * rendered prints.
 */
#include "platform/ui/grid.h"

#include <algorithm>

#include "platform/text/utf8.h"

namespace ui {

GridData::~GridData() = default;
Grid::~Grid() = default;

void Grid::set_data(GridData* data) {
  data_ = data;
  sorted_.clear();
  filters_.clear();
  buffer_top_ = 0;
}

// The reference points into columns_, so the next add_column may leave it dangling.
GridColumn& Grid::add_column(std::string field, std::string caption, int width) {
  columns_.push_back({std::move(field), std::move(caption), width, true});
  if (selected_ < 0) selected_ = 0;
  return columns_.back();
}

void Grid::create_columns() {
  columns_.clear();
  selected_ = -1;
  sorted_.clear();
  filters_.clear();
  if (!data_) return;
  for (std::string& f : data_->field_names()) add_column(std::move(f));
}

int Grid::column_of(std::string_view field) const {
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (text::same_ascii_ci(columns_[i].field, field)) return static_cast<int>(i);
  return -1;
}

std::vector<int> Grid::shown_rows() const {
  std::vector<int> rows;
  if (!data_) return rows;
  const int n = data_->row_count();
  for (int r = 0; r < n; ++r) {
    const bool passes = std::all_of(filters_.begin(), filters_.end(), [&](const auto& f) {
      return data_->text(r, f.first) == f.second;
    });
    if (passes) rows.push_back(r);
  }
  return rows;
}

int Grid::data_row(int row) const {
  if (!data_ || row < 0) return -1;
  if (filters_.empty()) return row < data_->row_count() ? row : -1;
  // With five data rows of which the filters pass 1 and 3, shown row 1 is data row 3 and shown row
  // 2 gives -1.
  const std::vector<int> rows = shown_rows();
  return row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)] : -1;
}

int Grid::row_count() const {
  if (!data_) return 0;
  return filters_.empty() ? data_->row_count() : static_cast<int>(shown_rows().size());
}

int Grid::current_row() const {
  if (!data_) return -1;
  const int current = data_->current_row();
  if (filters_.empty() || current < 0) return current;
  const std::vector<int> rows = shown_rows();
  const auto at = std::find(rows.begin(), rows.end(), current);
  return at == rows.end() ? -1 : static_cast<int>(at - rows.begin());
}

void Grid::set_current_row(int row) {
  if (!data_ || row < 0) return;
  // Fetching comes before the mapping, so that a row just past those held can be reached: with 10
  // rows held, row 9 or 10 already asks for more. The loop relies on fetch_more adding at least
  // one row while can_fetch_more holds.
  if (buffer_rows_ > 0)
    while (row >= data_->row_count() - 1 && data_->can_fetch_more()) data_->fetch_more();
  const int r = data_row(row);
  if (r < 0) return;
  data_->set_current_row(r);
  keep_in_buffer(row);
}

void Grid::keep_in_buffer(int row) {
  if (buffer_rows_ == 0) return;
  if (row < buffer_top_) buffer_top_ = row;
  // With 5 rows held from row 0, moving to row 7 makes row 3 the top, and rows 3 to 7 are held.
  if (row >= buffer_top_ + buffer_rows_) buffer_top_ = row - buffer_rows_ + 1;
}

int Grid::buffer_top() const {
  if (buffer_rows_ == 0) return 0;
  // The data may have moved its current row without the grid, so the stored top is corrected here,
  // on a copy, to keep that row in the window; the clamp covers rows that went away.
  int top = buffer_top_;
  const int current = current_row();
  if (current >= 0 && current < top) top = current;
  if (current >= top + buffer_rows_) top = current - buffer_rows_ + 1;
  return std::clamp(top, 0, std::max(0, row_count() - 1));
}

std::string Grid::cell(int row, int column) const {
  const int r = data_row(row);
  if (r < 0 || column < 0 || column >= static_cast<int>(columns_.size())) return {};
  return data_->text(r, columns_[static_cast<std::size_t>(column)].field);
}

void Grid::set_row_buffer(int rows) {
  buffer_rows_ = std::max(0, rows);
  buffer_top_ = 0;
  filters_.clear();
  sorted_.clear();
}

bool Grid::filter_column(int column, std::optional<std::string> value) {
  if (!column_filters_allowed() || column < 0 || column >= static_cast<int>(columns_.size()))
    return false;
  const std::string& field = columns_[static_cast<std::size_t>(column)].field;
  std::erase_if(filters_, [&](const auto& f) { return text::same_ascii_ci(f.first, field); });
  if (value) filters_.emplace_back(field, std::move(*value));
  // When the new filter hides the current row, the first shown row becomes current; when nothing
  // is shown, the data keeps its own.
  if (current_row() < 0) set_current_row(0);
  return true;
}

std::vector<std::string> Grid::rendered() const {
  std::vector<std::string> lines;
  auto line = [&](auto cell_text) {
    std::string l;
    bool first = true;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      if (!columns_[c].visible) continue;
      l += (first ? "" : " | ") + cell_text(static_cast<int>(c));
      first = false;
    }
    lines.push_back(std::move(l));
  };
  line([&](int c) { return columns_[static_cast<std::size_t>(c)].title(); });
  const int count = row_count();
  const int top = buffer_top();
  const int end = buffer_rows_ > 0 ? std::min(count, top + buffer_rows_) : count;
  for (int r = top; r < end; ++r) line([&](int c) { return cell(r, c); });
  return lines;
}

bool Grid::set_selected_column(int column) {
  if (column < 0 || column >= static_cast<int>(columns_.size()) ||
      !columns_[static_cast<std::size_t>(column)].visible)
    return false;
  selected_ = column;
  return true;
}

bool Grid::select_next_column(bool wrap) {
  const int n = static_cast<int>(columns_.size());
  // The selected column itself comes last, at step n, so with wrap a lone visible column is
  // selected again and counts as found.
  for (int step = 1; step <= n; ++step) {
    int c = selected_ + step;
    if (c >= n) {
      if (!wrap) return selected_ >= 0;
      c -= n;
    }
    if (set_selected_column(c)) return true;
  }
  return false;
}

void Grid::click_title(int column, bool add) {
  if (column < 0 || column >= static_cast<int>(columns_.size())) return;
  // A handler replaces the ordering entirely: on_sort_changed does not run either.
  if (on_title_click) {
    on_title_click(*this, column);
    return;
  }
  if (buffer_rows_ == 0) {
    // The grid orders the rows it holds, by one column.
    sort_by(column, sorted_.size() == 1 && column == sort_column() && !sort_descending());
  } else {
    // From column 1 ascending, adding column 3 orders by 1, then 3; adding 3 again turns it
    // descending in its place.
    const auto at = std::find_if(sorted_.begin(), sorted_.end(),
                                 [&](const GridSortKey& k) { return k.column == column; });
    if (!add)
      sorted_ = {{column, sorted_.size() == 1 && at != sorted_.end() && !at->descending}};
    else if (at != sorted_.end())
      at->descending = !at->descending;
    else
      sorted_.push_back({column, false});
  }
  if (on_sort_changed) on_sort_changed(*this);
}

void Grid::sort_by(int column, bool descending) {
  if (column < 0 || column >= static_cast<int>(columns_.size())) return;
  if (data_) data_->sort_by(columns_[static_cast<std::size_t>(column)].field, descending);
  set_sort_marker(column, descending);
}

void Grid::set_sort_marker(int column, bool descending) {
  sorted_ = {{column, descending}};
}

void Grid::double_click() {
  if (on_double_click) on_double_click(*this);
}

void Grid::handle_key(KeyEvent& e) {
  if (e.alt || e.shift) return;
  const int row = current_row();
  if (e.key == key::Up && !e.ctrl) {
    // On row 0 this asks for row -1, which set_current_row ignores; the key still counts as
    // handled.
    set_current_row(row - 1);
  } else if (e.key == key::Down && !e.ctrl) {
    set_current_row(row + 1);
  } else if ((e.key == key::Home || e.key == key::End) && e.ctrl) {
    set_current_row(e.key == key::Home ? 0 : row_count() - 1);
  } else if (e.key == key::Right && !e.ctrl) {
    select_next_column(false);
  } else if (e.key == key::Left && !e.ctrl) {
    for (int c = selected_ - 1; c >= 0; --c)
      if (set_selected_column(c)) break;
  } else {
    return;
  }
  e.handled = true;
}

}  // namespace ui
