/*
 * Measures and wraps text, and draws finished pages to PDF or PNG through cairo. Measuring uses a
 * small context kept per thread, while drawing goes through a Painter on the output surface; both
 * switch metric hinting off, so lines wrapped during layout keep their width when drawn. Pages are
 * drawn in points, and the PNG path scales the context to reach its resolution. Both outputs go to
 * a ".part" file first, which is renamed only after cairo reports success.
 */
#include "platform/report/render.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "platform/text/utf8.h"

namespace report {
namespace {

// cairo refuses malformed UTF-8 by failing the whole context.
std::string clean(std::string_view s) {
  return text::to_utf8(text::to_u32(s));
}

void use_font(cairo_t* cr, const Font& f) {
  cairo_select_font_face(cr, f.family.c_str(),
                         f.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         f.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, f.size);
}

// Unhinted metrics: the same advance widths at every scale and on every surface.
void unhinted(cairo_t* cr) {
  cairo_font_options_t* o = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, o);
  // The context keeps its own copy of the options, so this one can be freed here.
  cairo_font_options_destroy(o);
}

// A context on a tiny surface, only for measuring.
cairo_t* measurer() {
  // One context per thread, freed when the thread ends. It keeps the font of the last caller, so
  // each measuring function calls use_font() before it measures.
  struct Holder {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(s);
    Holder() { unhinted(cr); }
    ~Holder() {
      cairo_destroy(cr);
      cairo_surface_destroy(s);
    }
  };
  thread_local Holder h;
  return h.cr;
}

double width_in(cairo_t* cr, const std::string& s) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  // The advance, unlike the inked extent, counts leading and trailing spaces, which wrapping and
  // alignment depend on.
  return e.x_advance;
}

// Feeds PNG bytes from memory to cairo, which calls read() repeatedly with the number of bytes it
// wants next. The data is borrowed and must outlive the decoding call.
struct PngReader {
  const std::string* data;
  std::size_t at = 0;
  static cairo_status_t read(void* closure, unsigned char* out, unsigned int length) {
    auto* r = static_cast<PngReader*>(closure);
    // at never passes the size, so the subtraction cannot wrap. Data that ends early becomes a
    // read error, which leaves the surface in an error state that picture() checks.
    if (r->data->size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, r->data->data() + r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
  }
};

// Draws pages on a borrowed context and keeps decoded pictures for its own lifetime. The context
// and the setup must both outlive it.
class Painter {
 public:
  Painter(cairo_t* cr, const PageSetup& setup) : cr_(cr), setup_(setup) { unhinted(cr); }
  ~Painter() {
    for (auto& [key, s] : pictures_) cairo_surface_destroy(s);
  }

  void page(const Page& p) {
    for (const Item& it : p.items) {
      // Clips, translations and scales made for one item are undone by the matching restore, so
      // the next item starts in page coordinates again.
      cairo_save(cr_);
      cairo_set_source_rgb(cr_, 0, 0, 0);
      switch (it.kind) {
        case Item::Kind::Text:
          text(it);
          break;
        case Item::Kind::Line:
          cairo_set_line_width(cr_, it.line_width);
          cairo_move_to(cr_, it.x, it.y);
          cairo_line_to(cr_, it.x + it.width, it.y + it.height);
          cairo_stroke(cr_);
          break;
        case Item::Kind::Box:
          cairo_rectangle(cr_, it.x, it.y, it.width, it.height);
          if (it.fill_gray >= 0) {
            cairo_set_source_rgb(cr_, it.fill_gray, it.fill_gray, it.fill_gray);
            // Keeps the path so that the outline below can stroke the same rectangle; the fill
            // comes first so it does not cover the inner half of the outline.
            cairo_fill_preserve(cr_);
            cairo_set_source_rgb(cr_, 0, 0, 0);
          }
          if (it.line_width > 0) {
            cairo_set_line_width(cr_, it.line_width);
            cairo_stroke(cr_);
          }
          // The path is not part of what cairo_restore() resets. Without this, a box with no
          // outline would leave its rectangle to be drawn with the next item.
          cairo_new_path(cr_);
          break;
        case Item::Kind::Image:
          picture(it);
          break;
      }
      cairo_restore(cr_);
    }
  }

