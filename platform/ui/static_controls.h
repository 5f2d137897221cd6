// Controls that only show: a label (its caption) and a panel (a caption and
// the controls placed on it).
#pragma once

#include "platform/ui/control.h"

namespace ui {

class Label : public Control {
 public:
  using Control::Control;
  ~Label() override;
};

class Panel : public Control {
 public:
  using Control::Control;
  ~Panel() override;
};

}  // namespace ui
