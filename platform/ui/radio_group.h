// A group of mutually exclusive choices, read by its item index. Its caption
// and enabled state are the public fields Caption and Enabled.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace ui {

class RadioGroup : public Control {
 public:
  RadioGroup(Component* owner, std::string name, std::string caption,
             std::vector<std::string> items, int item_index = -1)
      : Control(owner, std::move(name)),
        Caption(std::move(caption)),
        Items(std::move(items)),
        ItemIndex(item_index) {}
  ~RadioGroup() override;

  std::string Caption;
  std::vector<std::string> Items;
  int ItemIndex;  // -1: no item chosen
  bool Enabled = true;

  const std::string& caption() const override { return Caption; }
  void set_caption(std::string caption) override { Caption = std::move(caption); }
  bool enabled() const override { return Enabled; }
  void set_enabled(bool enabled) override { Enabled = enabled; }
  bool takes_focus() const override { return true; }

  // Chooses an item (-1: none); on_click runs when the choice changes.
  void choose(int index);
  std::function<void(RadioGroup&)> on_click;

 protected:
  // Up and Down choose the previous and next item.
  void handle_key(KeyEvent& e) override;
};

}  // namespace ui