 private:
  void text(const Item& it) {
    use_font(cr_, it.font);
    cairo_font_extents_t fe;
    cairo_font_extents(cr_, &fe);
    // Clips at the sides only: the rectangle spans the whole page height, so lines below the
    // item's own height still show.
    cairo_rectangle(cr_, it.x, 0, it.width, setup_.height);
    cairo_clip(cr_);
    // cairo places text by its baseline, while an item's y is its top edge, hence the added
    // ascent.
    double baseline = it.y + fe.ascent;
    for (const std::string& raw : it.lines) {
      const std::string s = clean(raw);
      double x = it.x;
      if (it.align != Align::Left) {
        // With a width of 100 and a text of 60, free is 40: right alignment shifts by 40, centring
        // by 20. A text wider than the item makes free negative, so it starts left of the item and
        // the clip cuts it there.
        const double free = it.width - width_in(cr_, s);
        x += it.align == Align::Right ? free : free / 2;
      }
      cairo_move_to(cr_, x, baseline);
      cairo_show_text(cr_, s.c_str());
      baseline += fe.height;
    }
  }

  void picture(const Item& it) {
    if (!it.png || it.png->empty()) return;
    // Keyed by the address of the shared bytes, so a picture repeated on many pages is decoded
    // once. A failed decode is kept too, and is skipped again without another attempt.
    cairo_surface_t*& s = pictures_[it.png.get()];
    if (!s) {
      PngReader r{it.png.get()};
      s = cairo_image_surface_create_from_png_stream(&PngReader::read, &r);
    }
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return;
    const double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    if (w <= 0 || h <= 0) return;
    double sx = it.width / w, sy = it.height / h;
    // The smaller factor makes both sides fit: a 200 x 100 picture in a 100 x 100 box has factors
    // 0.5 and 1, and is drawn 100 x 50 from the box's top left corner.
    if (it.keep_aspect) sx = sy = std::min(sx, sy);
    cairo_translate(cr_, it.x, it.y);
    cairo_scale(cr_, sx, sy);
    cairo_set_source_surface(cr_, s, 0, 0);
    cairo_rectangle(cr_, 0, 0, w, h);
    cairo_fill(cr_);
  }

  cairo_t* cr_;
  const PageSetup& setup_;
  std::map<const std::string*, cairo_surface_t*> pictures_;
};

void check(cairo_status_t status, const std::string& what) {
  if (status != CAIRO_STATUS_SUCCESS)
    throw RenderError(what + ": " + cairo_status_to_string(status));
}

// Moves the finished file into place, or removes it after a failure.
void settle(const std::string& temp, const std::string& path, bool ok) {
  if (!ok) {
    std::remove(temp.c_str());
    return;
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    throw RenderError("cannot write " + path);
  }
}

}  // namespace

RenderError::~RenderError() = default;

int pixels(double points, double dpi) {
  // The small subtraction keeps rounding noise from adding a pixel to an exact size. 612 points at
  // 96 dpi give 816; A4's 595.28 points give 793.7, rounded up to 794.
  return static_cast<int>(std::ceil(points * dpi / 72 - 1e-9));
}

double line_height(const Font& font) {
  cairo_t* cr = measurer();
  use_font(cr, font);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  return fe.height;
}

double text_width(const Font& font, std::string_view s) {
  cairo_t* cr = measurer();
  use_font(cr, font);
  return width_in(cr, clean(s));
}

