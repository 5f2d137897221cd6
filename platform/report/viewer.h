// The page viewer a preview form drives: it holds the generated pages of a
// report and knows which page shows, at what zoom and scroll position, as a
// window of a given client size would show it. Nothing is drawn on screen;
// the current page can be written as a picture, and printing writes the PDF
// where the driver's print dialog says.
//
// Screen measures are pixels at 96 per inch at 100%; the page sits on a
// margin of `margin` pixels on every side, and the scroll range covers page
// and margins.
#pragma once

#include <functional>
#include <string>

#include "platform/report/report.h"

namespace report {

enum class ZoomMode { PageWidth, WholePage, Percent };

class Viewer {
 public:
  static constexpr double kScreenDpi = 96;
  static constexpr int kMinZoom = 10, kMaxZoom = 1000;

  int margin = 30;     // pixels around the page
  int line_step = 8;   // pixels one scroll step moves
  int page_step = 10;  // scroll steps that Page Up and Page Down move

  // Called after the page number or the status text changes.
  std::function<void()> on_page_change;
  std::function<void(const std::string&)> on_status_change;

  // The client area in pixels (a maximised window by default).
  void set_viewport(int width, int height);
  int viewport_width() const { return view_w_; }
  int viewport_height() const { return view_h_; }

  // The report the viewer generates; attaching drops the pages shown.
  void attach(Report* r);
  Report* report() const { return report_; }
  // Lays out the attached report and shows its first page from the top.
  void generate();
  // Shows pages made elsewhere.
  void show(Document doc);
  bool generated() const { return generated_; }
  const Document& document() const { return doc_; }

  // Pages are numbered from 1; 0 while nothing is generated.
  int page_count() const { return doc_.page_count(); }
  int page() const { return page_; }
  void first_page() { go_to_page(1); }
  void prior_page() { go_to_page(page_ - 1); }
  void next_page() { go_to_page(page_ + 1); }
  void last_page() { go_to_page(page_count()); }
  // Clamped to the pages there are; the scroll position is kept.
  void go_to_page(int n);

  ZoomMode zoom_mode() const { return mode_; }
  void zoom_to_page_width();
  void zoom_to_whole_page();
  // A fixed percentage, clamped to kMinZoom..kMaxZoom.
  void set_zoom(int percent);
  // The percentage in effect, also for the fitting modes.
  double zoom() const;
  // The page's size on screen at the zoom in effect.
  int page_width_px() const;
  int page_height_px() const;

  int h_scroll() const { return h_; }
  int v_scroll() const { return v_; }
  int h_scroll_max() const;
  int v_scroll_max() const;
  // Clamped to 0..max.
  void set_h_scroll(int pixels);
  void set_v_scroll(int pixels);
  // Steps of line_step pixels; negative moves up or left.
  void scroll_lines(int steps) { set_v_scroll(v_ + steps * line_step); }
  void scroll_columns(int steps) { set_h_scroll(h_ + steps * line_step); }
  void scroll_to_top() { set_v_scroll(0); }
  void scroll_to_bottom() { set_v_scroll(v_scroll_max()); }
  bool at_top() const { return v_ == 0; }
  bool at_bottom() const { return v_ >= v_scroll_max(); }
  // page_step steps down; at the bottom of a page, the next page from its top.
  void page_down();
  // page_step steps up; at the top of a page, the prior page from its bottom.
  void page_up();

  // "Página n de m"; empty while nothing is generated.
  std::string status() const;

  // Asks the driver where to print; writes the PDF of every page there.
  // False when the dialog is cancelled or nothing is generated.
  bool print();
  // The current page as a PNG picture at the zoom in effect.
  void save_page_png(const std::string& path) const;

 private:
  double scale() const;  // screen pixels per point
  void changed();
  void clamp_scroll();

  Report* report_ = nullptr;
  Document doc_;
  bool generated_ = false;
  int page_ = 0;
  int view_w_ = 1280, view_h_ = 960;
  ZoomMode mode_ = ZoomMode::PageWidth;
  int percent_ = 100;
  int h_ = 0, v_ = 0;
};

}  // namespace report
