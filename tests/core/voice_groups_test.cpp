// The strict election over voice groups, on streams of synthetic turns whose voices are exact
// axes, so what is measured is the election and not a speaker model.
#include "core/voice_groups.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/strict_owner_check.h"
#include "embeddings.h"
#include "fake_voices.h"

namespace pellomar {
namespace {

using testing::FakeTranscriber;

// Every sample of voice k is (k + 1) / 100; its embedding is axis k.
class AxisEmbedder : public Embedder {
 public:
  Embedding embed(std::span<const float> samples) const override {
    if (samples.empty()) return {};
    return testing::axis(static_cast<std::size_t>(std::lround(samples[0] * 100.0f)) - 1, 8);
  }
};

Samples turnOf(int voice, double seconds) {
  return Samples(static_cast<std::size_t>(seconds * sampleRate),
                 static_cast<float>(voice + 1) / 100.0f);
}

struct Outcome {
  std::vector<int> settledOn;  // the voice of each settling, in order
  double ownerKept = 0, ownerHeard = 0, visitorKept = 0;
  int dropped = 0;
};

// Runs `turns` (voice, seconds; voice 0 is the owner) through strict mode, then finishes what
// is held as the end of a file does.
Outcome run(const std::vector<std::pair<int, double>>& turns, VoiceGroups& groups,
            std::optional<Voiceprint>& voiceprint) {
  AxisEmbedder embedder;
  FakeTranscriber transcriber;
  OwnerCheckSettings settings;
  HeldSegments held(static_cast<std::size_t>(settings.strict.holdSeconds * sampleRate));
  Outcome out;
  std::vector<int> voiceAt;  // by start time in whole seconds
  auto count = [&](const std::vector<Decision>& decisions) {
    for (const Decision& d : decisions) {
      int voice = voiceAt[static_cast<std::size_t>(d.check.heard.start)];
      if (d.dropped) ++out.dropped;
      if (!d.check.heard.accepted) continue;
      (voice == 0 ? out.ownerKept : out.visitorKept) += d.check.heard.duration;
    }
  };
  double t = 0;
  int elections = groups.elections;
  for (auto [voice, seconds] : turns) {
    voiceAt.resize(static_cast<std::size_t>(t) + 1, voice);
    voiceAt.back() = voice;
    if (voice == 0) out.ownerHeard += seconds;
    count(checkOwnerStrictly(Segment{t, turnOf(voice, seconds)}, voiceprint, held, groups, embedder,
                             transcriber, settings));
    if (groups.elections != elections) {
      elections = groups.elections;
      out.settledOn.push_back(
          static_cast<int>(std::lround(voiceprint->centroid[1] * 1 + voiceprint->centroid[2] * 2)));
    }
    t += seconds + 1.0;
    voiceAt.resize(static_cast<std::size_t>(t) + 1, voice);
  }
  count(finishHeld(held, voiceprint, embedder, transcriber, settings));
  return out;
}

// Turns of 3 s: `pattern` repeated until `seconds` of speech.
std::vector<std::pair<int, double>> conversation(std::vector<int> pattern, double seconds,
                                                 std::vector<std::pair<int, double>> opening = {}) {
  std::vector<std::pair<int, double>> turns = std::move(opening);
  for (double heard = 0; heard < seconds; heard += 3.0)
    turns.push_back({pattern[turns.size() % pattern.size()], 3.0});
  return turns;
}

TEST(StrictElection, SettlesOnTheOwnerAndElectsAgainWhenAVisitorSpokeFirst) {
  struct Case {
    std::string what;
    std::vector<std::pair<int, double>> turns;
    std::vector<int> settledOn;
    double minOwnerKept;  // of the owner's speech
  };
  const Case cases[] = {
      {"the owner alone", conversation({0}, 60), {0}, 1.0},
      // 60 % against one visitor never has a twofold lead; a sound one comes at 180 s
      // against 120 s. What was held past the 120 s budget is lost.
      {"owner 60 % of two voices", conversation({0, 1, 0, 1, 0}, 300), {0}, 0.4},
      {"owner 50 % of three voices", conversation({0, 1, 0, 2}, 240), {0}, 0.95},
      // 45 s of a visitor first: settled on it, then on the owner once the owner clearly
      // leads; the owner's turns while the lead was contested were held, not lost.
      {"a visitor's opening monologue",
       conversation({0, 0, 0, 1}, 300, std::vector<std::pair<int, double>>(15, {1, 3.0})),
       {1, 0},
       0.7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VoiceGroups groups;
    std::optional<Voiceprint> voiceprint;
    Outcome out = run(c.turns, groups, voiceprint);
    EXPECT_EQ(out.settledOn, c.settledOn);
    EXPECT_GE(out.ownerKept, c.minOwnerKept * out.ownerHeard);
    std::printf("%s: owner kept %.2f, visitor kept %.0f s, dropped %d\n", c.what.c_str(),
                out.ownerKept / out.ownerHeard, out.visitorKept, out.dropped);
  }
}

TEST(StrictElection, EvenVoicesNeverSettleAndWhatIsHeldIsSaidAtTheEnd) {
  VoiceGroups groups;
  std::optional<Voiceprint> voiceprint;
  Outcome out = run(conversation({0, 1}, 90), groups, voiceprint);
  EXPECT_TRUE(out.settledOn.empty());
  EXPECT_EQ(out.ownerKept + out.visitorKept, 0.0);
  // 90 s of speech fits the 120 s budget: every segment is let go at the end, none before.
  EXPECT_EQ(out.dropped, 30);
}

TEST(StrictElection, WhatEarlierRunsHeardKeepsAVisitorWhoSpeaksFirstFromTheOwnersPlace) {
  const auto opening = std::vector<std::pair<int, double>>(14, {1, 3.0});  // 42 s of a visitor
  // A first day: the owner 90 s, the visitor 30 s.
  VoiceGroups groups;
  std::optional<Voiceprint> voiceprint;
  run(conversation({0, 0, 0, 1}, 120), groups, voiceprint);
  ASSERT_EQ(groups.elected, std::optional<std::size_t>(0));
  groups.carryOver(StrictSettings{});
  voiceprint.reset();  // the voiceprint alone would decide; the groups are the memory here
  // The owner's 45 remembered seconds lead the visitor's 15 twofold: settled on the owner at
  // once, and the visitor's monologue, contesting it, is held and then rejected.
  Outcome remembered = run(opening, groups, voiceprint);
  EXPECT_EQ(remembered.settledOn, (std::vector<int>{0}));
  EXPECT_EQ(remembered.visitorKept, 0.0);

  VoiceGroups fresh;
  std::optional<Voiceprint> none;
  Outcome forgetful = run(opening, fresh, none);
  EXPECT_EQ(forgetful.settledOn, (std::vector<int>{1}));
}

TEST(StrictElection, TheLeadNeededShrinksAsEvidenceGrows) {
  const StrictSettings s;
  double lastRatio = s.dominance;
  for (double rival : {30.0, 60.0, 120.0, 300.0}) {
    SCOPED_TRACE(rival);
    const double needed = secondsForClearLead(rival, s);
    EXPECT_TRUE(clearLead(needed + 1e-9, rival, s));
    EXPECT_FALSE(clearLead(needed - 0.01, rival, s));
    EXPECT_LE(needed / rival, lastRatio);
    lastRatio = needed / rival;
  }
  EXPECT_LT(lastRatio, 1.35);
  // Never under the leader's own minimum, whatever the rival.
  EXPECT_EQ(secondsForClearLead(0.0, s), s.settleSeconds);
}

// A leader nearer the microphone needs a smaller lead; a quieter or equally loud one, or one
// short of its seconds, does not.
TEST(StrictElection, ALouderLeaderNeedsASmallerLead) {
  const StrictSettings s;
  struct Case {
    double leader, rival, louderDb;
    bool clear;
  } cases[] = {
      {60, 48, 8.0, true},    // 1.25 times, 8 dB louder
      {60, 48, 0.0, false},   // the same lead at one level
      {60, 48, -8.0, false},  // quieter
      {60, 48, 3.9, false},   // under louderLeadDb
      {57, 48, 8.0, false},   // under louderDominance
      {30, 10, 8.0, false},   // short of settleSeconds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.leader << " against " << c.rival << " at " << c.louderDb);
    EXPECT_EQ(clearLead(c.leader, c.rival, s, c.louderDb), c.clear);
    const double needed = secondsForClearLead(c.rival, s, c.louderDb);
    EXPECT_TRUE(clearLead(needed + 1e-9, c.rival, s, c.louderDb));
  }
  // Groups measure their level over this run's speech only.
  VoiceGroups groups;
  groups.add(testing::axis(0, 8), 60.0, s, -20.0);
  groups.add(testing::axis(1, 8), 48.0, s, -28.0);
  EXPECT_TRUE(groups.lead(s)->clear);
  groups.carryOver(s);
  EXPECT_EQ(groups.lead(s)->louderDb, 0.0);
}

}  // namespace
}  // namespace pellomar
