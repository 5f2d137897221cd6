// A date box: holds a date or nothing, shown and read in the short date
// format of text::format_settings() ("dd/mm/yyyy").
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/text/datetime.h"
#include "platform/ui/control.h"

namespace ui {

class DateEdit : public Control {
 public:
  using Control::Control;
  ~DateEdit() override;
  bool takes_focus() const override { return true; }

  const std::optional<text::DateTime>& date() const { return date_; }
  // nullopt empties the box; on_change runs when the value changes.
  void set_date(std::optional<text::DateTime> date);
  void clear() { set_date(std::nullopt); }
  bool empty() const { return !date_; }

  // The date in the short date format; empty when there is none.
  std::string text() const override;
  // An empty (or blank) text empties the box; a text that is no date in the
  // short date format fails with std::invalid_argument and changes nothing.
  void set_text(const std::string& text) override;
  // A text in the short date format read as a date; nullopt when it is none.
  static std::optional<text::DateTime> parse(const std::string& text);

  std::function<void(DateEdit&)> on_change;

 private:
  std::optional<text::DateTime> date_;
};

}  // namespace ui
