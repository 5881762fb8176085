#include "core/voiceprint.h"

#include "core/learning.h"

namespace pellomar {

bool Voiceprint::electing() const { return candidates.has_value(); }

bool Voiceprint::learning() const {
  if (!candidates || !learnedSeconds) return false;
  return *learnedSeconds < learnSeconds || *learnedSeconds < dominance * rivalSeconds.value_or(0.0);
}

float Voiceprint::score(std::span<const float> embedding) const {
  return similarity(centroid, embedding);
}

}  // namespace pellomar
