#include "core/strict_owner_check.h"

#include <gtest/gtest.h>

#include <tuple>

#include "core/held_segments.h"
#include "core/owner_spans.h"
#include "core/speakers.h"
#include "core/update_voiceprint.h"
#include "fake_voices.h"

namespace pellomar {
namespace {

using testing::FakeEmbedder;
using testing::FakeTranscriber;
using testing::otherValue;
using testing::ownerValue;
using testing::voices;

Segment segmentAt(double start, Samples samples) { return Segment{start, std::move(samples)}; }

HeldSegment heldOf(double start, double seconds) {
  return {segmentAt(start, Samples(static_cast<size_t>(seconds * sampleRate), ownerValue)), {}};
}

std::vector<double> startsOf(const std::vector<HeldSegment>& held) {
  std::vector<double> out;
  for (const HeldSegment& h : held) out.push_back(h.segment.start);
  return out;
}

TEST(HeldSegments, AFullBudgetLetsTheOldestGoAndKeepsTheOrder) {
  HeldSegments held(5 * sampleRate);
  VoiceGroups groups;
  EXPECT_TRUE(held.hold(heldOf(1.0, 2.0)).empty());
  EXPECT_TRUE(held.hold(heldOf(4.0, 2.0)).empty());
  // 2 + 2 + 2 s is over 5 s: the first goes.
  EXPECT_EQ(startsOf(held.hold(heldOf(7.0, 2.0))), (std::vector<double>{1.0}));
  EXPECT_EQ(held.samples(), 4u * sampleRate);
  // One that fills the budget by itself pushes out everything before it.
  EXPECT_EQ(startsOf(held.hold(heldOf(10.0, 5.0))), (std::vector<double>{4.0, 7.0}));
  // One longer than the whole budget is let go at once; what was held stays.
  EXPECT_EQ(startsOf(held.hold(heldOf(16.0, 6.0))), (std::vector<double>{16.0}));
  EXPECT_TRUE(held.hold(heldOf(23.0, 0.0)).empty());
  EXPECT_EQ(startsOf(held.release()), (std::vector<double>{10.0, 23.0}));
  EXPECT_TRUE(held.empty());
  EXPECT_EQ(held.samples(), 0u);
}

TEST(StrictOwnerSpans, EveryWindowOverACellMustReachTheThreshold) {
  // Windows at 0, 8000 and 16000 samples over 40000: cells 0..4. The middle window belongs to
  // another voice in part.
  const std::vector<WindowScore> scores{{0, 0.9f}, {8000, 0.3f}, {16000, 0.9f}};
  // The mean rule keeps every cell: each mean is at least 0.6.
  EXPECT_EQ(ownerSpans(scores, 40000, 0.5f, 0.75), (std::vector<Span>{{0.0, 2.5}}));
  // The weakest window rule keeps none: the 0.3 window reaches cells 1 to 3, which leaves
  // cells 0 and 4 alone, each under 0.75 s.
  EXPECT_TRUE(strictOwnerSpans(scores, 40000, 0.5f, 0.75).empty());
  // With a shorter minimum those two half-second cells survive.
  EXPECT_EQ(strictOwnerSpans(scores, 40000, 0.5f, 0.5),
            (std::vector<Span>{{0.0, 0.5}, {2.0, 2.5}}));
  // At the threshold exactly a cell is the owner's.
  EXPECT_EQ(strictOwnerSpans(scores, 40000, 0.3f, 0.75), (std::vector<Span>{{0.0, 2.5}}));
}

OwnerCheckSettings strictSettings(double settleSeconds) {
  OwnerCheckSettings s;
  s.strict.settleSeconds = settleSeconds;
  return s;
}

TEST(StrictOwnerCheck, HeldSegmentsAreDecidedInOrderWithTheirStartsOnceTheVoiceSettles) {
  FakeEmbedder embedder;
  FakeTranscriber transcriber;
  const OwnerCheckSettings settings = strictSettings(3.5);
  std::optional<Voiceprint> voiceprint;
  HeldSegments held(60 * sampleRate);
  VoiceGroups groups;

  auto decide = [&](double start, Samples samples) {
    return checkOwnerStrictly(segmentAt(start, std::move(samples)), voiceprint, held, groups,
                              embedder, transcriber, settings);
  };
  // Nothing is decided, nor accepted, while electing; the election itself goes on.
  EXPECT_TRUE(decide(1.0, voices({{ownerValue, 2.0}})).empty());
  EXPECT_TRUE(decide(4.0, voices({{otherValue, 1.2}})).empty());
  ASSERT_TRUE(voiceprint && voiceprint->electing());
  EXPECT_EQ(voiceprint->learnedSeconds, 2.0);
  EXPECT_EQ(held.size(), 2u);
  EXPECT_TRUE(transcriber.lengths.empty());

  // 4 s of the owner against 1.2 s of the other voice: settled, and all three decided.
  auto decisions = decide(7.0, voices({{ownerValue, 2.0}}));
  ASSERT_TRUE(voiceprint && !voiceprint->electing());
  ASSERT_EQ(decisions.size(), 3u);
  const double starts[] = {1.0, 4.0, 7.0};
  const bool accepted[] = {true, false, true};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Heard& h = decisions[i].check.heard;
    EXPECT_EQ(h.start, starts[i]);
    EXPECT_EQ(h.accepted, accepted[i]);
    EXPECT_TRUE(decisions[i].held);
    EXPECT_FALSE(decisions[i].dropped);
    ASSERT_TRUE(h.score.has_value());
  }
  EXPECT_EQ(decisions[0].check.heard.spans, (std::vector<Span>{{0.0, 2.0}}));
  EXPECT_EQ(decisions[0].check.heard.text, "word");
  EXPECT_TRUE(held.empty());

