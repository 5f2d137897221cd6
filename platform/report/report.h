// A banded report: bands of fixed height hold texts, lines, boxes and
// pictures, and are laid out over the rows of a data source into pages.
// Sizes and positions are in points (1/72 inch); an element's position is
// relative to its band, whose left edge is the page's left margin.
//
// Layout, top to bottom: the page header on every page, the title on the
// first page, then per row the headers of the groups whose key changed, the
// detail band and, when a key changes or the rows end, the group footers;
// after the last row the summary. A band that does not fit above the page
// footer starts a new page; the page footer closes every page at its bottom.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/report/data_source.h"

namespace report {

constexpr double mm(double millimetres) {
  return millimetres * 72 / 25.4;
}

enum class Orientation { Portrait, Landscape };

struct PageSetup {
  double width = 0, height = 0;
  double margin_left = 0, margin_top = 0, margin_right = 0, margin_bottom = 0;

  static PageSetup a4(Orientation o = Orientation::Portrait, double margin = mm(6.35));
  static PageSetup letter(Orientation o = Orientation::Portrait, double margin = mm(6.35));
  // Width and height between the margins.
  double body_width() const { return width - margin_left - margin_right; }
  double body_height() const { return height - margin_top - margin_bottom; }
};

enum class Align { Left, Center, Right };

struct Font {
  std::string family = "Sans";  // a fontconfig family name; fontconfig picks a substitute
  double size = 10;             // points
  bool bold = false;
  bool italic = false;
};

// What an element sees while its band is laid out.
class Context {
 public:
  int page = 0;  // 1-based number of the page being filled
  int row = 0;   // detail rows laid out so far, the current one included
  const DataSource* data = nullptr;
  const std::map<std::string, double, std::less<>>* sums = nullptr;  // by upper-case name
  std::string group_key;  // in a group footer: the key of the group that ends

  // The current row's field as text; empty without a data source.
  std::string field(std::string_view name) const;
  double number(std::string_view name) const;
  // The running sum of a field named in Report::sums over the detail rows laid
  // out so far (0 for another field); names match without regard to case.
  double sum(std::string_view name) const;
  // The number of pages, as text: only known when the last page is laid out,
  // so this gives a mark that the finished document replaces by the count.
  static std::string page_count();
};

using Expression = std::function<std::string(const Context&)>;

struct Text {
  double x = 0, y = 0, width = 0, height = 0;
  std::string caption;    // printed when neither field nor expression is set
  std::string field;      // the current row's field
  Expression expression;  // computed text
  Align align = Align::Left;
  Font font;
  // Breaks the text into lines at the width (a memo); the band grows to show
  // every line. Without it a text keeps to one line per "\n" and is clipped
  // at its width.
  bool word_wrap = false;
};

struct Line {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double width = 0.5;
};

struct Box {
  double x = 0, y = 0, width = 0, height = 0;
  double line_width = 0.5;  // 0: no outline
  double fill_gray = -1;    // 0 black .. 1 white; negative: not filled
};

struct Image {
  double x = 0, y = 0, width = 0, height = 0;
  std::string png;          // encoded PNG bytes; empty or undecodable prints nothing
  bool keep_aspect = true;  // scaled to fit inside, else stretched to the box
};

using Element = std::variant<Text, Line, Box, Image>;

struct Band {
  double height = 0;
  // Elements, kept in a deque so a reference returned by an add stays valid.
  std::deque<Element> elements;
  // When set and false for the current row, the band is left out.
  std::function<bool(const Context&)> print_when;

  bool empty() const { return height <= 0 && elements.empty(); }
  Text& text(double x, double y, double w, double h, std::string caption);
  Text& field(double x, double y, double w, double h, std::string field);
  Text& expression(double x, double y, double w, double h, Expression e);
  Line& line(double x1, double y1, double x2, double y2, double width = 0.5);
  Box& box(double x, double y, double w, double h, double line_width = 0.5);
  Image& image(double x, double y, double w, double h, std::string png);
};

// Rows with the same key, one after another, form a group. A footer prints
// once the next row shows a new key (or the rows end), so the data source has
// already moved on: Context::group_key holds the key that ends.
struct Group {
  std::string field;  // the key
  Band header, footer;
};

// One laid-out element on a page, in page coordinates.
struct Item {
  enum class Kind { Text, Line, Box, Image };
  Kind kind = Kind::Text;
  double x = 0, y = 0, width = 0, height = 0;  // a line runs from (x, y) to (x+width, y+height)
  std::vector<std::string> lines;              // text, one entry per printed line
  Font font;
  Align align = Align::Left;
  double line_width = 0;
  double fill_gray = -1;
  std::shared_ptr<const std::string> png;
  bool keep_aspect = true;
};

struct Page {
  std::vector<Item> items;
  // The texts on the page, line by line in the order they were laid out.
  std::vector<std::string> texts() const;
  bool shows(std::string_view text) const;  // some line equals it
};

struct Document {
  std::string title;
  PageSetup setup;
  std::vector<Page> pages;
  int page_count() const { return static_cast<int>(pages.size()); }
};

class Report {
 public:
  std::string title;  // the document's name (PDF title)
  PageSetup page = PageSetup::a4();
  DataSource* data = nullptr;  // no data source: one pass with no detail rows
  Band page_header, title_band, detail, summary, page_footer;
  std::deque<Group> groups;       // outermost first
  std::vector<std::string> sums;  // fields Context::sum adds up

  Group& add_group(std::string field);
  // Walks the data source from its first row and lays out every page. Element
  // callbacks run once per printing of their band. A band is evaluated before
  // it is known to fit, and one that moves to a new page keeps its texts: page
  // numbers belong in the page header and footer.
  Document generate();
};

}  // namespace report
