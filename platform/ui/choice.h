// Choice controls: a check box, a radio button (checking one unchecks the
// radio buttons beside it, on the same parent) and a combo box (a list of
// items with the index of the chosen one and its text).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace ui {

class CheckBox : public Control {
 public:
  using Control::Control;
  ~CheckBox() override;
  bool takes_focus() const override { return true; }

  bool checked() const { return checked_; }
  // on_click runs when the state changes.
  void set_checked(bool checked);
  std::function<void(CheckBox&)> on_click;

 protected:
  void handle_key(KeyEvent& e) override;  // Space toggles

 private:
  bool checked_ = false;
};

class RadioButton : public Control {
 public:
  using Control::Control;
  ~RadioButton() override;
  bool takes_focus() const override { return true; }

  bool checked() const { return checked_; }
  // Checking unchecks the other radio buttons on the same parent; on_click
  // runs for the button checked.
  void set_checked(bool checked);
  std::function<void(RadioButton&)> on_click;

 protected:
  void handle_key(KeyEvent& e) override;  // Space checks

 private:
  bool checked_ = false;
};

class ComboBox : public Control {
 public:
  using Control::Control;
  ~ComboBox() override;
  bool takes_focus() const override { return true; }

  std::vector<std::string> items;
  // A list only offers its items; otherwise any text can be typed.
  bool list_only = true;

  int item_index() const { return item_index_; }
  // -1 chooses nothing and empties the text; on_change runs when it changes.
  void set_item_index(int index);
  std::string text() const override { return text_; }
  // Chooses the item of that text (the first one, compared exactly); a list
  // without it chooses nothing and keeps the text empty.
  void set_text(const std::string& text) override;
  std::function<void(ComboBox&)> on_change;
  // A person picked an item from the open list.
  std::function<void(ComboBox&)> on_select;

 protected:
  // Up and Down choose the previous and next item.
  void handle_key(KeyEvent& e) override;

 private:
  int item_index_ = -1;
  std::string text_;
};

}  // namespace ui
