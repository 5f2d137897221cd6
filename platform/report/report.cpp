/*
 * Builds report definitions and lays them out as pages of positioned items. Layout makes one pass
 * over the data source: each band is evaluated against the shared Context, then placed at the
 * running height y_, with a page break first if it does not fit. The order in which the loop
 * updates keys, row count and sums decides what headers, details and footers see. The total page
 * count is unknown until the end, so a mark stands in for it and is replaced in a last sweep.
 */
#include "platform/report/report.h"

#include <algorithm>

#include "platform/report/render.h"
#include "platform/text/utf8.h"

namespace report {
namespace {

// Stands for the page count until the last page is laid out.
const std::string kPageCountMark = "\x1b{page-count}\x1b";

// Joins several lambdas into one overloaded callable for std::visit. There is no catch-all, so a
// type added to Element without a lambda of its own fails to compile.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// A band evaluated for the current row: its items relative to the band's top
// left corner, and its height once its memos have grown.
struct Evaluated {
  std::vector<Item> items;
  double height = 0;
};

// Serves for one run: run() moves the document out at the end. ctx_ points into sums_, so the
// object must stay where it was built.
class Layout {
 public:
  explicit Layout(Report& r) : r_(r) {
    doc_.title = r.title;
    doc_.setup = r.page;
    for (const auto& name : r.sums) sums_[text::upper_ascii(name)] = 0;
    ctx_.data = r.data;
    ctx_.sums = &sums_;
  }

  Document run() {
    // Comes before start_page(), whose page header may already read the first row.
    if (r_.data) r_.data->first();
    start_page();
    print(r_.title_band);
    std::vector<std::string> keys(r_.groups.size());
    bool any = false;
    while (r_.data && !r_.data->eof()) {
      // Index of the outermost group whose key differs; groups.size() means no change, and both
      // loops below do nothing. With keys N, A a row N, B gives 1 and restarts the inner group
      // only, while S, A gives 0 and restarts both although the inner key is the same. The first
      // row opens all groups.
      std::size_t changed = r_.groups.size();
      for (std::size_t i = 0; i < r_.groups.size(); ++i)
        if (!any || r_.data->text(r_.groups[i].field) != keys[i]) {
          changed = i;
          break;
        }
      // Must run before keys and sums take in the new row: the footers then see the ending group's
      // key and totals up to its last row. Fields read from the data source already come from the
      // new row.
      if (any) group_footers(keys, changed);
      for (std::size_t i = changed; i < r_.groups.size(); ++i) {
        keys[i] = r_.data->text(r_.groups[i].field);
        print(r_.groups[i].header);
      }
      // Row number and sums advance before the detail prints, so a detail includes itself, while
      // the group headers above still see the previous values. The sums are not reset between
      // groups. They are read by upper-case name, so the source must ignore case in names.
      ++ctx_.row;
      for (auto& [name, total] : sums_) total += r_.data->number(name);
      print(r_.detail);
      any = true;
      r_.data->next();
    }
    // Without any row no group was opened, so no footer is due.
    if (any) group_footers(keys, 0);
    print(r_.summary);
    finish_page();
    fill_page_count();
    return std::move(doc_);
  }

 private:
  void group_footers(const std::vector<std::string>& keys, std::size_t down_to) {
    // Walks from the innermost group outwards: with three groups and down_to 1 it prints 2, then
    // 1. Testing before the decrement lets the unsigned index stop at 0.
    for (std::size_t i = r_.groups.size(); i-- > down_to;) {
      ctx_.group_key = keys[i];
      print(r_.groups[i].footer);
    }
    ctx_.group_key.clear();
  }

  void start_page() {
    doc_.pages.emplace_back();
    // Set before the header is evaluated, so that the header shows its own page's number.
    ctx_.page = doc_.page_count();
    y_ = r_.page.margin_top;
    if (!r_.page_header.empty() && wanted(r_.page_header)) {
      const Evaluated e = evaluate(r_.page_header);
      put(e, y_);
      y_ += e.height;
    }
    // Remembers where the body starts, so print() can tell whether a page holds anything besides
    // its header.
    body_top_ = y_;
    // The footer's height is reserved on each page, even where its print_when leaves it out.
    body_bottom_ = r_.page.height - r_.page.margin_bottom - r_.page_footer.height;
  }

