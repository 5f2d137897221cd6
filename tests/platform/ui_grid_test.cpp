// Grids over rows of data: title clicks order by the clicked column, the
// selected column wraps, keys move the current row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/driver.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/person.h"
#include "platform/ui/table_data.h"

namespace ui {
namespace {

// The rows are appended as Caio, Ana, Bia, so unsorted order differs from every order the sort
// test expects. VALOR is picked to tell numbers from text: by value 2, 10,5, 100 gives Ana, Caio,
// Bia, while as text "2" would come last.
struct GridForm : Form {
  GridForm() : Form(nullptr, "GridForm") {
    data.append({"3", "Caio", "10,5"});
    data.append({"1", "Ana", "2"});
    data.append({"2", "Bia", "100"});
    grid->set_data(&data);
    grid->create_columns();
    // Changes the title text alone; the field stays NOME, which the title handler test reads back,
    // while rendered output shows "Nome".
    grid->columns()[1].caption = "Nome";
  }
  TableData data{{"CODIGO", "NOME", "VALOR"}};
  Grid* grid = new Grid(this, "grid", this);
};

// Reads the cells in display order, so one comparison checks both the sorting and which rows a
// filter left.
std::vector<std::string> column(const Grid& g, int c) {
  std::vector<std::string> out;
  for (int r = 0; r < g.row_count(); ++r) out.push_back(g.cell(r, c));
  return out;
}

TEST(UiGrid, TitleClicksOrderByTheClickedColumnOnly) {
  struct Step {
    int clicked;
    std::vector<std::string> names;
    bool descending;
  };
  // The steps share one grid and build on each other: the second click on title 0 turns the order
  // round, and moving to title 2 starts ascending again although the step before was descending.
  const Step steps[] = {
      {0, {"Ana", "Bia", "Caio"}, false},
      {0, {"Caio", "Bia", "Ana"}, true},   // the same title again
      {2, {"Ana", "Caio", "Bia"}, false},  // numbers by value
      {1, {"Ana", "Bia", "Caio"}, false},
  };
  ScriptedDriver driver;
  GridForm f;
  f.show();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.clicked);
    ASSERT_TRUE(click_title(*f.grid, s.clicked));
    EXPECT_EQ(column(*f.grid, 1), s.names);
    EXPECT_EQ(f.grid->sort_column(), s.clicked);
    EXPECT_EQ(f.grid->sort_descending(), s.descending);
  }
}

TEST(UiGrid, ATitleClickHandlerDecidesTheOrder) {
  ScriptedDriver driver;
  GridForm f;
  std::vector<std::string> asked;
  // With a handler set, the click no longer reverses the order by itself: the second click on the
  // same title stays ascending because the handler passes false again.
  f.grid->on_title_click = [&](Grid& g, int c) {
    asked.push_back(g.columns()[static_cast<std::size_t>(c)].field);
    g.sort_by(c, false);  // always ascending by the one clicked column
  };
  f.show();
  ASSERT_TRUE(click_title(*f.grid, 1));
  ASSERT_TRUE(click_title(*f.grid, 1));
  EXPECT_EQ(asked, (std::vector<std::string>{"NOME", "NOME"}));
  EXPECT_FALSE(f.grid->sort_descending());
  EXPECT_EQ(column(*f.grid, 0), (std::vector<std::string>{"1", "2", "3"}));
}

TEST(UiGrid, TheCurrentRowFollowsItsDataWhenOrdered) {
  ScriptedDriver driver;
  GridForm f;
  f.show();
  f.grid->set_current_row(1);  // "Ana"
  // Descending by name gives Caio, Bia, Ana, so the current row must move from index 1 to 2 to
  // stay on Ana. From the top, one Down then reaches Bia.
  f.grid->sort_by(1, true);
  EXPECT_EQ(f.grid->cell(f.grid->current_row(), 1), "Ana");
  ASSERT_TRUE(focus(*f.grid));
  ASSERT_TRUE(press(f, "Ctrl+Home"));
  ASSERT_TRUE(press(f, "Down"));
  EXPECT_EQ(f.grid->cell(f.grid->current_row(), 1), "Bia");
}

