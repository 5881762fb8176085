/*
 * Scales and compares embeddings; for two unit vectors the dot product is their cosine.
 */
#include "core/samples.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

Embedding normalized(std::span<const float> v) {
  Embedding out(v.begin(), v.end());
  if (v.empty()) return out;
  float s = 0.0f;
  for (float x : v) s += x * x;
  // Negated so that a NaN sum returns here too.
  if (!(s > 0.0f)) return out;
  float norm = std::sqrt(s);
  for (float& x : out) x /= norm;
  return out;
}

float similarity(std::span<const float> a, std::span<const float> b) {
  size_t n = std::min(a.size(), b.size());
  float sum = 0.0f;
  for (size_t i = 0; i < n; ++i) sum += a[i] * b[i];
  return sum;
}

}  // namespace pellomar
