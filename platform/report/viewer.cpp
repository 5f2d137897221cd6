/*
 * Keeps the state of a paged report preview and works out where the page lies in its window. A new
 * document enters through show(), which resets page and scroll before firing the callbacks. Page
 * sizes and scroll ranges are computed on demand from scale(), so set_viewport() and the zoom
 * setters end in clamp_scroll(), which brings the stored offsets back into range.
 */
#include "platform/report/viewer.h"

#include <algorithm>
#include <cmath>

#include "platform/report/render.h"
#include "platform/ui/driver.h"

namespace report {

void Viewer::set_viewport(int width, int height) {
  view_w_ = std::max(1, width);
  view_h_ = std::max(1, height);
  clamp_scroll();
}

void Viewer::attach(Report* r) {
  report_ = r;
  show(Document{});
}

void Viewer::generate() {
  show(report_ ? report_->generate() : Document{});
}

void Viewer::show(Document doc) {
  doc_ = std::move(doc);
  generated_ = doc_.page_count() > 0;
  page_ = generated_ ? 1 : 0;
  h_ = v_ = 0;
  changed();
}

void Viewer::go_to_page(int n) {
  if (page_count() == 0) return;
  const int old = page_;
  page_ = std::clamp(n, 1, page_count());
  if (page_ != old) changed();
}

void Viewer::changed() {
  if (on_page_change) on_page_change();
  if (on_status_change) on_status_change(status());
}

// In the fitting modes the margins come off the viewport first: 1280 pixels less 2 * 30 leave
// 1220, so a page 610 points wide gets 2 pixels per point, which zoom() reports as 150. A page
// without a size falls back to percent_, which also keeps the divisions below from dividing by
// zero.
double Viewer::scale() const {
  const double at_100 = kScreenDpi / 72;
  const PageSetup& p = doc_.setup;
  if (mode_ == ZoomMode::Percent || p.width <= 0 || p.height <= 0) return at_100 * percent_ / 100;
  const double across = std::max(1.0, double(view_w_ - 2 * margin)) / p.width;
  if (mode_ == ZoomMode::PageWidth) return across;
  return std::min(across, std::max(1.0, double(view_h_ - 2 * margin)) / p.height);
}

double Viewer::zoom() const {
  return scale() / (kScreenDpi / 72) * 100;
}

void Viewer::zoom_to_page_width() {
  mode_ = ZoomMode::PageWidth;
  clamp_scroll();
}

void Viewer::zoom_to_whole_page() {
  mode_ = ZoomMode::WholePage;
  clamp_scroll();
}

void Viewer::set_zoom(int percent) {
  mode_ = ZoomMode::Percent;
  percent_ = std::clamp(percent, kMinZoom, kMaxZoom);
  clamp_scroll();
}

int Viewer::page_width_px() const {
  return static_cast<int>(std::lround(doc_.setup.width * scale()));
}

int Viewer::page_height_px() const {
  return static_cast<int>(std::lround(doc_.setup.height * scale()));
}

int Viewer::h_scroll_max() const {
  return page_count() == 0 ? 0 : std::max(0, page_width_px() + 2 * margin - view_w_);
}

int Viewer::v_scroll_max() const {
  return page_count() == 0 ? 0 : std::max(0, page_height_px() + 2 * margin - view_h_);
}

void Viewer::set_h_scroll(int pixels) {
  h_ = std::clamp(pixels, 0, h_scroll_max());
}

void Viewer::set_v_scroll(int pixels) {
  v_ = std::clamp(pixels, 0, v_scroll_max());
}

void Viewer::clamp_scroll() {
  set_h_scroll(h_);
  set_v_scroll(v_);
}

void Viewer::page_down() {
  // A page that fits the window is at its top and its bottom at once, so each call turns the page.
  // On the last page the other branch runs, and the clamp in set_v_scroll() holds the end
  // position.
  if (at_bottom() && page_ < page_count()) {
    next_page();
    scroll_to_top();
  } else {
    scroll_lines(page_step);
  }
}

void Viewer::page_up() {
  if (at_top() && page_ > 1) {
    prior_page();
    scroll_to_bottom();
  } else {
    scroll_lines(-page_step);
  }
}

std::string Viewer::status() const {
  if (page_count() == 0) return {};
  return "Página " + std::to_string(page_) + " de " + std::to_string(page_count());
}

bool Viewer::print() {
  if (page_count() == 0) return false;
  ui::FilePrompt prompt;
  prompt.type = ui::FilePrompt::Type::Print;
  prompt.caption = "Imprimir";
  prompt.file_name = (doc_.title.empty() ? std::string("relatorio") : doc_.title) + ".pdf";
  const auto path = ui::choose_file(prompt);
  if (!path || path->empty()) return false;
  render_pdf(doc_, *path);
  return true;
}

void Viewer::save_page_png(const std::string& path) const {
  // Pixels per point times 72 points an inch gives pixels per inch: 96 at 100%.
  render_png(doc_, page_ - 1, path, scale() * 72);
}

}  // namespace report