TEST(UiGrid, SelectedColumnSkipsHiddenColumnsAndWraps) {
  GridForm f;
  f.grid->columns()[1].visible = false;
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(f.grid->select_next_column());
    seen.push_back(f.grid->selected_column());
  }
  // With column 1 hidden the cycle holds 0 and 2, so three steps give 2, 0, 2.
  EXPECT_EQ(seen, (std::vector<int>{2, 0, 2}));
  EXPECT_FALSE(f.grid->set_selected_column(1));
  EXPECT_EQ(f.grid->rendered(),
            (std::vector<std::string>{"CODIGO | VALOR", "3 | 10,5", "1 | 2", "2 | 100"}));
}

TEST(UiGrid, ColumnFiltersNarrowTheRowsInTheNormalModeOnly) {
  ScriptedDriver driver;
  GridForm f;
  f.data.append({"4", "Ana", "7"});
  f.show();
  ASSERT_TRUE(f.grid->filter_column(1, "Ana"));
  EXPECT_EQ(column(*f.grid, 0), (std::vector<std::string>{"1", "4"}));
  EXPECT_EQ(f.grid->cell(f.grid->current_row(), 0), "1");  // the current row was filtered out
  ASSERT_TRUE(focus(*f.grid));
  ASSERT_TRUE(press(f, "Down"));
  EXPECT_EQ(f.grid->cell(f.grid->current_row(), 0), "4");
  // Ana is in rows 1 and 4, but row 4 has 7 in VALOR, so the second filter leaves row 1 alone.
  ASSERT_TRUE(f.grid->filter_column(2, "2"));  // both filters hold
  EXPECT_EQ(column(*f.grid, 0), (std::vector<std::string>{"1"}));
  // Passing nullopt lifts the filter of that one column, so both columns have to be cleared to get
  // four rows back.
  ASSERT_TRUE(f.grid->filter_column(1, std::nullopt));
  ASSERT_TRUE(f.grid->filter_column(2, std::nullopt));
  EXPECT_EQ(f.grid->row_count(), 4);

  f.grid->set_row_buffer(2);
  EXPECT_FALSE(f.grid->column_filters_allowed());
  EXPECT_FALSE(f.grid->filter_column(1, "Ana"));
  EXPECT_EQ(f.grid->row_count(), 4);
}

TEST(UiGrid, RowBufferModeLeavesTheOrderToItsOwner) {
  ScriptedDriver driver;
  GridForm f;
  f.grid->set_row_buffer(2);
  std::vector<std::vector<GridSortKey>> asked;
  // Records the whole key list at each change, so the order of the keys is checked as well as
  // their directions.
  f.grid->on_sort_changed = [&](Grid& g) { asked.push_back(g.sorted_columns()); };
  f.show();
  ASSERT_TRUE(click_title(*f.grid, 1));
  ASSERT_TRUE(click_title(*f.grid, 0, true));  // Shift: after the first column
  ASSERT_TRUE(click_title(*f.grid, 0, true));  // again: the other direction
  ASSERT_TRUE(click_title(*f.grid, 2));        // alone again
  const std::vector<std::vector<GridSortKey>> expected = {
      {{1, false}}, {{1, false}, {0, false}}, {{1, false}, {0, true}}, {{2, false}}};
  EXPECT_EQ(asked, expected);
  EXPECT_EQ(column(*f.grid, 1), (std::vector<std::string>{"Caio", "Ana", "Bia"}));  // as read
  // The buffer shows two rows and follows the current row.
  EXPECT_EQ(f.grid->rendered(),
            (std::vector<std::string>{"CODIGO | Nome | VALOR", "3 | Caio | 10,5", "1 | Ana | 2"}));
  ASSERT_TRUE(focus(*f.grid));
  ASSERT_TRUE(press(f, "Ctrl+End"));
  // The last row has index 2; a buffer of two rows must start at 1 to show it.
  EXPECT_EQ(f.grid->buffer_top(), 1);
  EXPECT_EQ(f.grid->rendered().back(), "2 | Bia | 100");
}

}  // namespace
}  // namespace ui
