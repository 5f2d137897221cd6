// Drawing laid-out pages with cairo: every page into one PDF file, or one page
// into a PNG picture. Texts use cairo's own font selection through
// fontconfig, which substitutes a font for a family that is not installed.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/report.h"

namespace report {

class RenderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  ~RenderError() override;
};

// Font measures in points, as the renderer lays the text out.
double line_height(const Font& font);
double text_width(const Font& font, std::string_view text);
// The text broken into lines no wider than width: at "\n", then between words,
// and inside a word that is wider than the line by itself.
std::vector<std::string> wrap_text(const Font& font, std::string_view text, double width);

// The file is written beside its final name and renamed into place, so a
// failure never leaves a partial file there. Failures throw RenderError.
void render_pdf(const Document& doc, const std::string& path);
// One page (0-based) at a resolution in dots per inch; the picture measures
// the page's size in inches times dpi, rounded up.
void render_png(const Document& doc, int page, const std::string& path, double dpi = 96);
// The size in pixels of a page of that setup at that resolution.
int pixels(double points, double dpi);

}  // namespace report
