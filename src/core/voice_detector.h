// The sherpa-onnx voice-activity detector, fed in fixed 512-sample chunks.
#pragma once

#include <span>
#include <vector>

#include "core/models.h"
#include "core/segment.h"
#include "core/voice_detector_settings.h"

struct SherpaOnnxVoiceActivityDetector;

namespace pellomar {

class VoiceDetector {
 public:
  // The model's own window: every chunk is one.
  static constexpr size_t chunk = 512;

  // Throws ModelError when the detector cannot be created.
  VoiceDetector(const Models& models, const VoiceDetectorSettings& settings);
  ~VoiceDetector();
  VoiceDetector(const VoiceDetector&) = delete;
  VoiceDetector& operator=(const VoiceDetector&) = delete;

  // Gives every whole chunk to the detector and keeps the remainder for the next call.
  std::vector<Segment> feed(std::span<const float> samples);
  // Ends the stream; samples still pending are not given to the detector first.
  std::vector<Segment> flush();
  bool isSpeaking() const;
  size_t pendingCount() const { return pending_.size(); }

 private:
  std::vector<Segment> drain();

  const size_t minSegmentSamples_;
  const SherpaOnnxVoiceActivityDetector* vad_;
  Samples pending_;
};

}  // namespace pellomar
