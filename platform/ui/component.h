// Components with an owner and a name. An owner destroys what it owns, the last
// created first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Component {
 public:
  explicit Component(Component* owner = nullptr, std::string name = {});
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Component* owner() const { return owner_; }
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::vector<Component*>& components() const { return owned_; }
  // An owned component by name, without regard to case; nullptr when none.
  Component* find(std::string_view name) const;

 private:
  Component* owner_;
  std::string name_;
  std::vector<Component*> owned_;
};

}  // namespace ui
