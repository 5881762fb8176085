// A settled voiceprint made directly from clips known to be the owner's.
#pragma once

#include <optional>
#include <vector>

#include "core/embedder.h"
#include "core/voiceprint.h"

namespace pellomar {

// Absent when the clips hold under one second in all.
std::optional<Voiceprint> enroll(const Embedder& embedder, const std::vector<Samples>& clips,
                                 float threshold);

}  // namespace pellomar
