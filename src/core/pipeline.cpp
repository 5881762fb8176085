#include "core/pipeline.h"

#include "core/enroll.h"
#include "core/model_check.h"

namespace pellomar {
namespace {

const Models& checked(const Models& models, const ModelProbe* probe) {
  checkModels(models, probe);
  return models;
}

}  // namespace

Pipeline::Pipeline(const Models& models, const PipelineConfig& config, const ModelProbe* probe)
    : config_(config),
      vad_(checked(models, probe), config.minSilence),
      // Already checked above, so the extractor needs no probe of its own.
      extractor_(models.speaker, config.speakerThreads, nullptr),
      recognizer_(models, config.recognizerThreads) {}

std::vector<Segment> Pipeline::feed(std::span<const float> samples) { return vad_.feed(samples); }

std::vector<Segment> Pipeline::flush() { return vad_.flush(); }

OwnerCheck Pipeline::process(const Segment& segment) {
  return checkOwner(segment, voiceprint, extractor_, recognizer_, config_.ownerCheck);
}

std::string Pipeline::transcribe(std::span<const float> samples) const {
  return recognizer_.transcribe(samples).value_or(std::string());
}

std::optional<Voiceprint> Pipeline::enroll(const std::vector<Samples>& clips,
                                           float threshold) const {
  return pellomar::enroll(extractor_, clips, threshold);
}

}  // namespace pellomar
