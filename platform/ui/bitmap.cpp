/*
 * Recognises a BMP or PNG by its signature, takes the size from the header and keeps a copy of all
 * the bytes; no pixels are decoded.
 */
#include "platform/ui/bitmap.h"

#include <cstdint>
#include <cstdlib>

namespace ui {
namespace {

// Neither reader checks bounds, so load() tests the size first. Bytes 10 27 00 00 give 0x2710.
std::uint32_t le32(std::string_view d, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(d[at + i]);
  return v;
}

std::uint32_t be32(std::string_view d, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(d[at + i]);
  return v;
}

}  // namespace

std::unique_ptr<Bitmap> Bitmap::load(std::string_view d) {
  std::unique_ptr<Bitmap> b(new Bitmap);
  // 26 bytes reach the end of the height at offset 22. A file shorter than its declared size is
  // refused.
  if (d.size() >= 26 && d.substr(0, 2) == "BM" && le32(d, 2) <= d.size() && le32(d, 14) >= 12) {
    if (le32(d, 14) == 12) {  // OS/2 header: 16-bit sizes
      b->width_ = static_cast<unsigned char>(d[18]) | static_cast<unsigned char>(d[19]) << 8;
      b->height_ = static_cast<unsigned char>(d[20]) | static_cast<unsigned char>(d[21]) << 8;
    } else {
      b->width_ = static_cast<std::int32_t>(le32(d, 18));
      // A negative height marks rows stored from the top down; -480 is kept as 480.
      b->height_ = std::abs(static_cast<std::int32_t>(le32(d, 22)));
    }
  } else if (d.size() >= 24 && d.substr(0, 8) == "\x89PNG\r\n\x1a\n" && d.substr(12, 4) == "IHDR") {
    b->width_ = static_cast<int>(be32(d, 16));
    b->height_ = static_cast<int>(be32(d, 20));
    b->png_ = true;
  } else {
    return nullptr;
  }
  // Also catches PNG sizes from 2^31 up, which turn negative as int.
  if (b->width_ <= 0 || b->height_ <= 0) return nullptr;
  b->data_ = std::string(d);
  return b;
}

}  // namespace ui
