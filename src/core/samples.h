// The model sample format and the vector helpers every speaker embedding goes through.
#pragma once

#include <span>
#include <vector>

namespace pellomar {

// Model samples: 32-bit float, one channel, this many per second.
inline constexpr int sampleRate = 16000;

using Samples = std::vector<float>;
using Embedding = std::vector<float>;

// Scales a vector to unit length; empty and all-zero (or NaN-sum) vectors come back unchanged.
Embedding normalized(std::span<const float> v);

// Dot product over the shorter of the two lengths, summed in float in index order.
float similarity(std::span<const float> a, std::span<const float> b);

}  // namespace pellomar
