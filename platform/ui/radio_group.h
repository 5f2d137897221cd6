// A group of mutually exclusive choices, read by its item index.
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
      : Control(owner, std::move(name)), items(std::move(items)), item_index_(item_index) {
    set_caption(std::move(caption));
  }
  ~RadioGroup() override;
  bool takes_focus() const override { return true; }

  std::vector<std::string> items;
  int item_index() const { return item_index_; }  // -1: no item chosen
  // Chooses an item (-1, or an index outside the items: none); on_click runs
  // when the choice changes.
  void set_item_index(int index);
  std::function<void(RadioGroup&)> on_click;

 protected:
  // Up and Down choose the previous and next item.
  void handle_key(KeyEvent& e) override;

 private:
  int item_index_;
};

}  // namespace ui
