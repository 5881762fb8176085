// Level of a block of samples.
#pragma once

#include <span>

namespace pellomar {

// Square root of the mean of the squared samples, in 32-bit arithmetic; 0 for no samples.
float rms(std::span<const float> samples);

}  // namespace pellomar
