/*
 * Decides which speech is the owner's and has the accepted spans transcribed. Until the voiceprint
 * settles, checkOwnerStrictly feeds each segment's embedding to the election and keeps both in
 * `held`; the call that settles it releases them for scoring by decideSettled. Later segments go
 * there directly and may also teach the centroid. decideHeldUsually is the other way to empty
 * `held`, and it only reads the voiceprint.
 */
#include "core/strict_owner_check.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "core/owner_spans.h"
#include "core/update_voiceprint.h"

namespace pellomar {
namespace {

using Clock = std::chrono::steady_clock;

// The cast truncates, so 1.9 ms counts as 1.
long long msSince(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

// One segment against a settled voiceprint. `learn`: it may move the centroid (a held
// segment may not: it is in the election's centroid already).
Decision decideSettled(const Segment& segment, std::span<const float> e, Voiceprint& voiceprint,
                       bool learn, const Embedder& embedder, const Transcriber& transcriber,
                       const OwnerCheckSettings& settings) {
  const auto t0 = Clock::now();
  const std::span<const float> samples = segment.samples;
  const size_t n = samples.size();
  const double dur = static_cast<double>(n) / sampleRate;
  const LearningSettings& l = settings.learning;
  const StrictSettings& strict = settings.strict;

  const float score = voiceprint.score(e);
  // Short segments face a higher bar: with a threshold of 0.50 and a shortMargin of 0.05, say,
  // they need 0.55.
  const float margin = dur < l.shortSeconds ? l.shortMargin : 0.0f;
  bool accepted = score >= margin + voiceprint.threshold;
  std::vector<Span> spans;
  if (accepted) spans = {{0.0, dur}};
  std::optional<float> lowest;
  // Windows are scored for the span cut, and for the purity check of any segment that might
  // teach the centroid.
  const bool mayLearn = learn && score >= l.adaptThreshold && dur >= l.adaptMinSeconds;
  if (dur >= settings.splitSeconds || mayLearn) {
    // Scored against the centroid as it was before this segment, so a segment cannot raise its own
    // window scores by blending in first.
    auto scores = windowScores(embedder, samples, voiceprint.centroid);
    // Stays empty when there are no windows, and pureOwner then refuses to learn.
    for (const WindowScore& w : scores) lowest = lowest ? std::min(*lowest, w.score) : w.score;
    if (dur >= settings.splitSeconds) {
      // For a long segment the windows replace the verdict on the whole, both ways: a low overall
      // score can still yield spans, and a high one is rejected when no span survives.
      spans = strictOwnerSpans(scores, n, strict.windowThreshold, strict.minSpanSeconds);
      accepted = !spans.empty();
    }
  }
  if (mayLearn && pureOwner(score, dur, lowest, settings)) blendIntoCentroid(voiceprint, e, l);

  Decision d;
  Heard& heard = d.check.heard;
  heard.start = segment.start;
  heard.duration = dur;
  heard.score = score;
  // Read before transcription, so gateMs covers only the owner check.
  heard.gateMs = msSince(t0);
  if (accepted) transcribeSpans(d.check, samples, std::move(spans), transcriber);
  return d;
}

// Carries just the time and length of a segment that was let go undecided; it is neither scored
// nor transcribed.
Decision droppedDecision(const HeldSegment& h) {
  Decision d;
  d.held = true;
  d.dropped = true;
  d.check.heard.start = h.segment.start;
  d.check.heard.duration = h.segment.duration();
  return d;
}

// One held segment by the usual rules, the voice left as it is.
Decision decideUsually(const HeldSegment& h, const std::optional<Voiceprint>& voiceprint,
                       const Embedder& embedder, const Transcriber& transcriber,
                       const OwnerCheckSettings& settings) {
  const auto t0 = Clock::now();
  const std::span<const float> samples = h.segment.samples;
  const size_t n = samples.size();
  const double dur = static_cast<double>(n) / sampleRate;
  const LearningSettings& l = settings.learning;

  Decision d;
  d.held = true;
  Heard& heard = d.check.heard;
  heard.start = h.segment.start;
  heard.duration = dur;
  // With no voice to compare against, the segment is reported with its timing but without a score
  // or transcript.
  if (!voiceprint || voiceprint->centroid.empty()) {
    heard.gateMs = msSince(t0);
    return d;
  }
  // Uses the embedding stored when the segment was held, so the whole segment is not embedded a
  // second time.
  const float score = voiceprint->score(h.embedding);
  heard.score = score;
  // While electing, as the usual election decides: the learning threshold until the leader
  // has learnSeconds, and the span cut only from then on.
  const bool trusted =
      !voiceprint->electing() || voiceprint->learnedSeconds.value_or(0.0) >= l.learnSeconds;
  const float margin = dur < l.shortSeconds ? l.shortMargin : 0.0f;
  // The short margin is added to whichever threshold applies, the settled one or the learning one.
  bool accepted = score >= margin + (trusted ? voiceprint->threshold : l.learnThreshold);
  std::vector<Span> spans;
  if (accepted) spans = {{0.0, dur}};
  if (trusted && dur >= settings.splitSeconds) {
    auto scores = windowScores(embedder, samples, voiceprint->centroid);
    // Takes the usual window threshold and minimum span, not those in settings.strict. As there,
    // the spans found override the whole-segment verdict.
    spans = ownerSpans(scores, n, settings.windowThreshold, settings.minSpanSeconds);
    accepted = !spans.empty();
  }
  heard.gateMs = msSince(t0);
  if (accepted) transcribeSpans(d.check, samples, std::move(spans), transcriber);
  return d;
}

}  // namespace

std::vector<Decision> decideHeldUsually(HeldSegments& held,
                                        const std::optional<Voiceprint>& voiceprint,
                                        const Embedder& embedder, const Transcriber& transcriber,
                                        const OwnerCheckSettings& settings) {
  std::vector<Decision> out;
  for (const HeldSegment& h : held.release())
    out.push_back(decideUsually(h, voiceprint, embedder, transcriber, settings));
  return out;
}

bool pureOwner(float score, double dur, std::optional<float> lowestWindow,
               const OwnerCheckSettings& settings) {
  const LearningSettings& l = settings.learning;
  // Repeats the caller's conditions so that the function holds on its own. Values exactly at a
  // threshold pass.
  if (score < l.adaptThreshold || dur < l.adaptMinSeconds) return false;
  // One weak window is enough to refuse: windows of 0.8, 0.7 and 0.3 fail a limit of 0.5 however
  // high the whole segment scored.
  return lowestWindow && *lowestWindow >= settings.strict.pureWindowThreshold;
}

std::vector<Decision> checkOwnerStrictly(const Segment& segment,
                                         std::optional<Voiceprint>& voiceprint, HeldSegments& held,
                                         const Embedder& embedder, const Transcriber& transcriber,
                                         const OwnerCheckSettings& settings) {
  std::vector<Decision> out;
  // Dereferences `voiceprint`, so it may be called only once a settled one is known to exist.
  // Learning is off, which also means that every held segment is judged by the same centroid.
  auto decideHeld = [&] {
    for (HeldSegment& h : held.release()) {
      out.push_back(decideSettled(h.segment, h.embedding, *voiceprint, false, embedder, transcriber,
                                  settings));
      out.back().held = true;
    }
  };

  if (voiceprint && !voiceprint->electing()) {
    // Held ones left from before a settled voice came in from outside (an enrolment).
    decideHeld();
    Embedding e = embedder.embed(segment.samples);
    // Comes after the held ones, both to keep the output oldest first and because this call may
    // move the centroid they are judged by.
    out.push_back(decideSettled(segment, e, *voiceprint, true, embedder, transcriber, settings));
    return out;
  }

  const auto t0 = Clock::now();
  Embedding e = embedder.embed(segment.samples);
  // Must run before `e` is moved into `held` below. It may create or replace the voiceprint, hence
  // the second look at electing() afterwards.
  electStrictly(voiceprint, e, segment.duration(), segment.samples, settings.strict,
                settings.learning);
  const long long electMs = msSince(t0);
  // The current segment is held even if the election has just settled; decideHeld then releases it
  // with the others. What hold returns are the segments it let go, reported as dropped.
  for (const HeldSegment& h : held.hold({segment, std::move(e)})) out.push_back(droppedDecision(h));
  if (voiceprint && !voiceprint->electing()) {
    decideHeld();
    // The election's own time belongs to the segment that settled it.
    out.back().check.heard.gateMs += electMs;
  }
  return out;
}

}  // namespace pellomar