  // Afterwards each segment is decided as it comes, and not held, while the settled voice
  // clearly leads (a voice that contests the lead is held: see the re-election tests).
  decisions = decide(10.0, voices({{otherValue, 0.8}}));
  ASSERT_EQ(decisions.size(), 1u);
  EXPECT_FALSE(decisions[0].held);
  EXPECT_FALSE(decisions[0].check.heard.accepted);
}

TEST(StrictOwnerCheck, HeldSegmentsOverTheBudgetAreDroppedUndecided) {
  FakeEmbedder embedder;
  FakeTranscriber transcriber;
  const OwnerCheckSettings settings = strictSettings(100.0);
  std::optional<Voiceprint> voiceprint;
  HeldSegments held(5 * sampleRate);
  VoiceGroups groups;
  std::vector<Decision> all;
  for (double start : {0.0, 3.0, 6.0, 9.0}) {
    auto d = checkOwnerStrictly(segmentAt(start, voices({{ownerValue, 2.0}})), voiceprint, held,
                                groups, embedder, transcriber, settings);
    all.insert(all.end(), d.begin(), d.end());
  }
  // Two of 2 s fit in 5 s: the first two went, oldest first, with their own starts.
  ASSERT_EQ(all.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(all[i].dropped);
    EXPECT_TRUE(all[i].held);
    EXPECT_FALSE(all[i].check.heard.accepted);
    EXPECT_EQ(all[i].check.heard.start, 3.0 * static_cast<double>(i));
    EXPECT_EQ(all[i].check.heard.duration, 2.0);
  }
  EXPECT_EQ(held.size(), 2u);
  EXPECT_TRUE(transcriber.lengths.empty());
}

Voiceprint settledOwner() {
  Voiceprint v;
  v.centroid = {1.0f, 0.0f};
  v.windows = 5;
  v.threshold = 0.42f;
  return v;
}

TEST(StrictOwnerCheck, OnlySegmentsThatAreTheOwnersThroughoutMoveTheCentroid) {
  FakeEmbedder embedder;
  FakeTranscriber transcriber;
  const OwnerCheckSettings settings = strictSettings(36.0);
  HeldSegments held(60 * sampleRate);
  VoiceGroups groups;
  struct Case {
    const char* what;
    Samples samples;
    bool accepted, moves;
  };
  const Case cases[] = {
      {"the owner alone", voices({{ownerValue, 2.0}}), true, true},
      // 4 s of the owner and 1 s of another voice: the whole scores 0.97, enough to adapt in
      // the usual mode, but the last window is two thirds the other voice's.
      {"joined to another voice", voices({{ownerValue, 4.0}, {otherValue, 1.0}}), true, false},
      {"too short to adapt", voices({{ownerValue, 1.3}}), true, false},
      {"another voice", voices({{otherValue, 2.0}}), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<Voiceprint> voiceprint = settledOwner();
    // The mixed case, run through the usual step, would move the centroid.
    if (c.samples.size() == 5u * sampleRate) {
      std::optional<Voiceprint> usual = settledOwner();
      updateVoiceprint(usual, embedder.embed(c.samples), 5.0, c.samples);
      EXPECT_EQ(usual->windows, 6);
    }
    auto decisions = checkOwnerStrictly(segmentAt(0.0, c.samples), voiceprint, held, groups,
                                        embedder, transcriber, settings);
    ASSERT_EQ(decisions.size(), 1u);
    EXPECT_EQ(decisions[0].check.heard.accepted, c.accepted);
    // A blend counts one more window (the owner's own embedding leaves [1, 0] as it was).
    EXPECT_EQ(voiceprint->windows, c.moves ? 6 : 5);
    if (!c.moves) {
      EXPECT_EQ(voiceprint->centroid, settledOwner().centroid);
    }
  }
}

TEST(StrictOwnerCheck, TheJoinedVoiceIsCutOffTheOwnersSpan) {
  FakeEmbedder embedder;
  FakeTranscriber transcriber;
  OwnerCheckSettings settings = strictSettings(36.0);
  settings.strict.windowThreshold = 0.5f;
  HeldSegments held(60 * sampleRate);
  VoiceGroups groups;
  std::optional<Voiceprint> voiceprint = settledOwner();
  auto decisions =
      checkOwnerStrictly(segmentAt(0.0, voices({{ownerValue, 3.0}, {otherValue, 3.0}})), voiceprint,
                         held, groups, embedder, transcriber, settings);
  ASSERT_EQ(decisions.size(), 1u);
  const auto& spans = decisions[0].check.heard.spans;
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0].lo, 0.0);
  // No cell that a window of the other voice reaches (the mean rule at 0.35 keeps to 3.5 s).
  EXPECT_LE(spans[0].hi, 3.0);
  EXPECT_GE(spans[0].hi, 2.0);
}

