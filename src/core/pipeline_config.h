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
  // the first spins after every run, and sherpa-onnx's C API offers no way to stop it, so both
  // take one (bench-model_threads, stand-in models, results identical: speaker and recognizer
  // on two 4.1 % of a core in speech, the speaker on one 3.4 %, both on one 1.2 %). A segment
  // is transcribed behind a queue, so a slower recognition delays only its packet.
  int speakerThreads = 1;
  int recognizerThreads = 1;
  VoiceDetectorSettings voiceDetector;  // how the stream is cut into segments
  OwnerCheckSettings ownerCheck;

  // Why the record cannot be used, in words for the user; nothing when it can.
  std::optional<std::string> validate() const;
  std::string toString() const;
};

}  // namespace pellomar
