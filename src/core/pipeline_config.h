// How one speech pipeline is built and how it decides: filled once by the program, then
// handed down unchanged.
#pragma once

#include <optional>
#include <string>

#include "core/owner_check.h"
#include "core/voice_detector_settings.h"

namespace pellomar {

struct PipelineConfig {
  // ONNX Runtime threads per model session (the detector always runs on one). Each thread past
  // the first spins after every run: the small speaker model gains nothing from a second one
  // (bench-model_threads: 2.6 % of a core against 3.3 % in silence, 4.5 % against 5.7 % in
  // speech, identical results). The recognizer keeps two, for the real model's latency.
  int speakerThreads = 1;
  int recognizerThreads = 2;
  VoiceDetectorSettings voiceDetector;  // how the stream is cut into segments
  OwnerCheckSettings ownerCheck;

  // Why the record cannot be used, in words for the user; nothing when it can.
  std::optional<std::string> validate() const;
  std::string toString() const;
};

}  // namespace pellomar
