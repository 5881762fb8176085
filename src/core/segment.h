// A stretch of speech cut by the voice-activity detector.
#pragma once

#include "core/samples.h"

namespace pellomar {

struct Segment {
  double start = 0;  // seconds of stream time since the pipeline's first sample
  Samples samples;   // 16 kHz mono
  double duration() const { return static_cast<double>(samples.size()) / sampleRate; }
};

}  // namespace pellomar