  void finish_page() {
    if (r_.page_footer.empty() || !wanted(r_.page_footer)) return;
    put(evaluate(r_.page_footer), body_bottom_);
  }

  bool wanted(const Band& b) const { return !b.print_when || b.print_when(ctx_); }

  // A band that does not fit goes to a new page, unless the page has nothing
  // else: a band taller than a page is cut at the footer instead.
  void print(const Band& b) {
    if (b.empty() || !wanted(b)) return;
    const Evaluated e = evaluate(b);
    // The tolerance absorbs rounding when a band ends exactly at the footer. With body_bottom_ 700
    // and y_ 690, a band of 14 would reach 704 and moves on; at y_ equal to body_top_ it stays,
    // since a new page would offer no more room.
    if (y_ + e.height > body_bottom_ + 1e-6 && y_ > body_top_) {
      finish_page();
      start_page();
    }
    put(e, y_);
    y_ += e.height;
  }

  void put(const Evaluated& e, double top) {
    Page& page = doc_.pages.back();
    // Works on a copy, shifted from band to page coordinates.
    for (Item it : e.items) {
      it.x += r_.page.margin_left;
      it.y += top;
      page.items.push_back(std::move(it));
    }
  }

  Evaluated evaluate(const Band& b) {
    Evaluated out;
    out.height = b.height;
    for (const Element& element : b.elements) {
      Item it;
      std::visit(Overloaded{
                     [&](const Text& t) {
                       it.kind = Item::Kind::Text;
                       it.x = t.x, it.y = t.y, it.width = t.width, it.height = t.height;
                       it.font = t.font;
                       it.align = t.align;
                       // An expression wins over a field, and a field over the caption.
                       const std::string s = t.expression       ? t.expression(ctx_)
                                             : !t.field.empty() ? ctx_.field(t.field)
                                                                : t.caption;
                       it.lines = t.word_wrap ? wrap_text(t.font, s, t.width) : split(s);
                       if (t.word_wrap)
                         it.height = std::max(t.height, it.lines.size() * line_height(t.font));
                     },
                     [&](const Line& l) {
                       it.kind = Item::Kind::Line;
                       it.x = l.x1, it.y = l.y1, it.width = l.x2 - l.x1, it.height = l.y2 - l.y1;
                       it.line_width = l.width;
                     },
                     [&](const Box& x) {
                       it.kind = Item::Kind::Box;
                       it.x = x.x, it.y = x.y, it.width = x.width, it.height = x.height;
                       it.line_width = x.line_width;
                       it.fill_gray = x.fill_gray;
                     },
                     [&](const Image& i) {
                       it.kind = Item::Kind::Image;
                       it.x = i.x, it.y = i.y, it.width = i.width, it.height = i.height;
                       it.keep_aspect = i.keep_aspect;
                       // Keyed by the element's address, which does not change during the run. All
                       // printings of one image share a single copy of the bytes, which also lets
                       // the renderer decode it once.
                       auto& shared = pictures_[&i];
                       if (!shared) shared = std::make_shared<const std::string>(i.png);
                       it.png = shared;
                     },
                 },
                 element);
      // Only texts stretch the band, wrapped or not; lines, boxes and images may reach below it
      // without pushing the next band down.
      if (it.kind == Item::Kind::Text) out.height = std::max(out.height, it.y + it.height);
      out.items.push_back(std::move(it));
    }
    return out;
  }

  // Keeps empty lines: "a\r\nb" gives "a" and "b", an empty text gives one empty line, and a final
  // "\n" adds one.
  static std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
      const std::size_t end = s.find('\n', start);
      std::string line = s.substr(start, end == s.npos ? s.npos : end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(std::move(line));
      if (end == s.npos) return lines;
      start = end + 1;
    }
  }

