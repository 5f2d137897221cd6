// Errors the module shares across its parts.
#pragma once

#include <stdexcept>

// A text that does not convert to the number or value asked for.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
