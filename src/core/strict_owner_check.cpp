#include "core/strict_owner_check.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <utility>

#include "core/owner_spans.h"
#include "core/rms.h"
#include "core/update_voiceprint.h"

namespace pellomar {
namespace {

using Clock = std::chrono::steady_clock;

// The cast truncates, so 1.9 ms counts as 1.
long long msSince(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

// A segment's level in dB below full scale; none for silence.
std::optional<double> levelDb(std::span<const float> samples) {
  const float r = rms(samples);
  if (!(r > 0.0f)) return std::nullopt;
  return 20.0 * std::log10(static_cast<double>(r));
}

// One segment against a settled voiceprint. `learn`: it may move the centroid (a held
// segment may not: it is in the election's centroid already).
// `anotherVoice`: the segment is nearer another voice heard than the settled one, which no
// score against the settled voice alone outweighs. `ownerLevelDb`: the settled voice's level
// in this run, when known.
Decision decideSettled(const Segment& segment, std::span<const float> e, Voiceprint& voiceprint,
                       bool learn, bool anotherVoice, std::optional<double> ownerLevelDb,
                       const Embedder& embedder, const Transcriber& transcriber,
                       const OwnerCheckSettings& settings) {
  const auto t0 = Clock::now();
  const std::span<const float> samples = segment.samples;
  const size_t n = samples.size();
  const double dur = static_cast<double>(n) / sampleRate;
  const LearningSettings& l = settings.learning;
  const StrictSettings& strict = settings.strict;

  const float score = voiceprint.score(e);
  const bool phrase = dur < l.shortSeconds;
  float margin = phrase ? l.shortMargin : 0.0f;
  // A phrase says too little to tell which group it is nearest, but its level is a second
  // witness: it must sound as near the microphone as the owner does, and one that does needs
  // no margin on top.
  if (phrase && ownerLevelDb) {
    const std::optional<double> level = levelDb(samples);
    anotherVoice = !level || std::abs(*level - *ownerLevelDb) >= strict.shortLevelDb;
    if (!anotherVoice) margin = 0.0f;
  } else if (phrase) {
    anotherVoice = false;
  }
  // A long one may still hold the owner's span beside another voice: its windows decide.
  bool accepted =
      score >= margin + voiceprint.threshold && !(anotherVoice && dur < settings.splitSeconds);
  std::vector<Span> spans;
  if (accepted) spans = {{0.0, dur}};
  std::optional<float> lowest;
  // Windows are scored for the span cut, and for the purity check of any segment that might
  // teach the centroid.
  const bool mayLearn = learn && score >= l.adaptThreshold && dur >= l.adaptMinSeconds;
  if (dur >= settings.splitSeconds || mayLearn) {
    auto scores = windowScores(embedder, samples, voiceprint.centroid);
    for (const WindowScore& w : scores) lowest = lowest ? std::min(*lowest, w.score) : w.score;
    if (dur >= settings.splitSeconds) {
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
  heard.gateMs = msSince(t0);
  if (accepted) transcribeSpans(d.check, samples, std::move(spans), transcriber);
  return d;
}

// Whether `e` is nearer another voice's group than the settled one's.
bool nearerAnother(const VoiceGroups& groups, std::optional<std::size_t> settled,
                   std::span<const float> e, const StrictSettings& strict) {
  if (!settled) return false;
  const std::optional<std::size_t> at = groups.nearest(e, strict);
  return at && *at != *settled;
}

// A group's level in this run; none before one was measured.
std::optional<double> levelOf(const VoiceGroups& groups, std::optional<std::size_t> at) {
  if (!at || *at >= groups.groups().size() || groups.groups()[*at].levelSeconds <= 0.0)
    return std::nullopt;
  return groups.groups()[*at].levelDb;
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

std::optional<std::size_t> settledGroup(const VoiceGroups& groups, const Voiceprint& voiceprint,
                                        const StrictSettings&) {
  if (voiceprint.electing() || !groups.elected || *groups.elected >= groups.groups().size())
    return std::nullopt;
  return groups.elected;
}

std::vector<Decision> finishHeld(HeldSegments& held, std::optional<Voiceprint>& voiceprint,
                                 const Embedder& embedder, const Transcriber& transcriber,
                                 const OwnerCheckSettings& settings) {
  std::vector<Decision> out;
  const bool settled = voiceprint && !voiceprint->electing();
  for (HeldSegment& h : held.release()) {
    if (settled) {
      out.push_back(decideSettled(h.segment, h.embedding, *voiceprint, false, false, std::nullopt,
                                  embedder, transcriber, settings));
      out.back().held = true;
    } else {
      out.push_back(droppedDecision(h));
      out.back().why = Undecided::unsettled;
    }
  }
  return out;
}

std::vector<Decision> checkOwnerStrictly(const Segment& segment,
                                         std::optional<Voiceprint>& voiceprint, HeldSegments& held,
                                         VoiceGroups& groups, const Embedder& embedder,
                                         const Transcriber& transcriber,
                                         const OwnerCheckSettings& settings) {
  const StrictSettings& strict = settings.strict;
  std::vector<Decision> out;
  auto decideHeld = [&] {
    const std::optional<std::size_t> at = settledGroup(groups, *voiceprint, strict);
    for (HeldSegment& h : held.release()) {
      out.push_back(decideSettled(h.segment, h.embedding, *voiceprint, false,
                                  nearerAnother(groups, at, h.embedding, strict),
                                  levelOf(groups, at), embedder, transcriber, settings));
      out.back().held = true;
    }
  };
  auto hold = [&](Embedding e) {
    for (const HeldSegment& h : held.hold({segment, std::move(e)}))
      out.push_back(droppedDecision(h));
  };
  // Short segments say too little about a voice to join a group.
  const bool counts = segment.duration() >= settings.learning.seedSeconds;
  const std::optional<double> level = levelDb(segment.samples);

  if (voiceprint && !voiceprint->electing()) {
    const auto t0 = Clock::now();
    Embedding e = embedder.embed(segment.samples);
    std::optional<std::size_t> mine =
        counts
            ? groups.add(e, segment.duration(), strict, level)
            : groups.addShort(e, segment.duration(), settings.learning.seedSeconds, strict, level);
    std::optional<std::size_t> settled = settledGroup(groups, *voiceprint, strict);
    bool reelected = false;
    if (settled && groups.provisional && groups.agrees(*settled, strict))
      groups.provisional = false;  // this run's speech bears the remembered voice out
    if (settled) {
      std::optional<Lead> lead = groups.lead(strict, settled);
      if (lead && lead->leader != *settled &&
          replaces(groups.groups()[lead->leader], groups.groups()[*settled], strict,
                   groups.provisional)) {
        // Clearly contradicted: another voice leads the settled one by a sound margin, on all
        // that was heard or on what both said since the settling.
        const VoiceGroup& g = groups.groups()[lead->leader];
        voiceprint->centroid = g.centroid;
        voiceprint->windows = std::min(std::max(g.members, 1), settings.learning.maxWindows);
        settled = lead->leader;
        groups.settle(*settled, strict);
        reelected = true;
      }
    }
    const auto& all = groups.groups();
    auto contested = [&](std::size_t i) {
      return settled && i != *settled && contests(all[i], all[*settled], strict);
    };
    bool anyContested = false;
    for (std::size_t i = 0; i < all.size(); ++i)
      anyContested = anyContested || (all[i].seconds > 0.0 && contested(i));
    // Until this run's speech agrees with a provisional voice, everything waits.
    const bool waiting = settled && groups.provisional;
    // Held ones left from before a settled voice came in from outside (an enrolment), or held
    // while another voice contested the settled one or the settled one was provisional, now
    // that neither is so.
    if (!held.empty() && !waiting && (!settled || reelected || !anyContested)) decideHeld();
    const long long electMs = msSince(t0);
    // While contested, the settled voice's own segments wait too: it may be the visitor.
    if (waiting || (mine && (contested(*mine) || (anyContested && *mine == *settled)))) {
      hold(std::move(e));
      return out;
    }
    const bool another = settled && mine && *mine != *settled;
    out.push_back(decideSettled(segment, e, *voiceprint, true, another, levelOf(groups, settled),
                                embedder, transcriber, settings));
    out.back().check.heard.gateMs += electMs;
    return out;
  }

  const auto t0 = Clock::now();
  Embedding e = embedder.embed(segment.samples);
  // The candidate list goes on as the usual election keeps it, so switching strict mode off
  // continues from it; the groups alone settle.
  StrictSettings never = strict;
  never.settleSeconds = std::numeric_limits<double>::infinity();
  electStrictly(voiceprint, e, segment.duration(), segment.samples, never, settings.learning);
  if (counts)
    groups.add(e, segment.duration(), strict, level);
  else
    groups.addShort(e, segment.duration(), settings.learning.seedSeconds, strict, level);
  std::optional<Lead> lead = groups.lead(strict);
  if (!voiceprint && lead && lead->clear) {
    // Only short segments heard, none of which starts the usual election's voiceprint: the
    // settled one starts as a voiceprint learned from nothing does.
    voiceprint.emplace();
    voiceprint->threshold = settings.learning.startThreshold;
  }
  if (voiceprint && lead) {
    const VoiceGroup& g = groups.groups()[lead->leader];
    voiceprint->centroid = g.centroid;
    if (voiceprint->electing()) {
      voiceprint->learnedSeconds = lead->leaderSeconds;
      voiceprint->rivalSeconds = lead->rivalSeconds;
    }
    if (lead->clear) {
      groups.settle(lead->leader, strict);
      voiceprint->windows = std::min(std::max(g.members, 1), settings.learning.maxWindows);
      voiceprint->learnedSeconds.reset();
      voiceprint->rivalSeconds.reset();
      voiceprint->candidates.reset();
    }
  }
  const long long electMs = msSince(t0);
  if (voiceprint && !voiceprint->electing() && !groups.provisional) {
    // Decided with the held ones rather than held first: the segment that settles the voice
    // never pushes a held one out of the budget.
    decideHeld();
    out.push_back(decideSettled(segment, e, *voiceprint, false,
                                nearerAnother(groups, groups.elected, e, strict),
                                levelOf(groups, groups.elected), embedder, transcriber, settings));
    out.back().held = true;
    // The election's own time belongs to the segment that settled it.
    out.back().check.heard.gateMs += electMs;
    return out;
  }
  hold(std::move(e));
  return out;
}

}  // namespace pellomar
