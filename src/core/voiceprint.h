// What the owner sounds like: the centroid the owner check compares against, and, while the
// owner is still being elected, the remembered segments the election runs over.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/candidate.h"
#include "core/learning.h"
#include "core/samples.h"

namespace pellomar {

struct Voiceprint {
  Embedding centroid;   // unit-length mean embedding of the owner's voice
  int windows = 0;      // how many embeddings the centroid stands for
  float threshold = 0;  // minimum whole-segment score once learning is done
  // Present only while electing, and then all three together.
  std::optional<double> learnedSeconds;              // speech in the leading group
  std::optional<double> rivalSeconds;                // speech in the second group, 0 without one
  std::optional<std::vector<Candidate>> candidates;  // oldest first

  // The election is still open (an empty list counts).
  bool electing() const;
  // The leader has too little speech, or too little over the rival, to be trusted yet.
  bool learning(const LearningSettings& settings = {}) const;
  // Similarity of the centroid to an embedding; 0 when either is empty.
  float score(std::span<const float> embedding) const;
};

}  // namespace pellomar
