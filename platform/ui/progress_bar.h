// A progress bar: a position between 0 and a maximum. Whoever shows it (or a
// test) watches the changes through on_change.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/control.h"

namespace ui {

class ProgressBar : public Control {
 public:
  explicit ProgressBar(Component* owner = nullptr, std::string name = {})
      : Control(owner, std::move(name)) {}

  int position() const { return position_; }
  int max() const { return max_; }
  void set_position(int p) {
    position_ = p;
    if (on_change) on_change(*this);
  }
  void set_max(int m) {
    max_ = m;
    if (on_change) on_change(*this);
  }
  void step_by(int delta) { set_position(position_ + delta); }

  std::function<void(const ProgressBar&)> on_change;

 private:
  int position_ = 0;
  int max_ = 100;
};

}  // namespace ui