// Fills lines greedily, paragraph by paragraph. If five characters fit, "ab cd abcdefg" becomes
// "ab cd", "abcde" and "fg"; the rest of a broken word stays in line, so the next word can still
// join it. An empty text or paragraph gives one empty line.
std::vector<std::string> wrap_text(const Font& font, std::string_view s, double width) {
  cairo_t* cr = measurer();
  use_font(cr, font);
  const auto fits = [&](const std::string& line) { return width_in(cr, clean(line)) <= width; };
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = s.find('\n', start);
    std::string_view para = s.substr(start, end == s.npos ? s.npos : end - start);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    std::string line;
    std::size_t w = 0;
    // The bound includes para.size(), so an empty paragraph and the empty word after a trailing
    // space each get their turn.
    while (w <= para.size()) {
      const std::size_t gap = std::min(para.find(' ', w), para.size());
      const std::string word(para.substr(w, gap - w));
      w = gap + 1;
      const std::string joined = line.empty() ? word : line + " " + word;
      if (fits(joined)) {
        line = joined;
      } else if (!line.empty() && fits(word)) {
        out.push_back(line);
        line = word;
      } else {
        if (!line.empty()) out.push_back(line);
        line.clear();
        for (char32_t cp : text::to_u32(word)) {
          std::string longer = line;
          text::append_utf8(longer, cp);
          // A line takes at least one character even if that is too wide, so each character is
          // placed whatever the width.
          if (!line.empty() && !fits(longer)) {
            out.push_back(line);
            line.clear();
            text::append_utf8(line, cp);
          } else {
            line = std::move(longer);
          }
        }
      }
    }
    out.push_back(line);
    if (end == s.npos) break;
    start = end + 1;
  }
  return out;
}

void render_pdf(const Document& doc, const std::string& path) {
  if (doc.pages.empty()) throw RenderError("no pages to write to " + path);
  const std::string temp = path + ".part";
  cairo_surface_t* surface =
      cairo_pdf_surface_create(temp.c_str(), doc.setup.width, doc.setup.height);
  bool ok = false;
  try {
    check(cairo_surface_status(surface), "cannot create " + path);
    if (!doc.title.empty())
      cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, clean(doc.title).c_str());
    cairo_t* cr = cairo_create(surface);
    {
      Painter painter(cr, doc.setup);
      for (const Page& p : doc.pages) {
        painter.page(p);
        cairo_show_page(cr);
      }
    }
    // The status is read before the context is destroyed, and the context is destroyed before
    // check() can throw.
    const cairo_status_t drawn = cairo_status(cr);
    cairo_destroy(cr);
    check(drawn, "cannot draw " + path);
    // Finishing writes out the remaining PDF data, so write errors may show only now and the
    // status is checked again afterwards.
    cairo_surface_finish(surface);
    check(cairo_surface_status(surface), "cannot write " + path);
    ok = true;
  } catch (...) {
    cairo_surface_destroy(surface);
    settle(temp, path, false);
    throw;
  }
  // Outside the try block, so an exception from settle() cannot destroy the surface a second time.
  cairo_surface_destroy(surface);
  settle(temp, path, ok);
}

void render_png(const Document& doc, int page, const std::string& path, double dpi) {
  if (page < 0 || page >= doc.page_count())
    throw RenderError("no page " + std::to_string(page + 1) + " to write to " + path);
  // Written as a negation so that NaN is refused as well.
  if (!(dpi > 0)) throw RenderError("resolution must be positive");
  const int w = pixels(doc.setup.width, dpi), h = pixels(doc.setup.height, dpi);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(surface);
  // A new RGB24 surface starts out black, so the paper has to be painted white first.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, dpi / 72, dpi / 72);
  {
    Painter painter(cr, doc.setup);
    painter.page(doc.pages[page]);
  }
  const cairo_status_t drawn = cairo_status(cr);
  cairo_destroy(cr);
  const std::string temp = path + ".part";
  const cairo_status_t written =
      drawn == CAIRO_STATUS_SUCCESS ? cairo_surface_write_to_png(surface, temp.c_str()) : drawn;
  cairo_surface_destroy(surface);
  // Removes the temporary file before check() throws for the same failure.
  settle(temp, path, written == CAIRO_STATUS_SUCCESS);
  check(written, "cannot write " + path);
}

}  // namespace report
