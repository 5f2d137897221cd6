#include "platform/ui/grid.h"

#include <algorithm>

#include "platform/text/utf8.h"

namespace ui {

GridData::~GridData() = default;
Grid::~Grid() = default;

void Grid::set_data(GridData* data) {
  data_ = data;
  sort_column_ = -1;
}

GridColumn& Grid::add_column(std::string field, std::string caption, int width) {
  columns_.push_back({std::move(field), std::move(caption), width, true});
  if (selected_ < 0) selected_ = 0;
  return columns_.back();
}

void Grid::create_columns() {
  columns_.clear();
  selected_ = -1;
  sort_column_ = -1;
  if (!data_) return;
  for (std::string& f : data_->field_names()) add_column(std::move(f));
}

int Grid::column_of(std::string_view field) const {
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (text::same_ascii_ci(columns_[i].field, field)) return static_cast<int>(i);
  return -1;
}

void Grid::set_current_row(int row) {
  if (data_ && row >= 0 && row < data_->row_count()) data_->set_current_row(row);
}

std::string Grid::cell(int row, int column) const {
  if (!data_ || row < 0 || row >= data_->row_count() || column < 0 ||
      column >= static_cast<int>(columns_.size()))
    return {};
  return data_->text(row, columns_[static_cast<std::size_t>(column)].field);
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
  for (int r = 0; r < row_count(); ++r) line([&](int c) { return cell(r, c); });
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

void Grid::click_title(int column) {
  if (column < 0 || column >= static_cast<int>(columns_.size())) return;
  if (on_title_click) {
    on_title_click(*this, column);
    return;
  }
  sort_by(column, column == sort_column_ && !sort_descending_);
}

void Grid::sort_by(int column, bool descending) {
  if (column < 0 || column >= static_cast<int>(columns_.size())) return;
  if (data_) data_->sort_by(columns_[static_cast<std::size_t>(column)].field, descending);
  set_sort_marker(column, descending);
}

void Grid::set_sort_marker(int column, bool descending) {
  sort_column_ = column;
  sort_descending_ = descending;
}

void Grid::double_click() {
  if (on_double_click) on_double_click(*this);
}

void Grid::handle_key(KeyEvent& e) {
  if (e.alt || e.shift) return;
  const int row = current_row();
  if (e.key == key::Up && !e.ctrl) {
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
