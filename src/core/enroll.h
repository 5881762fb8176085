// A settled voiceprint made directly from clips known to be the owner's.
#pragma once

#include <optional>
#include <vector>

#include "core/embedder.h"
#include "core/voiceprint.h"

namespace pellomar {

// The least audio a voiceprint is made from.
inline constexpr size_t minEnrollSamples = sampleRate;

// Absent when the clips hold under minEnrollSamples in all.
std::optional<Voiceprint> enroll(const Embedder& embedder, const std::vector<Samples>& clips,
                                 float threshold);

}  // namespace pellomar
