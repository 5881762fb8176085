/*
 * Buffers incoming audio into whole chunks for the detector and hands back the finished segments
 * with their start in seconds. Both feeding and flushing end by emptying the detector's queue, so
 * no finished segment waits for a later call.
 */
#include "core/voice_detector.h"

#include "core/model_configs.h"
#include "core/model_error.h"
#include "core/sherpa_binding.h"

namespace pellomar {

VoiceDetector::VoiceDetector(const Models& models, const VoiceDetectorSettings& settings)
    : minSegmentSamples_(settings.minSegmentSamples) {
  VadSetup setup(models, settings);
  vad_ = SherpaOnnxCreateVoiceActivityDetector(&setup.config, VadSetup::bufferSeconds);
  if (!vad_) throw ModelError(models.vad + ": the voice-activity model could not be loaded");
  pending_.reserve(chunk);
}

VoiceDetector::~VoiceDetector() { SherpaOnnxDestroyVoiceActivityDetector(vad_); }

std::vector<Segment> VoiceDetector::feed(std::span<const float> samples) {
  pending_.insert(pending_.end(), samples.begin(), samples.end());
  size_t given = 0;
  // With 300 samples pending and 1000 new ones, two chunks (1024) go in and 276 stay.
  for (; given + chunk <= pending_.size(); given += chunk)
    SherpaOnnxVoiceActivityDetectorAcceptWaveform(vad_, pending_.data() + given, chunk);
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(given));
  return drain();
}

std::vector<Segment> VoiceDetector::flush() {
  SherpaOnnxVoiceActivityDetectorFlush(vad_);
  return drain();
}

bool VoiceDetector::isSpeaking() const {
  return SherpaOnnxVoiceActivityDetectorDetected(vad_) == 1;
}

std::vector<Segment> VoiceDetector::drain() {
  std::vector<Segment> out;
  while (SherpaOnnxVoiceActivityDetectorEmpty(vad_) != 1) {
    const SherpaOnnxSpeechSegment* s = SherpaOnnxVoiceActivityDetectorFront(vad_);
    // Too short a segment is skipped here but still popped below, or the loop would never end. The
    // samples are copied because the segment is destroyed afterwards.
    if (s && s->n >= static_cast<int32_t>(minSegmentSamples_))
      out.push_back(
          {s->start / static_cast<double>(sampleRate), Samples(s->samples, s->samples + s->n)});
    SherpaOnnxVoiceActivityDetectorPop(vad_);
    if (s) SherpaOnnxDestroySpeechSegment(s);
  }
  return out;
}

}  // namespace pellomar
