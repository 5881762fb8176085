// The numbers that steer learning the owner's voice and adapting to it.
#pragma once

#include <cstddef>

namespace pellomar {

inline constexpr double seedSeconds = 1.0;         // shortest segment remembered as a candidate
inline constexpr std::size_t maxCandidates = 200;  // the oldest are dropped first
inline constexpr double learnSeconds = 20.0;       // leader speech before the own threshold applies
inline constexpr double settleSeconds = 60.0;      // leader speech before the election can settle
inline constexpr double dominance = 2.0;           // leader over rival needed to settle
inline constexpr double giveUpSeconds = 240.0;     // candidate speech after which it settles anyway
inline constexpr int maxWindows = 40;  // cap on windows and on the old centroid's weight

struct LearningSettings {
  float learnThreshold = 0.4f;  // owner threshold while the leader has under learnSeconds
  float adaptThreshold = 0.6f;  // score a segment needs to move a settled centroid
  double shortSeconds = 1.2;    // segments shorter than this need shortMargin on top
  float shortMargin = 0.12f;
};

}  // namespace pellomar
