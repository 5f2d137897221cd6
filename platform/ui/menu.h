// Popup menus: items with captions, enabled and visible states, a check mark,
// a shortcut and a click action; items may hold items of their own. A caption
// "-" makes a separator.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/component.h"
#include "platform/ui/control.h"
#include "platform/ui/keys.h"

namespace ui {

class MenuItem;

// An ordered list of menu items: a popup menu, or an item with a submenu.
class MenuItems {
 public:
  MenuItems() = default;
  MenuItems(const MenuItems&) = delete;
  MenuItems& operator=(const MenuItems&) = delete;

  const std::vector<MenuItem*>& items() const { return items_; }
  // A new item at the end, owned by `owner` (the menu's owner when nullptr).
  // `shortcut` is parsed by parse_key_stroke; a text naming no key fails with
  // std::invalid_argument.
  MenuItem& add(std::string name, std::string caption, std::string_view shortcut = {},
                Action action = {});
  // The enabled, visible item (searched through visible submenus) with this
  // shortcut; nullptr when none.
  MenuItem* item_for(const KeyStroke& stroke) const;

 protected:
  ~MenuItems();
  virtual Component* item_owner() = 0;

 private:
  friend class MenuItem;
  std::vector<MenuItem*> items_;
};

class MenuItem : public Component, public MenuItems {
 public:
  MenuItem(Component* owner, std::string name, std::string caption = {});
  ~MenuItem() override;

  const std::string& caption() const { return caption_; }
  void set_caption(std::string caption) { caption_ = std::move(caption); }
  bool is_separator() const { return caption_ == "-"; }
  const KeyStroke& shortcut() const { return shortcut_; }
  void set_shortcut(const KeyStroke& s) { shortcut_ = s; }
  // Fails with std::invalid_argument when the text names no key.
  void set_shortcut(std::string_view text);

  bool enabled = true;
  bool visible = true;
  bool checked = false;
  Action on_click;

  // Runs the click action (whatever the item's state: a program's click).
  void click();
  // The menu or item that lists this item; nullptr when none.
  MenuItems* container() const { return container_; }

 private:
  friend class MenuItems;
  Component* item_owner() override { return owner() ? owner() : this; }

  std::string caption_;
  KeyStroke shortcut_;
  MenuItems* container_ = nullptr;
};

class PopupMenu : public Component, public MenuItems {
 public:
  explicit PopupMenu(Component* owner = nullptr, std::string name = {});
  ~PopupMenu() override;

  // Clicks the item whose shortcut the key is, and marks the key handled.
  // Returns whether an item was clicked.
  bool shortcut(KeyEvent& e);
  // The person opens the menu: on_popup runs (to adjust the items).
  void popup();
  std::function<void(PopupMenu&)> on_popup;

 private:
  Component* item_owner() override { return owner() ? owner() : this; }
};

}  // namespace ui
