// The silent abort: ends the current handler and its callers without a message.
#pragma once

#include <exception>

namespace ui {

class Abort : public std::exception {
 public:
  ~Abort() override;
  const char* what() const noexcept override;
};

[[noreturn]] void abort_silently();

}  // namespace ui
