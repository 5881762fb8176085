/*
 * Measures a block's level; the early return keeps an empty block from dividing by zero.
 */
#include "core/rms.h"

#include <cmath>

namespace pellomar {

float rms(std::span<const float> samples) {
  if (samples.empty()) return 0.0f;
  float sum = 0.0f;
  for (float x : samples) sum += x * x;
  return std::sqrt(sum / static_cast<float>(samples.size()));
}

}  // namespace pellomar
