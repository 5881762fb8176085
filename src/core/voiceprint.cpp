/*
 * Tells how far the election has come and scores embeddings against the centroid.
 */
#include "core/voiceprint.h"

namespace pellomar {

bool Voiceprint::electing() const { return candidates.has_value(); }

bool Voiceprint::learning(const LearningSettings& settings) const {
  if (!candidates || !learnedSeconds) return false;
  // With dominance 2, 30 s against a rival's 20 s is still learning.
  return *learnedSeconds < settings.learnSeconds ||
         *learnedSeconds < settings.dominance * rivalSeconds.value_or(0.0);
}

float Voiceprint::score(std::span<const float> embedding) const {
  return similarity(centroid, embedding);
}

}  // namespace pellomar
