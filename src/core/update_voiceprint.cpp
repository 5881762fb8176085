/*
 * Moves the voiceprint on by one speech segment and judges that segment with it. While the
 * voiceprint is absent or still holds candidates, a usable segment joins the list and an election
 * over the whole list rebuilds the record. Once an election settles, the new record carries no
 * candidates, which sends the next updateVoiceprint call to scoring and gradual blending instead.
 * The strict entry goes straight to the election, so it needs a voiceprint that is absent or
 * electing.
 */
#include "core/update_voiceprint.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/rms.h"
#include "core/speakers.h"

namespace pellomar {
namespace {

bool allFinite(std::span<const float> v) {
  return std::all_of(v.begin(), v.end(), [](float x) { return std::isfinite(x); });
}

VoiceprintStep adapt(Voiceprint& voiceprint, std::span<const float> e, double dur, float margin,
                     const LearningSettings& settings) {
  VoiceprintStep step;
  // Score and span centroid are taken before the blend, so the segment is judged by the voice as
  // it stood without it.
  float score = voiceprint.score(e);
  step.score = score;
  step.spanCentroid = voiceprint.centroid;
  if (score >= settings.adaptThreshold && dur >= settings.adaptMinSeconds)
    blendIntoCentroid(voiceprint, e, settings);
  step.accepted = score >= margin + voiceprint.threshold;
  return step;
}

VoiceprintStep elect(std::optional<Voiceprint>& voiceprint, std::span<const float> e, double dur,
                     std::span<const float> samples, float margin, const LearningSettings& settings,
                     const StrictSettings* strict) {
  std::vector<Candidate> list;
  // Needs candidates to be present. The move leaves an emptied list behind, so each way out must
  // refill or replace it.
  if (voiceprint) list = std::move(*voiceprint->candidates);
  // A segment whose embedding failed (empty) or went non-finite says nothing about a voice; kept,
  // an empty one would size every group centroid to nothing, and a non-finite one would block
  // every save while it stays in the list.
  if (dur >= settings.seedSeconds && !e.empty() && allFinite(e)) {
    // The level is stored with the candidate, and encodeVoiceprint refuses a record holding a
    // non-finite number.
    float level = rms(samples);
    if (std::isfinite(level)) list.push_back(Candidate{Embedding(e.begin(), e.end()), dur, level});
  }
  // Drops from the front, the oldest: with a limit of 3, a list of 4 loses its first entry.
  if (list.size() > settings.maxCandidates) {
    list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(settings.maxCandidates));
  }

  std::optional<Speakers> speakers = Speakers::elect(list, strict != nullptr);
  if (!speakers) {
    if (voiceprint) voiceprint->candidates = std::move(list);  // give back what was moved out
    return {};
  }

  VoiceprintStep step;
  float score = similarity(speakers->centroid, e);
  step.score = score;
  float threshold = voiceprint ? voiceprint->threshold : settings.startThreshold;
  // Until the leader has learnSeconds of speech, the learning threshold decides and no span
  // centroid is given out.
  float decision = settings.learnThreshold;
  if (speakers->seconds >= settings.learnSeconds) {
    decision = threshold;
    step.spanCentroid = speakers->centroid;
  }

  // Counts every remembered candidate, rivals included, so giving up can settle without a dominant
  // leader.
  double total = 0.0;
  for (const Candidate& c : list) total += c.dur;
  // Without a rival this holds at once; with a factor of 2 and a rival at 10 s, the leader needs
  // 20 s.
  const bool dominant = speakers->seconds >= settings.dominance * speakers->rival;
  bool settles = (speakers->seconds >= settings.closeElectionSeconds && dominant) ||
                 total >= settings.giveUpSeconds;
  if (strict) {
    // Giving up would settle on whoever leads, dominant or not.
    settles = speakers->seconds >= strict->settleSeconds && dominant;
  }

  Voiceprint next;
  // Moved only now, because the score and the span centroid above still read it.
  next.centroid = std::move(speakers->centroid);
  next.windows = std::min(speakers->members, settings.maxWindows);
  next.threshold = threshold;
  if (!settles) {
    next.learnedSeconds = speakers->seconds;
    next.rivalSeconds = speakers->rival;
    next.candidates = std::move(list);
  }
  voiceprint = std::move(next);
  step.accepted = strict ? false : score >= margin + decision;
  if (strict) step.spanCentroid.reset();
  return step;
}

}  // namespace

void blendIntoCentroid(Voiceprint& voiceprint, std::span<const float> e,
                       const LearningSettings& settings) {
  // With windows at 4 the sum is four parts old centroid to one part new. The cap keeps later
  // segments from fading to nothing.
  float w = static_cast<float>(std::min(voiceprint.windows, settings.maxWindows));
  std::size_t n = std::min(voiceprint.centroid.size(), e.size());
  Embedding blend(n);
  for (std::size_t k = 0; k < n; ++k) blend[k] = w * voiceprint.centroid[k] + e[k];
  voiceprint.centroid = normalized(blend);
  // min(windows + 1, maxWindows) without overflowing a huge count read from a file.
  voiceprint.windows = std::min(voiceprint.windows, settings.maxWindows - 1) + 1;
}

VoiceprintStep electStrictly(std::optional<Voiceprint>& voiceprint, std::span<const float> e,
                             double dur, std::span<const float> samples,
                             const StrictSettings& strict, const LearningSettings& settings) {
  // The margin only affects acceptance, which strict mode never grants, so zero serves.
  return elect(voiceprint, e, dur, samples, 0.0f, settings, &strict);
}

VoiceprintStep updateVoiceprint(std::optional<Voiceprint>& voiceprint, std::span<const float> e,
                                double dur, std::span<const float> samples,
                                const LearningSettings& settings) {
  float margin = dur < settings.shortSeconds ? settings.shortMargin : 0.0f;
  if (voiceprint && !voiceprint->electing()) return adapt(*voiceprint, e, dur, margin, settings);
  return elect(voiceprint, e, dur, samples, margin, settings, nullptr);
}

}  // namespace pellomar
