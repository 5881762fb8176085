#include "core/pipeline.h"

#include <cstdio>

#include "core/enroll.h"
#include "core/model_check.h"
#include "core/owner_check.h"

namespace pellomar {
namespace {

const Models& checked(const Models& models) {
  checkModels(models);
  return models;
}

}  // namespace

Pipeline::Pipeline(const Models& models, int threads, float minSilence)
    : vad_(checked(models), minSilence),
      extractor_(models.speaker, threads),
      recognizer_(models, threads) {}

std::vector<Segment> Pipeline::feed(std::span<const float> samples) { return vad_.feed(samples); }

std::vector<Segment> Pipeline::flush() { return vad_.flush(); }

Heard Pipeline::process(const Segment& segment) {
  OwnerCheckSettings settings{{learnThreshold, adaptThreshold, shortSeconds, shortMargin},
                              splitSeconds,
                              windowThreshold,
                              minSpanSeconds};
  OwnerCheck check = checkOwner(segment, voiceprint, extractor_, recognizer_, settings);
  if (check.recognitionFailed && !recognitionFailureLogged_) {
    // Reported once: the segment still counts as heard, with what text could be had.
    std::fprintf(stderr,
                 "pellomar: speech recognition failed; accepted speech is kept without "
                 "its text\n");
    recognitionFailureLogged_ = true;
  }
  return check.heard;
}

std::vector<WindowScore> Pipeline::windowScores(std::span<const float> samples,
                                                std::span<const float> centroid, double window,
                                                double hop) const {
  return pellomar::windowScores(extractor_, samples, centroid, window, hop);
}

std::vector<Span> Pipeline::ownerSpans(std::span<const float> samples,
                                       std::span<const float> centroid) const {
  auto scores = pellomar::windowScores(extractor_, samples, centroid, 1.5, 0.5);
  return pellomar::ownerSpans(scores, samples.size(), windowThreshold, minSpanSeconds);
}

std::string Pipeline::transcribe(std::span<const float> samples) const {
  return recognizer_.transcribe(samples).value_or(std::string());
}

std::optional<Voiceprint> Pipeline::enroll(const std::vector<Samples>& clips,
                                           float threshold) const {
  return pellomar::enroll(extractor_, clips, threshold);
}

}  // namespace pellomar
