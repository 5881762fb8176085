// The speech pipeline of one model load: owns the detector, the speaker extractor and the
// recognizer, cuts the stream into segments and checks each one against the owner's voice.
// Not thread-safe: the engine drives it from its one serial queue.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/heard.h"
#include "core/learning.h"
#include "core/models.h"
#include "core/owner_spans.h"
#include "core/recognizer.h"
#include "core/segment.h"
#include "core/speaker_extractor.h"
#include "core/voice_detector.h"
#include "core/voiceprint.h"

namespace pellomar {

class Pipeline {
 public:
  // Checks the model files first (a malformed one would end the process inside sherpa-onnx),
  // then loads them. Throws ModelError naming the file that failed.
  Pipeline(const Models& models, int threads, float minSilence);

  // Segmentation.
  std::vector<Segment> feed(std::span<const float> samples);
  std::vector<Segment> flush();
  bool isSpeaking() const { return vad_.isSpeaking(); }
  size_t pendingCount() const { return vad_.pendingCount(); }

  // The owner check of one segment; may replace `voiceprint`.
  Heard process(const Segment& segment);
  Embedding embed(std::span<const float> samples) const { return extractor_.embed(samples); }
  std::vector<WindowScore> windowScores(std::span<const float> samples,
                                        std::span<const float> centroid, double window,
                                        double hop) const;
  std::vector<Span> ownerSpans(std::span<const float> samples,
                               std::span<const float> centroid) const;
  std::string transcribe(std::span<const float> samples) const;
  std::optional<Voiceprint> enroll(const std::vector<Samples>& clips, float threshold) const;

  const SpeakerExtractor& extractor() const { return extractor_; }

  std::optional<Voiceprint> voiceprint;
  float learnThreshold = 0.4f;
  float adaptThreshold = 0.6f;
  double shortSeconds = 1.2;
  float shortMargin = 0.12f;
  double splitSeconds = 3.0;
  float windowThreshold = 0.35f;
  double minSpanSeconds = 0.75;

 private:
  VoiceDetector vad_;
  SpeakerExtractor extractor_;
  Recognizer recognizer_;
  bool recognitionFailureLogged_ = false;
};

}  // namespace pellomar
