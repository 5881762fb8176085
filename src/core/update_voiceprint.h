// The voiceprint step run once for every speech segment: elect or adapt, and decide whether
// the segment as a whole is the owner's.
#pragma once

#include <optional>
#include <span>

#include "core/learning.h"
#include "core/samples.h"
#include "core/voiceprint.h"

namespace pellomar {

struct VoiceprintStep {
  std::optional<float> score;             // absent only when no election could be held
  bool accepted = false;                  // the whole segment counts as the owner's
  std::optional<Embedding> spanCentroid;  // what owner stretches of long segments are sought with
};

// `e` is the segment's unit-length embedding, `dur` its length in seconds, `samples` its audio
// (read only for a new candidate's level). Replaces *voiceprint per the learning rules.
VoiceprintStep updateVoiceprint(std::optional<Voiceprint>& voiceprint, std::span<const float> e,
                                double dur, std::span<const float> samples,
                                const LearningSettings& settings = {});

}  // namespace pellomar
