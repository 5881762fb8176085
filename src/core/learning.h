// The numbers that steer learning the owner's voice and adapting to it.
#pragma once

#include <cstddef>

namespace pellomar {

struct LearningSettings {
  double seedSeconds = 1.0;         // shortest segment remembered as a candidate
  std::size_t maxCandidates = 200;  // the oldest are dropped first
  double learnSeconds = 20.0;       // leader speech before the own threshold applies
  // Leader speech before the usual election can close and let its candidates go; the leader
  // must also have `dominance` times its rival's speech.
  double closeElectionSeconds = 60.0;
  double dominance = 2.0;        // leader over rival needed to settle
  double giveUpSeconds = 240.0;  // candidate speech after which the election closes anyway
  int maxWindows = 40;           // cap on windows and on the old centroid's weight
  float startThreshold = 0.42f;  // the threshold a voiceprint learned from nothing starts with
  float learnThreshold = 0.4f;   // owner threshold while the leader has under learnSeconds
  float adaptThreshold = 0.6f;   // score a segment needs to move a settled centroid
  double adaptMinSeconds = 1.5;  // shortest segment trusted to move a settled centroid
  double shortSeconds = 1.2;     // segments shorter than this need shortMargin on top
  float shortMargin = 0.12f;
};

}  // namespace pellomar
