// A group of mutually exclusive choices, read by its item index.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/component.h"

namespace ui {

class RadioGroup : public Component {
 public:
  RadioGroup(Component* owner, std::string name, std::string caption,
             std::vector<std::string> items, int item_index = -1)
      : Component(owner, std::move(name)),
        Caption(std::move(caption)),
        Items(std::move(items)),
        ItemIndex(item_index) {}
  ~RadioGroup() override;

  std::string Caption;
  std::vector<std::string> Items;
  int ItemIndex;  // -1: no item chosen
  bool Enabled = true;
};

}  // namespace ui
