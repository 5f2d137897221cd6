/*
 * Lays out small listings and checks the path from data to paper: a data source feeds the bands of
 * a Report, generate turns them into a Document of pages with placed items, and the renderers or
 * the Viewer work from those pages. Most tests share listing() over numbered_rows(), so page
 * breaks, texts and totals can be worked out by hand from the band heights. A report holds a
 * pointer to its source, which has to live until generate is done. The viewer tests keep both in
 * the fixture for that reason.
 */
#include "platform/report/report.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/db/client_dataset.h"
#include "platform/db/query.h"
#include "platform/report/render.h"
#include "platform/report/viewer.h"
#include "platform/ui/driver.h"
#include "support/test_db.h"

namespace fs = std::filesystem;
using report::Context;

namespace {

// A page of 400 x 600 points with margins of 20: 560 points between the
// margins, 500 of them for the body under a 40-point header and above a
// 20-point footer; ten-point detail rows, so 50 rows fill a body and the
// first page, which also holds a 30-point title, takes 47.
report::PageSetup small_page() {
  return {400, 600, 20, 20, 20, 20};
}

// Numbers start at 1, so the row called "Linha n" is the nth and the NUM column adds up to
// n(n+1)/2.
report::Table numbered_rows(int n) {
  report::Table t({"NUM", "NOME"});
  for (int i = 1; i <= n; ++i) t.add_row({std::to_string(i), "Linha " + std::to_string(i)});
  return t;
}

// The number of pages isn't known while the early ones are laid out, yet each finished page shows
// the real total, as in "Página 2 de 3".
std::string page_label(const Context& c) {
  return "Página " + std::to_string(c.page) + " de " + Context::page_count();
}

// Takes the source by reference and stores its address, so callers pass a named variable and keep
// it while the report is used.
report::Report listing(report::DataSource& data) {
  report::Report r;
  r.title = "Listagem";
  r.page = small_page();
  r.data = &data;
  r.page_header.height = 40;
  // The calls that add an item return a reference to it, which lets font and alignment be set in
  // the same statement.
  r.page_header.text(0, 0, 360, 14, "Listagem de linhas").font.bold = true;
  r.page_header.line(0, 38, 360, 38);
  r.title_band.height = 30;
  r.title_band.text(0, 0, 360, 14, "Primeira página");
  r.detail.height = 10;
  r.detail.field(0, 0, 200, 10, "NOME").font.size = 8;
  r.detail.field(200, 0, 100, 10, "NUM").align = report::Align::Right;
  r.summary.height = 20;
  // The total is available here because NUM is listed in sums below. The cast prints "Total 15"
  // without decimals.
  r.summary.expression(0, 0, 360, 14, [](const Context& c) {
    return "Total " + std::to_string(static_cast<int>(c.sum("NUM")));
  });
  r.sums = {"NUM"};
  r.page_footer.height = 20;
  r.page_footer.expression(0, 4, 360, 14, page_label).align = report::Align::Right;
  return r;
}

// Counts texts that begin with "Linha ", wherever they stand: a summary or header that shows NOME
// adds to the number. "Listagem de linhas" doesn't match.
int rows_on(const report::Page& p) {
  int n = 0;
  for (const auto& t : p.texts()) n += t.rfind("Linha ", 0) == 0;
  return n;
}

class TempDir {
 public:
  TempDir() {
    // The process id separates test runs going on at once, the counter separates folders within
    // one run.
    path_ = fs::temp_directory_path() /
            ("report_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  static inline int counter_ = 0;
  fs::path path_;
};

std::string slurp(const std::string& path) {
  // A file that can't be opened gives an empty string, so a check for its first bytes fails
  // instead of throwing.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Reads four bytes, highest first, as PNG stores its numbers. The cast to unsigned char keeps
// bytes from 0x80 up from turning negative and spoiling the higher bits. Bytes 00 00 02 16 give 2
// * 256 + 22 = 534. The caller makes sure that four bytes are there.
std::uint32_t be32(const std::string& d, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(d[at + i]);
  return v;
}

// A picture of one colour, encoded as PNG.
std::string solid_png(int w, int h, double r, double g, double b) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, r, g, b);
  cairo_paint(cr);
  cairo_destroy(cr);
  std::string out;
  // Cairo hands over the encoded bytes in pieces, and the callback appends each to the string
  // passed as closure. The lambda captures nothing, since it has to convert to a plain C function
  // pointer.
  cairo_surface_write_to_png_stream(
      s,
      [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &out);
  cairo_surface_destroy(s);
  return out;
}

// A PNG file read back as a picture.
struct Picture {
  // For a file it can't read, cairo returns a surface in an error state and not null, so ok() has
  // to be asked before sizes or pixels are used.
  explicit Picture(const std::string& path) : s(cairo_image_surface_create_from_png(path.c_str())) {
    cairo_surface_flush(s);
  }
  ~Picture() { cairo_surface_destroy(s); }
  bool ok() const { return cairo_surface_status(s) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(s); }
  int height() const { return cairo_image_surface_get_height(s); }
  // The stride counts bytes, so the row is found on the byte pointer before the cast to 32-bit
  // pixels. The mask drops the top byte, which holds alpha or nothing, and leaves 0xRRGGBB.
  // Coordinates aren't checked against the size.
  std::uint32_t rgb(int x, int y) const {
    const unsigned char* row =
        cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
  }
  // Counts whatever isn't pure white, so light greys and colours count as well.
  int dark_pixels() const {
    int n = 0;
    for (int y = 0; y < height(); ++y)
      for (int x = 0; x < width(); ++x) n += rgb(x, y) != 0xFFFFFF;
    return n;
  }
  cairo_surface_t* s;
};

}  // namespace

TEST(ReportLayout, PaginatesRowsBetweenHeaderAndFooter) {
  struct Case {
    int rows;
    // The first body has 500 points: 45 rows take 30 + 450 + 20 with title and summary and fit
    // exactly, while 46 need 510 and push the summary on. With 120 rows, 47 and 50 fill two pages
    // and 23 remain.
    std::vector<int> rows_per_page;
  } cases[] = {
      {0, {0}},             // header, title, summary and footer alone
      {45, {45}},           // the summary fills the first body to its last point
      {46, {46, 0}},        // ... one row more sends the summary to a page of its own
      {47, {47, 0}},        // a full first page
      {48, {47, 1}},        //
      {120, {47, 50, 23}},  //
  };
  for (const auto& c : cases) {
    report::Table rows = numbered_rows(c.rows);
    const report::Document doc = listing(rows).generate();
    ASSERT_EQ(doc.page_count(), static_cast<int>(c.rows_per_page.size())) << c.rows << " rows";
    const int pages = doc.page_count();
    for (int p = 0; p < pages; ++p) {
      const report::Page& page = doc.pages[p];
      EXPECT_EQ(rows_on(page), c.rows_per_page[p]) << c.rows << " rows, page " << p + 1;
      EXPECT_TRUE(page.shows("Listagem de linhas")) << "page " << p + 1;
      EXPECT_EQ(page.shows("Primeira página"), p == 0) << "page " << p + 1;
      const std::string label = "Página " + std::to_string(p + 1) + " de " + std::to_string(pages);
      EXPECT_TRUE(page.shows(label)) << c.rows << " rows: no " << label;
    }
    // The summary closes the report, so its total is looked for on the last page: 120 rows give
    // 120 * 121 / 2 = 7260.
    EXPECT_TRUE(doc.pages.back().shows("Total " + std::to_string(c.rows * (c.rows + 1) / 2)));
  }
}

TEST(ReportLayout, PlacesBandsInPageCoordinates) {
  report::Table rows = numbered_rows(120);
  const report::Document doc = listing(rows).generate();
  // Page 2: header at the top margin, rows from 60 in steps of 10, footer at 560.
  const auto& items = doc.pages[1].items;
  // Returns the first item whose first line is exactly the text; the pointer leads into doc and is
  // good as long as doc lives.
  const auto find = [&](const std::string& text) -> const report::Item* {
    for (const auto& it : items)
      if (!it.lines.empty() && it.lines[0] == text) return &it;
    return nullptr;
  };
  struct Case {
    std::string text;
    // Coordinates are band position plus item offset. "49" is the NUM column of the page's second
    // row: x is 20 + 200 and y is 60 + 10, the left edge of its box although the text is
    // right-aligned. Linha 97 is the fiftieth row, 60 + 49 * 10 = 550, and the footer text sits 4
    // below 560.
    double x, y;
  } cases[] = {
      {"Listagem de linhas", 20, 20}, {"Linha 48", 20, 60},       {"49", 220, 70},
      {"Linha 97", 20, 550},          {"Página 2 de 3", 20, 564},
  };
  for (const auto& c : cases) {
    const report::Item* it = find(c.text);
    ASSERT_NE(it, nullptr) << c.text;
    EXPECT_DOUBLE_EQ(it->x, c.x) << c.text;
    EXPECT_DOUBLE_EQ(it->y, c.y) << c.text;
  }
}

TEST(ReportLayout, GroupsPrintHeadersAndFootersAroundTheirRows) {
  report::Table t({"UF", "CIDADE"});
  for (auto [uf, cidade] : {std::pair{"PR", "Curitiba"},
                            {"PR", "Londrina"},
                            {"SC", "Joinville"},
                            {"SP", "Campinas"},
                            {"SP", "Santos"}})
    t.add_row({uf, cidade});
  report::Report r;
  r.page = small_page();
  r.data = &t;
  auto& g = r.add_group("UF");
  g.header.field(0, 0, 100, 12, "UF");
  // When this footer prints, group_key still names the group being closed. The row number counts
  // through the whole report and not within the group, so the three footers say 2, 3 and 5.
  g.footer.expression(0, 0, 200, 12, [](const Context& c) {
    return "fim " + c.group_key + " após " + std::to_string(c.row);
  });
  r.detail.field(20, 0, 200, 12, "CIDADE");
  const auto texts = r.generate().pages.at(0).texts();
  const std::vector<std::string> expected = {
      "PR", "Curitiba", "Londrina", "fim PR após 2", "SC", "Joinville", "fim SC após 3",
      "SP", "Campinas", "Santos",   "fim SP após 5"};
  EXPECT_EQ(texts, expected);
}

TEST(ReportLayout, PageHeaderShowsTheRowCurrentWhenThePageStarts) {
  report::Table rows = numbered_rows(120);
  report::Report r = listing(rows);
  // Added after the fixed header text, so it is the second text on each page. Page 2 starts with
  // row 48, and page 3 with row 47 + 50 + 1 = 98.
  r.page_header.field(200, 0, 100, 14, "NOME");
  const auto doc = r.generate();
  EXPECT_TRUE(doc.pages[0].shows("Linha 1"));
  EXPECT_EQ(doc.pages[1].texts().at(1), "Linha 48");
  EXPECT_EQ(doc.pages[2].texts().at(1), "Linha 98");
}

TEST(ReportLayout, PrintWhenLeavesABandOut) {
  report::Table rows = numbered_rows(6);
  report::Report r = listing(rows);
  // The condition is asked for each row; of six rows, 5 and 6 pass.
  r.detail.print_when = [](const Context& c) { return c.number("NUM") > 4; };
  EXPECT_EQ(rows_on(r.generate().pages[0]), 2);
}

TEST(ReportLayout, WrappedTextGrowsItsBand) {
  std::string memo = "palavra";
  for (int i = 1; i < 40; ++i) memo += " palavra" + std::to_string(i);
  report::Table t({"MEMO"});
  t.add_row({memo});
  t.add_row({"curto"});
  report::Report r;
  r.page = small_page();
  r.data = &t;
  // One line fits the designed height. The memo of forty words needs more, so its band has to grow
  // and push the next row down.
  r.detail.height = 12;
  r.detail.field(0, 0, 120, 12, "MEMO").word_wrap = true;
  const report::Document doc = r.generate();
  const auto& items = doc.pages.at(0).items;
  ASSERT_EQ(items.size(), 2u);
  const report::Item& grown = items[0];
  ASSERT_GT(grown.lines.size(), 3u);
  // A break uses up the space between two words, so putting one space after each line gives the
  // memo back if no word was lost or cut.
  std::string joined;
  for (const auto& l : grown.lines) {
    EXPECT_LE(report::text_width(grown.font, l), 120.0) << l;
    joined += l + " ";
  }
  EXPECT_EQ(joined, memo + " ");
  EXPECT_DOUBLE_EQ(grown.height, grown.lines.size() * report::line_height(grown.font));
  // The second row starts right where the grown text ends, not at the designed 12 points.
  EXPECT_DOUBLE_EQ(items[1].y, grown.y + grown.height);
}

TEST(ReportLayout, WrapBreaksAtLinesWordsAndInsideLongWords) {
  const report::Font f;
  // The limit is exactly the width of ten letters, so a line that just fills it must still be
  // accepted.
  const double w = report::text_width(f, "abcdefghij");
  struct Case {
    std::string text;
    // Empty text still gives one line, a blank line between breaks is kept, and CR LF counts as a
    // single break. A word too long for the line is cut after ten letters. An empty list here
    // means that the exact lines aren't given and the general checks below are used.
    std::vector<std::string> lines;
  } cases[] = {
      {"", {""}},
      {"abc def", {"abc def"}},
      {"um\ndois\r\n\ntrês", {"um", "dois", "", "três"}},
      {"abcdefghij abcdefghij", {"abcdefghij", "abcdefghij"}},
      {"abcdefghijabcdefghijab", {"abcdefghij", "abcdefghij", "ab"}},
      {"ççççççççççççççççççççççççççççççç", {}},  // only: no line wider, no character lost
  };
  for (const auto& c : cases) {
    const auto lines = report::wrap_text(f, c.text, w);
    if (!c.lines.empty()) {
      EXPECT_EQ(lines, c.lines) << c.text;
      continue;
    }
    std::string joined;
    for (const auto& l : lines) {
      EXPECT_LE(report::text_width(f, l), w);
      joined += l;
    }
    EXPECT_EQ(joined, c.text);
    // More than one line shows that the text was really broken, since a single unbroken line would
    // also join back to the original.
    EXPECT_GT(lines.size(), 1u);
  }
}

TEST(ReportLayout, PageSizesInPoints) {
  struct Case {
    report::PageSetup p;
    // A point is 1/72 inch, so 210 mm is 210 / 25.4 * 72 = 595.2756. Landscape swaps the two
    // sides.
    double w, h;
  } cases[] = {
      {report::PageSetup::a4(), 595.2756, 841.8898},
      {report::PageSetup::a4(report::Orientation::Landscape), 841.8898, 595.2756},
      {report::PageSetup::letter(), 612, 792},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(c.p.width, c.w, 1e-3);
    EXPECT_NEAR(c.p.height, c.h, 1e-3);
    EXPECT_NEAR(c.p.margin_left, 18, 1e-9);  // 6.35 mm, a quarter inch
    // Two side margins of 18 take 36 points off the width.
    EXPECT_NEAR(c.p.body_width(), c.w - 36, 1e-3);
  }
}

// Every kind of source keeps its last row readable after the rows end, as the
// summary and the last page footer print then.
TEST(ReportSources, LastRowStaysReadableAtTheEnd) {
  db::ClientDataSet ds;
  ds.add_field("NUM", db::Kind::Int32);
  ds.add_field("NOME", db::Kind::String);
  ds.create_dataset();
  for (int i = 1; i <= 5; ++i) {
    ds.append();
    ds.field("NUM") = i;
    ds.field("NOME") = "Linha " + std::to_string(i);
    ds.post();
  }
  report::DataSetSource from_dataset(ds);
  report::Table table = numbered_rows(5);
  // The same report runs over both kinds of source, so a difference between them shows up as a
  // failure of one pass.
  for (report::DataSource* source :
       std::initializer_list<report::DataSource*>{&from_dataset, &table}) {
    report::Report r = listing(*source);
    // Written in lower case although the column is NOME: field names are matched without regard to
    // case.
    r.summary.field(0, 14, 100, 10, "nome");
    const auto doc = r.generate();
    EXPECT_EQ(rows_on(doc.pages[0]), 6);  // five rows and the summary's
    EXPECT_TRUE(doc.pages[0].shows("Total 15"));
  }
}

TEST(ReportSources, UnknownFieldIsAnError) {
  report::Table t = numbered_rows(1);
  report::Report r = listing(t);
  // Adding the field doesn't fail; the name is looked up when the report is generated.
  r.detail.field(0, 0, 10, 10, "NAO_HA");
  EXPECT_THROW(r.generate(), std::out_of_range);
}

TEST(ReportSources, TableRowsAreCheckedAndPadded) {
  report::Table t({"A", "B"});
  EXPECT_THROW(t.add_row({"1", "2", "3"}), std::invalid_argument);
  // A short row is filled up with empty values. B being empty on the first row also shows that the
  // refused row of three values wasn't kept.
  t.add_row({"1"});
  t.first();
  EXPECT_EQ(t.text("a"), "1");
  EXPECT_EQ(t.text("B"), "");
  EXPECT_EQ(t.number("A"), 1);
}

TEST(ReportSources, QueryRowsFeedTheReport) {
  testing_support::TestDatabase database;
  db::Connection conn;
  database.connect(conn);
  db::Query q(conn);
  // 60 rows give 47 on the first page and 13 on the second. The halves add up to 915, so doubling
  // the sum gives 1830 again and would show a sum that dropped fractions.
  q.sql = {"SELECT n AS num, 'Linha ' || n AS nome, n / 2.0 AS metade",
           "  FROM generate_series(1, 60) n ORDER BY n"};
  q.open();
  report::QuerySource source(q);
  report::Report r = listing(source);
  // Registered as METADE and read as metade: sums ignore case too.
  r.sums.push_back("METADE");
  r.summary.field(0, 14, 100, 10, "NOME");
  r.summary.expression(100, 14, 100, 10, [](const Context& c) {
    return std::to_string(static_cast<int>(c.sum("metade") * 2));
  });
  const auto doc = r.generate();
  ASSERT_EQ(doc.page_count(), 2);
  EXPECT_EQ(rows_on(doc.pages[0]), 47);
  EXPECT_EQ(rows_on(doc.pages[1]), 14);  // 13 rows and the summary's "Linha 60"
  EXPECT_TRUE(doc.pages[1].shows("Total 1830"));
  EXPECT_TRUE(doc.pages[1].shows("1830"));

  // The source stays tied to the query, so after reopening it the same source serves the new,
  // empty result. One page is still made.
  q.sql = {"SELECT 1 AS num, 'x' AS nome WHERE false"};
  q.open();
  const auto empty = listing(source).generate();
  EXPECT_EQ(empty.page_count(), 1);
  EXPECT_EQ(rows_on(empty.pages[0]), 0);
}

class ReportRender : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared, so rows is filled before doc is
  // generated from it.
  ReportRender() : rows(numbered_rows(120)), doc(listing(rows).generate()) {}
  TempDir dir;
  report::Table rows;
  report::Document doc;
};

TEST_F(ReportRender, PdfHoldsEveryPage) {
  const std::string path = dir.file("listagem.pdf");
  report::render_pdf(doc, path);
  const std::string pdf = slurp(path);
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  // The page tree of a PDF gives the number of its pages as /Count.
  EXPECT_NE(pdf.find("/Count 3"), std::string::npos);
  EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
  // No file with the .part ending may remain next to the finished one.
  EXPECT_FALSE(fs::exists(path + ".part"));
}

TEST_F(ReportRender, PngIsAPictureOfThePageAtTheResolution) {
  struct Case {
    double dpi;
    // The size is points * dpi / 72, rounded up: 400 * 96 / 72 = 533.3 gives 534, and 150 dpi
    // gives 833.3 and so 834.
    int w, h;
  } cases[] = {{72, 400, 600}, {96, 534, 800}, {144, 800, 1200}, {150, 834, 1250}};
  for (const auto& c : cases) {
    const std::string path = dir.file("pagina" + std::to_string(int(c.dpi)) + ".png");
    // Pages count from 0 here, so this is the second page.
    report::render_png(doc, 1, path, c.dpi);
    const std::string png = slurp(path);
    // A PNG starts with 8 bytes of signature, 4 of length and the name IHDR, then width at 16 and
    // height at 20. The reads below need these 24 bytes, so the test stops if they aren't there.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(be32(png, 16), static_cast<std::uint32_t>(c.w)) << c.dpi;
    EXPECT_EQ(be32(png, 20), static_cast<std::uint32_t>(c.h)) << c.dpi;
    const Picture pic(path);
    ASSERT_TRUE(pic.ok()) << c.dpi;
    EXPECT_EQ(pic.width(), c.w);
    EXPECT_GT(pic.dark_pixels(), 0) << "blank page at " << c.dpi;
  }
}

TEST_F(ReportRender, BoxesAndPicturesLandWhereTheyArePlaced) {
  // No data source is set; the page header prints without one.
  report::Report r;
  r.page = small_page();
  r.page_header.height = 100;
  r.page_header.box(0, 0, 50, 50, 0).fill_gray = 0;
  r.page_header.image(100, 0, 80, 40, solid_png(4, 2, 1, 0, 0));
  r.page_header.image(200, 0, 80, 40, "no picture");
  const std::string path = dir.file("formas.png");
  // At 72 dpi one pixel is one point, so the coordinates below can be read as page points. With
  // the margin of 20 the box covers 20 to 70 both ways, and the red picture 120 to 200 across and
  // 20 to 60 down.
  report::render_png(r.generate(), 0, path, 72);
  const Picture pic(path);
  ASSERT_TRUE(pic.ok());
  struct Case {
    int x, y;
    std::uint32_t rgb;
  } cases[] = {
      {45, 45, 0x000000},   // inside the filled box
      {75, 45, 0xFFFFFF},   // beside it
      {150, 30, 0xFF0000},  // the picture, scaled up into its box
      {150, 65, 0xFFFFFF},  // under the picture
      {250, 30, 0xFFFFFF},  // bytes that are no picture print nothing
  };
  for (const auto& c : cases) EXPECT_EQ(pic.rgb(c.x, c.y), c.rgb) << c.x << "," << c.y;
}

TEST_F(ReportRender, FailedWriteLeavesNoFile) {
  const std::string path = dir.file("nao/existe.pdf");
  EXPECT_THROW(report::render_pdf(doc, path), report::RenderError);
  EXPECT_THROW(report::render_png(doc, 0, dir.file("nao/existe.png")), report::RenderError);
  // With three pages the last index is 2, so 3 is refused, and no file may be left for it.
  EXPECT_THROW(report::render_png(doc, 3, dir.file("p4.png")), report::RenderError);
  EXPECT_FALSE(fs::exists(dir.file("p4.png")));
}

class ReportViewer : public ::testing::Test {
 protected:
  // The callbacks are set after attach, so the lists hold just what the tests themselves bring
  // about. The report is declared before the viewer that is given its address, and so outlives it.
  ReportViewer() : rows(numbered_rows(120)), r(listing(rows)) {
    viewer.set_viewport(600, 800);
    viewer.attach(&r);
    viewer.on_page_change = [this] { pages_seen.push_back(viewer.page()); };
    viewer.on_status_change = [this](const std::string& s) { statuses.push_back(s); };
  }
  report::Table rows;
  report::Report r;
  report::Viewer viewer;
  std::vector<int> pages_seen;
  std::vector<std::string> statuses;
};

TEST_F(ReportViewer, GeneratesOnceAndShowsTheFirstPage) {
  // Attaching a report doesn't generate it: until then the page is 0 and the status empty.
  EXPECT_FALSE(viewer.generated());
  EXPECT_EQ(viewer.page(), 0);
  EXPECT_EQ(viewer.status(), "");
  viewer.generate();
  EXPECT_TRUE(viewer.generated());
  EXPECT_EQ(viewer.page_count(), 3);
  EXPECT_EQ(viewer.page(), 1);
  EXPECT_EQ(viewer.zoom_mode(), report::ZoomMode::PageWidth);
  EXPECT_EQ(pages_seen, std::vector<int>{1});
  EXPECT_EQ(statuses, std::vector<std::string>{"Página 1 de 3"});
}

TEST_F(ReportViewer, NavigatesWithinThePages) {
  viewer.generate();
  // The steps build on each other, each starting on the page where the one before ended. Targets
  // outside 1 to 3 are moved to the nearest page and not refused.
  struct Step {
    const char* action;
    std::function<void(report::Viewer&)> run;
    int page;
  } steps[] = {
      {"next", &report::Viewer::next_page, 2},
      {"last", &report::Viewer::last_page, 3},
      {"next at the end", &report::Viewer::next_page, 3},
      {"prior", &report::Viewer::prior_page, 2},
      {"first", &report::Viewer::first_page, 1},
      {"prior at the start", &report::Viewer::prior_page, 1},
      {"go to 3", [](report::Viewer& v) { v.go_to_page(3); }, 3},
      {"go to 99", [](report::Viewer& v) { v.go_to_page(99); }, 3},
      {"go to 0", [](report::Viewer& v) { v.go_to_page(0); }, 1},
      {"go to -5", [](report::Viewer& v) { v.go_to_page(-5); }, 1},
      {"go to 2", [](report::Viewer& v) { v.go_to_page(2); }, 2},
  };
  for (const auto& s : steps) {
    s.run(viewer);
    EXPECT_EQ(viewer.page(), s.page) << s.action;
    EXPECT_EQ(viewer.status(), "Página " + std::to_string(s.page) + " de 3") << s.action;
  }
  // Only real changes are announced.
  EXPECT_EQ(pages_seen, (std::vector<int>{1, 2, 3, 2, 1, 3, 1, 2}));
  // Status follows the page in the same way: of the announced pages, the first 1 comes from
  // generate, and steps that stay put, such as going to 99 from page 3, add nothing.
  EXPECT_EQ(statuses.back(), "Página 2 de 3");
}

TEST_F(ReportViewer, ZoomStepsSizeThePage) {
  viewer.generate();
  // The page is 400 x 600 points, 533 x 800 pixels at 100%; the window is
  // 600 x 800 with a margin of 30 around the page.
  struct Case {
    const char* step;
    std::function<void(report::Viewer&)> run;
    report::ZoomMode mode;
    // Page width leaves 600 - 60 = 540 pixels, and 540 / 533.33 is 101.25%. The whole page must
    // also fit 800 - 60 = 740 in height, and 740 / 800 is 92.5%, the smaller of the two. Zoom is
    // held between 10 and 1000, and pixel sizes are rounded to the nearest: 533.33 * 0.925 = 493.3
    // gives 493.
    double zoom;
    int w, h;
  } cases[] = {
      {"page width", &report::Viewer::zoom_to_page_width, report::ZoomMode::PageWidth, 101.25, 540,
       810},
      {"whole page", &report::Viewer::zoom_to_whole_page, report::ZoomMode::WholePage, 92.5, 493,
       740},
      {"100%", [](report::Viewer& v) { v.set_zoom(100); }, report::ZoomMode::Percent, 100, 533,
       800},
      {"10%", [](report::Viewer& v) { v.set_zoom(10); }, report::ZoomMode::Percent, 10, 53, 80},
      {"150%", [](report::Viewer& v) { v.set_zoom(150); }, report::ZoomMode::Percent, 150, 800,
       1200},
      {"below the least", [](report::Viewer& v) { v.set_zoom(1); }, report::ZoomMode::Percent, 10,
       53, 80},
      {"above the most", [](report::Viewer& v) { v.set_zoom(5000); }, report::ZoomMode::Percent,
       1000, 5333, 8000},
  };
  for (const auto& c : cases) {
    c.run(viewer);
    EXPECT_EQ(viewer.zoom_mode(), c.mode) << c.step;
    EXPECT_NEAR(viewer.zoom(), c.zoom, 1e-9) << c.step;
    EXPECT_EQ(viewer.page_width_px(), c.w) << c.step;
    EXPECT_EQ(viewer.page_height_px(), c.h) << c.step;
  }
}

TEST_F(ReportViewer, ScrollStepsAndPageTurns) {
  viewer.generate();
  viewer.set_zoom(150);  // 800 x 1200 pixels: scrolls 260 across and 460 down
  // The range is page plus both margins minus window: 800 + 60 - 600 = 260 across and 1200 + 60 -
  // 800 = 460 down.
  ASSERT_EQ(viewer.h_scroll_max(), 260);
  ASSERT_EQ(viewer.v_scroll_max(), 460);
  using V = report::Viewer;
  // Steps run in sequence and carry the position along. A line or column is 8 pixels and a page
  // step 80, held within the range. Page down at the bottom goes to the top of the next page, and
  // page up at the top goes to the bottom of the one before; on the outermost pages the position
  // stays. In whole-page zoom 740 + 60 just fills the window, so nothing scrolls.
  struct Step {
    const char* key;
    std::function<void(V&)> run;
    int page, h, v;
  } steps[] = {
      {"down", [](V& v) { v.scroll_lines(1); }, 1, 0, 8},
      {"right", [](V& v) { v.scroll_columns(1); }, 1, 8, 8},
      {"left", [](V& v) { v.scroll_columns(-1); }, 1, 0, 8},
      {"left at the edge", [](V& v) { v.scroll_columns(-1); }, 1, 0, 8},
      {"up", [](V& v) { v.scroll_lines(-1); }, 1, 0, 0},
      {"page down", &V::page_down, 1, 0, 80},
      {"end", &V::scroll_to_bottom, 1, 0, 460},
      {"page down at the bottom", &V::page_down, 2, 0, 0},
      {"page up at the top", &V::page_up, 1, 0, 460},
      {"page up", &V::page_up, 1, 0, 380},
      {"home", &V::scroll_to_top, 1, 0, 0},
      {"page up on the first page", &V::page_up, 1, 0, 0},
      {"last page", &V::last_page, 3, 0, 0},
      {"end", &V::scroll_to_bottom, 3, 0, 460},
      {"page down on the last page", &V::page_down, 3, 0, 460},
      {"far right", [](V& v) { v.scroll_columns(100); }, 3, 260, 460},
      {"whole page fits", &V::zoom_to_whole_page, 3, 0, 0},
      {"down with nothing to scroll", [](V& v) { v.scroll_lines(1); }, 3, 0, 0},
  };
  for (const auto& s : steps) {
    s.run(viewer);
    EXPECT_EQ(viewer.page(), s.page) << s.key;
    EXPECT_EQ(viewer.h_scroll(), s.h) << s.key;
    EXPECT_EQ(viewer.v_scroll(), s.v) << s.key;
  }
}

TEST_F(ReportViewer, PrintsToTheFileTheDriverNames) {
  TempDir dir;
  // No call hands the driver to the viewer, so it has to exist before print asks for a file. Its
  // answers are used up in order: a path, then a cancel, and a third prompt finds none and throws.
  ui::ScriptedDriver driver;
  viewer.generate();
  const std::string path = dir.file("impresso.pdf");
  driver.then_file(path);
  driver.then_file(std::nullopt);
  EXPECT_TRUE(viewer.print());
  EXPECT_EQ(slurp(path).rfind("%PDF-", 0), 0u);
  // Removed so that a file found after the cancelled print could just come from that print.
  fs::remove(path);
  EXPECT_FALSE(viewer.print());
  EXPECT_FALSE(fs::exists(path));
  ASSERT_EQ(driver.files_shown().size(), 2u);
  EXPECT_EQ(driver.files_shown()[0].type, ui::FilePrompt::Type::Print);
  // The proposed name is the report's title with .pdf added. The cancelled prompt counts as shown
  // too.
  EXPECT_EQ(driver.files_shown()[0].file_name, "Listagem.pdf");
  EXPECT_THROW(viewer.print(), ui::UnscriptedPrompt);
}

TEST_F(ReportViewer, SavesTheCurrentPageAtItsZoom) {
  TempDir dir;
  viewer.generate();
  viewer.last_page();
  // At 150% the page is exactly 800 x 1200 pixels. A zoom with fractions could differ by one, as
  // the viewer gives 533 at 100% where render_png makes 534 at 96 dpi.
  viewer.set_zoom(150);
  const std::string path = dir.file("pagina.png");
  viewer.save_page_png(path);
  const Picture pic(path);
  ASSERT_TRUE(pic.ok());
  EXPECT_EQ(pic.width(), viewer.page_width_px());
  EXPECT_EQ(pic.height(), viewer.page_height_px());
}
