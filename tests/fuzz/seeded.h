// What the seeded tests share: their settings from the environment and the
// draws they make.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <random>

namespace seeded {

using Random = std::mt19937_64;

// A whole-number setting from the environment, else `otherwise`.
inline unsigned long setting(const char* name, unsigned long otherwise) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtoul(v, nullptr, 10) : otherwise;
}

// A number from 0 to n - 1 (0 when n is 0).
inline std::size_t below(Random& r, std::size_t n) {
  return n == 0 ? 0 : static_cast<std::size_t>(r() % n);
}

}  // namespace seeded
