/*
 * Links menu items with the list that shows them and finds items by shortcut. The lists hold plain
 * pointers, since the items belong to their owner component; each destructor clears the other
 * side's pointer, so list and item may go in either order.
 */
#include "platform/ui/menu.h"

#include <algorithm>
#include <stdexcept>

namespace ui {

MenuItems::~MenuItems() {
  for (MenuItem* item : items_) item->container_ = nullptr;
}

MenuItem& MenuItems::add(std::string name, std::string caption, std::string_view shortcut,
                         Action action) {
  auto* item = new MenuItem(item_owner(), std::move(name), std::move(caption));
  // The item is listed only after its shortcut has parsed, so a failed add leaves the menu
  // unchanged.
  try {
    item->set_shortcut(shortcut);
  } catch (...) {
    delete item;
    throw;
  }
  item->on_click = std::move(action);
  item->container_ = this;
  items_.push_back(item);
  return *item;
}

MenuItem* MenuItems::item_for(const KeyStroke& stroke) const {
  // Items without a shortcut hold the empty stroke and would match it.
  if (stroke.empty()) return nullptr;
  for (MenuItem* item : items_) {
    // A hidden or disabled item closes off its whole submenu.
    if (!item->visible) continue;
    if (item->enabled && item->shortcut() == stroke) return item;
    if (item->enabled)
      if (MenuItem* sub = item->item_for(stroke)) return sub;
  }
  return nullptr;
}

MenuItem::MenuItem(Component* owner, std::string name, std::string caption)
    : Component(owner, std::move(name)), caption_(std::move(caption)) {}

MenuItem::~MenuItem() {
  if (container_) std::erase(container_->items_, this);
}

void MenuItem::set_shortcut(std::string_view text) {
  const auto s = parse_key_stroke(text);
  if (!s) throw std::invalid_argument("not a shortcut: " + std::string(text));
  shortcut_ = *s;
}

void MenuItem::click() {
  if (on_click) on_click();
}

PopupMenu::PopupMenu(Component* owner, std::string name) : Component(owner, std::move(name)) {}
PopupMenu::~PopupMenu() = default;

bool PopupMenu::shortcut(KeyEvent& e) {
  MenuItem* item = item_for(e.stroke());
  if (!item) return false;
  e.handled = true;
  item->click();
  return true;
}

void PopupMenu::popup() {
  if (on_popup) on_popup(*this);
}

}  // namespace ui
