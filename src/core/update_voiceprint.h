// The voiceprint step run once for every speech segment: elect or adapt, and decide whether
// the segment as a whole is the owner's.
#pragma once

#include <optional>
#include <span>

#include "core/learning.h"
#include "core/samples.h"
#include "core/strict_settings.h"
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

// Strict mode's election step, for no voiceprint or an electing one: the leader is the voice
// that spoke longest, and the election settles only when it has `strict.settleSeconds` and
// `dominance` times its rival's speech (never by giving up). Nothing is accepted: `accepted`
// is always false and there is no span centroid.
VoiceprintStep electStrictly(std::optional<Voiceprint>& voiceprint, std::span<const float> e,
                             double dur, std::span<const float> samples,
                             const StrictSettings& strict, const LearningSettings& settings = {});

// Blends `e` into a settled centroid, the old one weighted min(windows, maxWindows).
void blendIntoCentroid(Voiceprint& voiceprint, std::span<const float> e,
                       const LearningSettings& settings);

}  // namespace pellomar