TEST(StrictOwnerCheck, SwitchedOffTheHeldAreDecidedByTheUsualRulesAndCountedOnce) {
  FakeEmbedder embedder;
  FakeTranscriber transcriber;
  const OwnerCheckSettings settings = strictSettings(100.0);
  std::optional<Voiceprint> voiceprint;
  HeldSegments held(60 * sampleRate);
  VoiceGroups groups;
  for (auto [start, value, seconds] :
       {std::tuple{1.0, ownerValue, 2.0}, {4.0, otherValue, 1.2}, {7.0, ownerValue, 2.0}})
    ASSERT_TRUE(checkOwnerStrictly(segmentAt(start, voices({{value, seconds}})), voiceprint, held,
                                   groups, embedder, transcriber, settings)
                    .empty());
  ASSERT_TRUE(voiceprint && voiceprint->electing());
  const Voiceprint before = *voiceprint;
  const int embeddings = embedder.calls;

  // Electing with under 20 s: the learning threshold, and no span cut.
  auto decisions = decideHeldUsually(held, voiceprint, embedder, transcriber, settings);
  ASSERT_EQ(decisions.size(), 3u);
  const double starts[] = {1.0, 4.0, 7.0};
  const bool accepted[] = {true, false, true};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(decisions[i].check.heard.start, starts[i]);
    EXPECT_EQ(decisions[i].check.heard.accepted, accepted[i]);
    EXPECT_TRUE(decisions[i].held);
    EXPECT_FALSE(decisions[i].dropped);
  }
  EXPECT_TRUE(held.empty());
  // They are in the election already: nothing embedded again, the voice as it was.
  EXPECT_EQ(embedder.calls, embeddings);
  EXPECT_EQ(voiceprint->learnedSeconds, before.learnedSeconds);
  EXPECT_EQ(voiceprint->candidates->size(), before.candidates->size());
  EXPECT_EQ(voiceprint->centroid, before.centroid);

  // A leader with 20 s or more: the span cut by the usual mean rule (to 3.5 s here, where
  // strict mode's weakest window keeps to 3 s). Nothing held: nothing decided.
  voiceprint->learnedSeconds = 25.0;
  Samples joined = voices({{ownerValue, 3.0}, {otherValue, 3.0}});
  held.hold({segmentAt(0.0, joined), embedder.embed(joined)});
  decisions = decideHeldUsually(held, voiceprint, embedder, transcriber, settings);
  ASSERT_EQ(decisions.size(), 1u);
  const auto& spans = decisions[0].check.heard.spans;
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0].lo, 0.0);
  EXPECT_GT(spans[0].hi, 3.0);
  EXPECT_LE(spans[0].hi, 3.5);
  EXPECT_TRUE(decideHeldUsually(held, voiceprint, embedder, transcriber, settings).empty());
}

