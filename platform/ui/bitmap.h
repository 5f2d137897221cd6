// A picture held in memory: its encoded bytes and its size, read from the
// header of a BMP or PNG image.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace ui {

class Bitmap {
 public:
  // nullptr when the data is no BMP or PNG picture.
  static std::unique_ptr<Bitmap> load(std::string_view data);
  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& data() const { return data_; }
  bool is_png() const { return png_; }

 private:
  Bitmap() = default;
  std::string data_;
  int width_ = 0, height_ = 0;
  bool png_ = false;
};

}  // namespace ui