  // Runs after the last page is finished, when the count is final. Searching resumes behind the
  // inserted digits, so several marks in one line are all replaced.
  void fill_page_count() {
    const std::string count = std::to_string(doc_.page_count());
    for (Page& p : doc_.pages)
      for (Item& it : p.items)
        for (std::string& line : it.lines)
          for (std::size_t at = line.find(kPageCountMark); at != line.npos;
               at = line.find(kPageCountMark, at + count.size()))
            line.replace(at, kPageCountMark.size(), count);
  }

  Report& r_;
  Document doc_;
  Context ctx_;
  std::map<std::string, double, std::less<>> sums_;
  std::map<const Image*, std::shared_ptr<const std::string>> pictures_;
  double y_ = 0, body_top_ = 0, body_bottom_ = 0;
};

}  // namespace

PageSetup PageSetup::a4(Orientation o, double margin) {
  // The margin is equal on all four sides, so landscape only has to swap width and height.
  PageSetup p{mm(210), mm(297), margin, margin, margin, margin};
  if (o == Orientation::Landscape) std::swap(p.width, p.height);
  return p;
}

PageSetup PageSetup::letter(Orientation o, double margin) {
  PageSetup p{8.5 * 72, 11 * 72, margin, margin, margin, margin};
  if (o == Orientation::Landscape) std::swap(p.width, p.height);
  return p;
}

std::string Context::field(std::string_view name) const {
  return data ? data->text(name) : std::string();
}

double Context::number(std::string_view name) const {
  return data ? data->number(name) : 0;
}

double Context::sum(std::string_view name) const {
  // Layout fills the map with upper-case keys, so the name is folded the same way. A field not
  // listed in Report::sums gives 0 instead of throwing.
  if (!sums) return 0;
  const auto it = sums->find(text::upper_ascii(name));
  return it == sums->end() ? 0 : it->second;
}

std::string Context::page_count() {
  return kPageCountMark;
}

Text& Band::text(double x, double y, double w, double h, std::string caption) {
  Text t;
  t.x = x, t.y = y, t.width = w, t.height = h;
  t.caption = std::move(caption);
  // The reference points into the deque, so callers can go on setting font or alignment, even
  // after adding more elements.
  return std::get<Text>(elements.emplace_back(std::move(t)));
}

Text& Band::field(double x, double y, double w, double h, std::string name) {
  Text& t = text(x, y, w, h, {});
  t.field = std::move(name);
  return t;
}

Text& Band::expression(double x, double y, double w, double h, Expression e) {
  Text& t = text(x, y, w, h, {});
  t.expression = std::move(e);
  return t;
}

Line& Band::line(double x1, double y1, double x2, double y2, double width) {
  return std::get<Line>(elements.emplace_back(Line{x1, y1, x2, y2, width}));
}

Box& Band::box(double x, double y, double w, double h, double line_width) {
  return std::get<Box>(elements.emplace_back(Box{x, y, w, h, line_width}));
}

Image& Band::image(double x, double y, double w, double h, std::string png) {
  return std::get<Image>(elements.emplace_back(Image{x, y, w, h, std::move(png)}));
}

// The order of calls sets the nesting: the first group added is the outermost. The reference stays
// valid when further groups are added.
Group& Report::add_group(std::string field) {
  Group& g = groups.emplace_back();
  g.field = std::move(field);
  return g;
}

Document Report::generate() {
  return Layout(*this).run();
}

std::vector<std::string> Page::texts() const {
  std::vector<std::string> out;
  for (const Item& it : items)
    if (it.kind == Item::Kind::Text) out.insert(out.end(), it.lines.begin(), it.lines.end());
  return out;
}

bool Page::shows(std::string_view text) const {
  for (const Item& it : items)
    for (const std::string& line : it.lines)
      if (line == text) return true;
  return false;
}

}  // namespace report
