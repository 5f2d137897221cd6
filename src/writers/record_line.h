// The record a writer forms, field after field, before it goes to the file.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace writers {

// The record being formed: a buffer kept at its full size, of which the first
// size() bytes are the record so far, so that adding to it, padding and cutting
// cost no more than the bytes they move.
class Line {
 public:
  std::size_t size() const { return size_; }
  char* data() { return buffer_.data(); }
  const char* data() const { return buffer_.data(); }
  char& operator[](std::size_t i) { return buffer_[i]; }
  operator std::string_view() const { return {buffer_.data(), size_}; }
  void clear() { size_ = 0; }
  // Bytes added at the end are undefined until written. (The few calls every
  // field makes are inlined: a call costs as much as the bytes they move.)
  [[gnu::always_inline]] void resize(std::size_t n) {
    if (n > buffer_.size()) [[unlikely]]
      grow(n);
    size_ = n;
  }
  [[gnu::always_inline]] Line& operator+=(std::string_view s) {
    const std::size_t at = size_;
    resize(size_ + s.size());
    copy(data() + at, s.data(), s.size());
    return *this;
  }
  [[gnu::always_inline]] void append(std::size_t n, char c) {
    const std::size_t at = size_;
    resize(size_ + n);
    fill(data() + at, c, n);
  }
  void insert(std::size_t at, std::size_t n, char c) {
    const std::size_t old = size_;
    resize(size_ + n);
    copy(data() + at + n, data() + at, old - at);
    fill(data() + at, c, n);
  }
  // Moves of the few bytes of a field without a call: two loads that may
  // overlap cover any size up to twice theirs, and both come before the stores,
  // so the source and the target may overlap too.
  [[gnu::always_inline]] static void copy(char* to, const char* from, std::size_t n) {
    if (n >= 8 && n <= 16) {
      std::uint64_t a, b;
      std::memcpy(&a, from, 8);
      std::memcpy(&b, from + n - 8, 8);
      std::memcpy(to, &a, 8);
      std::memcpy(to + n - 8, &b, 8);
    } else if (n >= 4 && n < 8) {
      std::uint32_t a, b;
      std::memcpy(&a, from, 4);
      std::memcpy(&b, from + n - 4, 4);
      std::memcpy(to, &a, 4);
      std::memcpy(to + n - 4, &b, 4);
    } else if (n > 0 && n < 4) {
      const char a = from[0], b = from[n / 2], c = from[n - 1];
      to[0] = a;
      to[n / 2] = b;
      to[n - 1] = c;
    } else if (n > 16) {
      std::memmove(to, from, n);
    }
  }
  static void fill(char* to, char c, std::size_t n) {
    if (n > 16) {
      std::memset(to, c, n);
      return;
    }
    for (std::size_t i = 0; i < n; ++i) to[i] = c;
  }
  void erase(std::size_t at, std::size_t n) {
    copy(data() + at, data() + at + n, size_ - at - n);
    size_ -= n;
  }

 private:
  [[gnu::noinline]] void grow(std::size_t n) { buffer_.resize(std::max(n, 2 * buffer_.size())); }

  std::string buffer_ = std::string(1024, '\0');
  std::size_t size_ = 0;
};

}  // namespace writers
