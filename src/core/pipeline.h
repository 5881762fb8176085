// The speech pipeline of one model load: owns the detector, the speaker extractor and the
// recognizer, cuts the stream into segments and checks each one against the owner's voice.
// Not thread-safe: the engine drives it from its one serial queue.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/held_segments.h"
#include "core/model_probe.h"
#include "core/models.h"
#include "core/owner_check.h"
#include "core/pipeline_config.h"
#include "core/recognizer.h"
#include "core/segment.h"
#include "core/speaker_extractor.h"
#include "core/voice_detector.h"
#include "core/voice_groups.h"
#include "core/voiceprint.h"

namespace pellomar {

class Pipeline {
 public:
  // Checks the model files first through `probe` (a malformed one would end the process
  // inside sherpa-onnx), then loads them. Throws ModelError naming the file that failed.
  Pipeline(const Models& models, const PipelineConfig& config, const ModelProbe* probe);

  // Segmentation.
  std::vector<Segment> feed(std::span<const float> samples);
  std::vector<Segment> flush();
  bool isSpeaking() const { return vad_.isSpeaking(); }
  size_t pendingCount() const { return vad_.pendingCount(); }

  // The owner check of one segment; may replace `voiceprint`. Says too whether a stretch
  // could not be transcribed at all (the segment then keeps what text could be had).
  OwnerCheck process(const Segment& segment);
  // What the engine runs for every segment, in the mode it is in: the one place that chooses
  // between the owner check above (one decision, exactly process's) and strict mode's, which
  // may hold the segment (no decision yet) or decide held ones with it. A switch of mode
  // applies from the next segment, to a settled voice straight away.
  std::vector<Decision> decide(const Segment& segment, bool strict);
  // Strict mode switched off: the held segments decided by the usual rules
  // (decideHeldUsually), oldest first; none when nothing is held.
  std::vector<Decision> decideHeldUsually();
  // Strict mode: the segments held while electing; forgetHeld() lets them go undecided, for
  // a voice reset.
  const HeldSegments& held() const { return held_; }
  void forgetHeld() { held_.release(); }
  // The end of a file or of listening, in strict mode: what is held is decided against a
  // settled voice, or let go undecided before there is one (finishHeld).
  std::vector<Decision> finishHeld();
  std::string transcribe(std::span<const float> samples) const;
  // The speech the detector finds in each clip, in order. A detector of its own does the
  // cutting, so the stream's segmentation is left as it was. Throws ModelError when that
  // detector cannot be created.
  std::vector<Samples> speechIn(const std::vector<Samples>& clips) const;
  std::optional<Voiceprint> enroll(const std::vector<Samples>& clips, float threshold) const;
  // How many numbers the speaker model's embeddings have.
  int speakerDimension() const { return extractor_.dimension(); }

  std::optional<Voiceprint> voiceprint;
  // Strict mode's voice groups, remembered between runs beside the voiceprint.
  VoiceGroups groups;

 private:
  const PipelineConfig config_;
  const Models models_;
  VoiceDetector vad_;
  SpeakerExtractor extractor_;
  Recognizer recognizer_;
  HeldSegments held_;
};

}  // namespace pellomar
