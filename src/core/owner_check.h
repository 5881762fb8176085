// The per-segment procedure: embed, run the voiceprint step, look for owner spans in long
// segments, and transcribe only the owner's stretches.
#pragma once

#include <optional>

#include "core/embedder.h"
#include "core/heard.h"
#include "core/learning.h"
#include "core/segment.h"
#include "core/strict_settings.h"
#include "core/transcriber.h"
#include "core/voiceprint.h"

namespace pellomar {

struct OwnerCheckSettings {
  LearningSettings learning;
  double splitSeconds = 3.0;      // segments this long are decided by owner spans
  float windowThreshold = 0.35f;  // mean window score of an owner cell
  double minSpanSeconds = 0.75;   // shortest owner span kept
  StrictSettings strict;          // the opt-in strict mode; off by default

  // The leader speech after which the voice counts as learned in the mode: learnSeconds, or in
  // strict mode its own settleSeconds.
  double secondsToLearn(bool strictMode) const {
    return strictMode ? strict.settleSeconds : learning.learnSeconds;
  }
};

struct OwnerCheck {
  Heard heard;
  bool recognitionFailed = false;  // a span could not be transcribed at all
};

// Why a held segment was let go undecided.
enum class Undecided {
  budget,     // the held audio was over its budget
  unsettled,  // the file or the listening ended before the voice settled
};

// One segment's outcome as the engine reports it. In strict mode a segment may be decided
// later than it was heard, or let go undecided.
struct Decision {
  OwnerCheck check;
  bool held = false;     // heard while electing, and decided (or dropped) only now
  bool dropped = false;  // let go undecided, for `why`
  Undecided why = Undecided::budget;
};

// Transcribes `spans` of `samples` into `result` and marks it accepted.
void transcribeSpans(OwnerCheck& result, std::span<const float> samples, std::vector<Span> spans,
                     const Transcriber& transcriber);

// May replace *voiceprint.
OwnerCheck checkOwner(const Segment& segment, std::optional<Voiceprint>& voiceprint,
                      const Embedder& embedder, const Transcriber& transcriber,
                      const OwnerCheckSettings& settings);

}  // namespace pellomar