Candidate voice(int which, double dur, float rms) {
  return Candidate{which == 0 ? Embedding{1.0f, 0.0f} : Embedding{0.0f, 1.0f}, dur, rms};
}

TEST(StrictElection, TheVoiceThatSpokeLongestLeadsWhateverItsLevel) {
  // Three seconds of a loud voice outweigh five of a quiet one (weights 2 against 1 each).
  std::vector<Candidate> list;
  for (int i = 0; i < 3; ++i) list.push_back(voice(1, 1.0, 1.0f));
  for (int i = 0; i < 5; ++i) list.push_back(voice(0, 1.0, 0.1f));
  auto weighted = Speakers::elect(list);
  auto bySpeech = Speakers::elect(list, true);
  ASSERT_TRUE(weighted && bySpeech);
  EXPECT_EQ(weighted->seconds, 3.0);
  EXPECT_EQ(weighted->rival, 5.0);
  EXPECT_EQ(bySpeech->seconds, 5.0);
  EXPECT_EQ(bySpeech->rival, 3.0);
  EXPECT_EQ(bySpeech->members, 5);
  EXPECT_GT(similarity(bySpeech->centroid, Embedding{1.0f, 0.0f}), 0.99f);
}

TEST(StrictElection, NeverSettlesByGivingUp) {
  // 130 s against 120 s: no voice dominates, but 250 s in all gives up in the usual mode.
  Voiceprint electing;
  electing.centroid = {1.0f, 0.0f};
  electing.windows = 13;
  electing.threshold = 0.42f;
  electing.learnedSeconds = 130.0;
  electing.rivalSeconds = 120.0;
  electing.candidates.emplace();
  for (int i = 0; i < 13; ++i) electing.candidates->push_back(voice(0, 10.0, 0.1f));
  for (int i = 0; i < 12; ++i) electing.candidates->push_back(voice(1, 10.0, 0.1f));
  const Samples samples = voices({{ownerValue, 2.0}});
  const Embedding e{1.0f, 0.0f};

  std::optional<Voiceprint> usual = electing;
  updateVoiceprint(usual, e, 2.0, samples);
  EXPECT_FALSE(usual->electing());

  std::optional<Voiceprint> strict = electing;
  StrictSettings s;
  VoiceprintStep step = electStrictly(strict, e, 2.0, samples, s);
  EXPECT_TRUE(strict->electing());
  EXPECT_FALSE(step.accepted);
  EXPECT_EQ(strict->learnedSeconds, 132.0);
}

}  // namespace
}  // namespace pellomar
