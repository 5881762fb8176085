// One election over the remembered segments: the leading voice and how much its rival spoke.
#pragma once

#include <optional>
#include <vector>

#include "core/candidate.h"
#include "core/samples.h"

namespace pellomar {

struct Speakers {
  Embedding centroid;  // unit-length centroid of the leading group
  double seconds;      // plain duration of the leading group's members
  double rival;        // plain duration of the second group's members, 0 without one
  int members;         // candidates in the leading group

  // Nothing exactly when there are no candidates. The leading group is the one whose
  // neighbours weigh most (loudness counts); with `leaderBySpeech`, the second group leads
  // instead when its members spoke longer, so a loud voice cannot lead on its level alone.
  static std::optional<Speakers> elect(const std::vector<Candidate>& candidates,
                                       bool leaderBySpeech = false);
};

}  // namespace pellomar
