// Hand-made speaker embeddings: each voice is an axis, so voices are exactly orthogonal and a
// chosen similarity is exact.
#pragma once

#include <cmath>
#include <cstddef>

#include "core/samples.h"

namespace pellomar::testing {

inline constexpr std::size_t dims = 192;

inline Embedding axis(std::size_t k, std::size_t n = dims) {
  Embedding e(n, 0.0f);
  e[k] = 1.0f;
  return e;
}

// Unit vector whose similarity with axis(0) is exactly `a`; the rest lies along axis(1).
inline Embedding towards(float a, std::size_t n = dims) {
  Embedding e(n, 0.0f);
  e[0] = a;
  e[1] = std::sqrt(1.0f - a * a);
  return e;
}

// Unit vector at `degrees` in the plane of axis(0) and axis(1).
inline Embedding angle(double degrees, std::size_t n = dims) {
  Embedding e(n, 0.0f);
  double r = degrees * std::acos(-1.0) / 180.0;
  e[0] = static_cast<float>(std::cos(r));
  e[1] = static_cast<float>(std::sin(r));
  return e;
}

}  // namespace pellomar::testing
