/*
 * Joins the detector, the speaker extractor and the recognizer into one path: feed and flush cut
 * the stream into segments, and decide sends each one to the usual or the strict owner check. Both
 * checks work on the same voiceprint, which a decision may replace, so the order of segments
 * matters. Strict mode may also leave segments in held_ for a later call to decide or release.
 */
#include "core/pipeline.h"

#include <algorithm>

#include "core/enroll.h"
#include "core/model_check.h"
#include "core/strict_owner_check.h"

namespace pellomar {
namespace {

// Lets the check run inside the initializer list: models_ is declared before the detector,
// extractor and recognizer, so a ModelError leaves before any of them loads.
const Models& checked(const Models& models, const ModelProbe* probe) {
  checkModels(models, probe);
  return models;
}

}  // namespace

Pipeline::Pipeline(const Models& models, const PipelineConfig& config, const ModelProbe* probe)
    : config_(config),
      models_(checked(models, probe)),
      vad_(models_, config.voiceDetector),
      // Already checked above, so the extractor needs no probe of its own.
      extractor_(models.speaker, config.speakerThreads, nullptr),
      recognizer_(models, config.recognizerThreads),
      held_(static_cast<size_t>(config.ownerCheck.strict.holdSeconds * sampleRate)) {}

std::vector<Segment> Pipeline::feed(std::span<const float> samples) { return vad_.feed(samples); }

std::vector<Segment> Pipeline::flush() { return vad_.flush(); }

OwnerCheck Pipeline::process(const Segment& segment) {
  return checkOwner(segment, voiceprint, extractor_, recognizer_, config_.ownerCheck);
}

std::vector<Decision> Pipeline::decide(const Segment& segment, bool strict) {
  // The usual path leaves held_ alone; segments held earlier stay there until decideHeldUsually,
  // finishHeld or forgetHeld.
  if (!strict) return {Decision{process(segment)}};
  return checkOwnerStrictly(segment, voiceprint, held_, groups, extractor_, recognizer_,
                            config_.ownerCheck);
}

std::vector<Decision> Pipeline::finishHeld() {
  if (held_.empty()) return {};
  // Qualified because the member of the same name hides the free function.
  return pellomar::finishHeld(held_, voiceprint, extractor_, recognizer_, config_.ownerCheck);
}

std::vector<Decision> Pipeline::decideHeldUsually() {
  if (held_.empty()) return {};
  return pellomar::decideHeldUsually(held_, voiceprint, extractor_, recognizer_,
                                     config_.ownerCheck);
}

std::string Pipeline::transcribe(std::span<const float> samples) const {
  // A failed transcription comes back as an empty string, so callers cannot tell it from an empty
  // text.
  return recognizer_.transcribe(samples).value_or(std::string());
}

std::vector<Samples> Pipeline::speechIn(const std::vector<Samples>& clips) const {
  std::vector<Samples> speech;
  for (const Samples& clip : clips) {
    VoiceDetector vad(models_, config_.voiceDetector);
    std::vector<Segment> segments;
    // In tenths of a second, as files are fed, so no segment outgrows the detector's buffer.
    constexpr size_t block = sampleRate / 10;
    // The last block may be short: 4000 samples at 16 kHz go in as 1600, 1600 and 800.
    for (size_t at = 0; at < clip.size(); at += block) {
      auto found = vad.feed(std::span(clip).subspan(at, std::min(block, clip.size() - at)));
      segments.insert(segments.end(), found.begin(), found.end());
    }
    // Collects speech still open when the clip ends.
    auto last = vad.flush();
    segments.insert(segments.end(), last.begin(), last.end());
    for (Segment& s : segments) speech.push_back(std::move(s.samples));
  }
  return speech;
}

std::optional<Voiceprint> Pipeline::enroll(const std::vector<Samples>& clips,
                                           float threshold) const {
  return pellomar::enroll(extractor_, clips, threshold);
}

}  // namespace pellomar
