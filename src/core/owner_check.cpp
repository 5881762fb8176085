/*
 * Decides whether a segment is the owner's and records what was heard. The whole segment is
 * embedded and run through the voiceprint step, which gives a first verdict. When that step also
 * supplies a centroid and the segment is long enough, window scores take over the decision. Only
 * accepted stretches reach transcribeSpans(), which adds the text to the same result.
 */
#include "core/owner_check.h"

#include <algorithm>
#include <chrono>

#include "core/update_voiceprint.h"

namespace pellomar {
namespace {

using Clock = std::chrono::steady_clock;

long long msSince(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

}  // namespace

OwnerCheck checkOwner(const Segment& segment, std::optional<Voiceprint>& voiceprint,
                      const Embedder& embedder, const Transcriber& transcriber,
                      const OwnerCheckSettings& settings) {
  const auto t0 = Clock::now();
  const std::span<const float> samples = segment.samples;
  const size_t n = samples.size();
  const double dur = static_cast<double>(n) / sampleRate;

  Embedding e = embedder.embed(samples);
  VoiceprintStep step = updateVoiceprint(voiceprint, e, dur, samples, settings.learning);
  bool accepted = step.accepted;
  std::vector<Span> spans;
  if (accepted) spans = {{0.0, dur}};
  // The spans overrule the step's verdict both ways: a refused segment may still hold owner
  // stretches, and an accepted one without any is refused.
  if (step.spanCentroid && dur >= settings.splitSeconds) {
    auto scores = windowScores(embedder, samples, *step.spanCentroid);
    spans = ownerSpans(scores, n, settings.windowThreshold, settings.minSpanSeconds);
    accepted = !spans.empty();
  }

  OwnerCheck result;
  Heard& heard = result.heard;
  heard.start = segment.start;
  heard.duration = dur;
  heard.score = step.score;
  // Taken before the early return, so refused segments report their gate time too.
  heard.gateMs = msSince(t0);
  if (!accepted) return result;
  transcribeSpans(result, samples, std::move(spans), transcriber);
  return result;
}

void transcribeSpans(OwnerCheck& result, std::span<const float> samples, std::vector<Span> spans,
                     const Transcriber& transcriber) {
  Heard& heard = result.heard;
  const size_t n = samples.size();
  const auto t1 = Clock::now();
  for (const Span& span : spans) {
    size_t a = static_cast<size_t>(span.lo * sampleRate);
    // Clamped because hi comes back from seconds. A span from 0.5 to 1.25 covers samples 8000 up
    // to 20000.
    size_t b = std::min(n, static_cast<size_t>(span.hi * sampleRate));
    if (a >= b) continue;
    std::optional<std::string> text = transcriber.transcribe(samples.subspan(a, b - a));
    // No value means recognition failed, which is flagged while the other spans go on; empty text
    // is merely skipped.
    if (!text) {
      result.recognitionFailed = true;
      continue;
    }
    if (text->empty()) continue;
    if (!heard.text.empty()) heard.text += ' ';
    heard.text += *text;
  }
  heard.asrMs = msSince(t1);
  // Set even when no text came out, as acceptance rests on the voice alone.
  heard.accepted = true;
  heard.spans = std::move(spans);
}

}  // namespace pellomar
