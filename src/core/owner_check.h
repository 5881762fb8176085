// The per-segment procedure: embed, run the voiceprint step, look for owner spans in long
// segments, and transcribe only the owner's stretches.
#pragma once

#include <optional>

#include "core/embedder.h"
#include "core/heard.h"
#include "core/learning.h"
#include "core/segment.h"
#include "core/transcriber.h"
#include "core/voiceprint.h"

namespace pellomar {

struct OwnerCheckSettings {
  LearningSettings learning;
  double splitSeconds = 3.0;      // segments this long are decided by owner spans
  float windowThreshold = 0.35f;  // mean window score of an owner cell
  double minSpanSeconds = 0.75;   // shortest owner span kept
};

struct OwnerCheck {
  Heard heard;
  bool recognitionFailed = false;  // a span could not be transcribed at all
};

// May replace *voiceprint.
OwnerCheck checkOwner(const Segment& segment, std::optional<Voiceprint>& voiceprint,
                      const Embedder& embedder, const Transcriber& transcriber,
                      const OwnerCheckSettings& settings);

}  // namespace pellomar
