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

// Every sample of voice k is (k + 1) / 100; its embedding is axis k. Voice 9 is voice 1 in
// noise, which draws every embedding towards one another: 0.55 to the owner's axis, the rest
// along voice 1's.
constexpr int noisyVisitor = 9;

class AxisEmbedder : public Embedder {
 public:
  Embedding embed(std::span<const float> samples) const override {
    if (samples.empty()) return {};
    const auto k = static_cast<std::size_t>(std::lround(samples[0] * 100.0f)) - 1;
    if (k == noisyVisitor) return testing::towards(0.55f, 8);
    return testing::axis(k, 8);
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

// Turns of `each` seconds: `pattern` repeated until `seconds` of speech.
std::vector<std::pair<int, double>> shortTurns(std::vector<int> pattern, double each,
                                               double seconds) {
  std::vector<std::pair<int, double>> turns;
  for (double heard = 0; heard < seconds; heard += each)
    turns.push_back({pattern[turns.size() % pattern.size()], each});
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
      // A lone voice short of loneSettleSeconds may be a visitor who spoke first: nothing is
      // decided, and what is held is let go at the end.
      {"a lone voice short of its seconds", conversation({0}, 57), {}, 0.0},
      {"the owner dictating at length", conversation({0}, 110), {0}, 1.0},
      // 60 % against one visitor never has a twofold lead; a sound one comes at 180 s
      // against 120 s. What was held past the 120 s budget is lost.
      {"owner 60 % of two voices", conversation({0, 1, 0, 1, 0}, 300), {0}, 0.4},
      {"owner 50 % of three voices", conversation({0, 1, 0, 2}, 240), {0}, 0.95},
      // 45 s of a visitor first, alone: not enough for a lone voice, and set aside once the
      // owner speaks, so the owner is elected on the conversation and nothing of the visitor
      // passes.
      {"a visitor's opening monologue",
       conversation({0, 0, 0, 1}, 300, std::vector<std::pair<int, double>>(15, {1, 3.0})),
       {0},
       1.0},
      // The same monologue, then the owner twice as often as the visitor: the monologue would
      // keep the owner from a clear lead for longer than the hold budget lasts.
      {"a monologue outgrown",
       conversation({0, 0, 1}, 150, std::vector<std::pair<int, double>>(15, {1, 3.0})),
       {0},
       1.0},
      // A visitor talking past loneSettleSeconds alone is elected, and replaced once the owner
      // leads.
      {"a monologue past a lone voice's seconds",
       conversation({0, 0, 0, 1}, 300, std::vector<std::pair<int, double>>(22, {1, 3.0})),
       {1, 0},
       0.7},
      // Phrases under a second, each too short for a group of its own: they count through
      // stretches of one voice.
      {"short turns only", shortTurns({0, 0, 1}, 0.8, 160), {0}, 0.95},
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

TEST(StrictElection, ASegmentNearerAnotherVoiceIsNotTheOwnersWhateverItsScore) {
  // Settled on the owner against voice 1; then voice 1 in noise, 0.55 to the owner's centroid
  // (over its threshold) but nearer voice 1's group, among the owner's turns.
  std::vector<std::pair<int, double>> turns = conversation({0, 0, 1}, 90);
  for (int i = 0; i < 10; ++i) {
    turns.push_back({noisyVisitor, 2.0});
    turns.push_back({0, 3.0});
    turns.push_back({0, 3.0});
  }
  VoiceGroups groups;
  std::optional<Voiceprint> voiceprint;
  Outcome out = run(turns, groups, voiceprint);
  EXPECT_EQ(out.settledOn, (std::vector<int>{0}));
  EXPECT_EQ(out.visitorKept, 0.0);
  EXPECT_EQ(out.ownerKept, out.ownerHeard);
}

// Voices by sample value in thousandths, so that level and embedding are chosen apart.
class PhraseEmbedder : public Embedder {
 public:
  Embedding embed(std::span<const float> samples) const override {
    if (samples.empty()) return {};
    switch (std::lround(samples[0] * 1000.0f)) {
      case 10:  // the owner, at -40 dBFS
        return testing::axis(0, 8);
      case 11:  // an owner's phrase heard 0.48 near its voice and nearer the visitor's
        return testing::towards(0.48f, 8);
      case 12:  // the owner heard as another voice, at its level
        return testing::axis(2, 8);
      case 13: {  // an owner's phrase nearer that other group than its own
        Embedding e(8, 0.0f);
        e[0] = 0.6f;
        e[2] = 0.8f;
        return e;
      }
      case 20:  // the visitor, at -34 dBFS
        return testing::axis(1, 8);
      case 21:  // a visitor's phrase heard 0.8 near the owner's voice
        return testing::towards(0.8f, 8);
      default:
        return testing::axis(7, 8);
    }
  }
};

TEST(StrictElection, APhraseIsTheOwnersByItsScoreAndLevelWhateverGroupItIsNearest) {
  PhraseEmbedder embedder;
  FakeTranscriber transcriber;
  OwnerCheckSettings settings;
  HeldSegments held(static_cast<std::size_t>(settings.strict.holdSeconds * sampleRate));
  VoiceGroups groups;
  std::optional<Voiceprint> voiceprint;
  double t = 0;
  auto say = [&](int value, double seconds) {
    Samples samples(static_cast<std::size_t>(seconds * sampleRate),
                    static_cast<float>(value) / 1000.0f);
    auto decided = checkOwnerStrictly(Segment{t, std::move(samples)}, voiceprint, held, groups,
                                      embedder, transcriber, settings);
    t += seconds + 1.0;
    return decided;
  };
  // Settled on the owner over sentences: three of every five turns, then one as the other
  // group and one of the visitor.
  const int turns[] = {10, 10, 10, 12, 20};
  for (int i = 0; i < 40; ++i) say(turns[i % 5], 3.0);
  ASSERT_TRUE(voiceprint && !voiceprint->electing());
  ASSERT_TRUE(held.empty());
  struct Case {
    const char* what;
    int value;
    bool kept;
  } cases[] = {
      {"the owner's", 10, true},
      {"the owner's, under the short margin and nearer the visitor", 11, true},
      {"the owner's, nearer the owner's other group", 13, true},
      {"the visitor's, near the owner's voice but 6 dB louder", 21, false},
      {"the visitor's", 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto decided = say(c.value, 0.8);
    ASSERT_EQ(decided.size(), 1u);
    EXPECT_EQ(decided[0].check.heard.accepted, c.kept);
  }
}

TEST(VoiceGroups, ShortSegmentsJoinAGroupOnlyAsAStretchOfOneVoice) {
  const StrictSettings s;
  VoiceGroups groups;
  // Two voices' short phrases in turn: each stretch fills on its own.
  EXPECT_EQ(groups.addShort(testing::axis(0, 8), 0.6, 1.0, s), std::nullopt);
  EXPECT_EQ(groups.addShort(testing::axis(1, 8), 0.6, 1.0, s), std::nullopt);
  EXPECT_TRUE(groups.empty());
  EXPECT_EQ(groups.addShort(testing::axis(0, 8), 0.6, 1.0, s), std::optional<std::size_t>(0));
  ASSERT_EQ(groups.groups().size(), 1u);
  EXPECT_DOUBLE_EQ(groups.groups()[0].seconds, 1.2);
  // Near a group, a short one counts for it at once and leaves its centroid as it is.
  EXPECT_EQ(groups.addShort(testing::towards(0.9f, 8), 0.5, 1.0, s), std::optional<std::size_t>(0));
  EXPECT_DOUBLE_EQ(groups.groups()[0].seconds, 1.7);
  EXPECT_EQ(groups.groups()[0].centroid, testing::axis(0, 8));
  // Voice 1's stretch is still there: its next phrase makes its group.
  EXPECT_EQ(groups.addShort(testing::axis(1, 8), 0.5, 1.0, s), std::optional<std::size_t>(1));
  // A new run starts without the stretches of the last.
  groups.addShort(testing::axis(2, 8), 0.6, 1.0, s);
  groups.carryOver(s);
  EXPECT_EQ(groups.addShort(testing::axis(2, 8), 0.6, 1.0, s), std::nullopt);
}

// The settled voice against another, on all that was heard and on what both said since the
// settling (the settled voice at 40 s, then each adds).
TEST(VoiceGroups, AVoiceThatOutgrowsTheSettledOneContestsItAndMayReplaceIt) {
  const StrictSettings s;
  struct Case {
    const char* what;
    double settledEarlier, otherEarlier, settledSince, otherSince;
    bool contests, replaces;
  } cases[] = {
      {"the settled voice keeps ahead", 0, 0, 30, 10, false, false},
      {"one turn more, no more", 0, 0, 0, 3, false, false},
      {"outgrowing it", 0, 0, 0, 20, true, false},
      {"as much speech and a clear lead since", 0, 0, 2, 42, true, true},
      {"earlier runs back the settled voice", 40, 0, 2, 82, true, false},
      {"clearly led on everything", 40, 0, 2, 170, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VoiceGroup settled{testing::axis(0, 8), 40 + c.settledSince, c.settledEarlier};
    settled.atSettling = 40;
    VoiceGroup other{testing::axis(1, 8), c.otherSince, c.otherEarlier};
    EXPECT_EQ(contests(other, settled, s), c.contests);
    EXPECT_EQ(replaces(other, settled, s), c.replaces);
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
  // 66 s of a visitor: past what a lone voice needs.
  const auto opening = std::vector<std::pair<int, double>>(22, {1, 3.0});
  // A first day: the owner 90 s, the visitor 30 s.
  VoiceGroups groups;
  std::optional<Voiceprint> voiceprint;
  run(conversation({0, 0, 0, 1}, 120), groups, voiceprint);
  ASSERT_EQ(groups.elected, std::optional<std::size_t>(0));
  groups.carryOver(StrictSettings{});
  voiceprint.reset();  // the voiceprint alone would decide; the groups are the memory here
  // The owner's 45 remembered seconds lead the visitor's 15 twofold: settled on the owner at
  // once, provisionally, so the visitor's monologue is held and then rejected.
  Outcome remembered = run(opening, groups, voiceprint);
  EXPECT_EQ(remembered.settledOn, (std::vector<int>{0}));
  EXPECT_EQ(remembered.visitorKept, 0.0);

  VoiceGroups fresh;
  std::optional<Voiceprint> none;
  Outcome forgetful = run(opening, fresh, none);
  EXPECT_EQ(forgetful.settledOn, (std::vector<int>{1}));
}

TEST(StrictElection, AVoiceElectedOnAnEarlierDayPassesNothingUntilThisRunAgrees) {
  // A first day the visitor led, 90 s against the owner's 30: elected the visitor.
  VoiceGroups groups;
  std::optional<Voiceprint> voiceprint;
  Outcome first = run(conversation({1, 1, 1, 0}, 120), groups, voiceprint);
  ASSERT_EQ(first.settledOn, (std::vector<int>{1}));
  groups.carryOver(StrictSettings{});
  EXPECT_TRUE(groups.provisional);
  // The next day the owner leads, the visitor speaking first: everything waits until the
  // owner has as much evidence and a clear lead in this run, then it replaces the visitor.
  Outcome next = run(conversation({1, 0, 0, 0}, 240), groups, voiceprint);
  EXPECT_EQ(next.settledOn, (std::vector<int>{0}));
  EXPECT_EQ(next.visitorKept, 0.0);
  EXPECT_EQ(next.ownerKept, next.ownerHeard);
  EXPECT_EQ(next.dropped, 0);
  EXPECT_FALSE(groups.provisional);
}

// A voice elected before this run, against another, by what earlier runs and this one heard.
TEST(VoiceGroups, ARememberedVoiceWaitsForThisRunsSpeech) {
  const StrictSettings s;
  struct Case {
    const char* what;
    double settledEarlier, otherEarlier, settledNow, otherNow;
    bool agrees, replaces;
  } cases[] = {
      {"nothing heard in this run yet", 45, 15, 0, 0, false, false},
      {"this run bears it out", 45, 15, 39, 9, true, false},
      {"this run too little to say", 45, 15, 12, 3, false, false},
      {"the other leads this run with less evidence", 60, 10, 6, 42, false, false},
      {"the other leads this run with as much evidence", 45, 10, 6, 42, false, true},
      // Its monologue alone, before the remembered voice spoke: set aside.
      {"the other's lone monologue", 45, 0, 0, 66, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VoiceGroups groups;
    groups.groups().push_back(VoiceGroup{testing::axis(0, 8), 0, c.settledEarlier});
    groups.groups().push_back(VoiceGroup{testing::axis(1, 8), 0, c.otherEarlier});
    groups.elected = 0;
    groups.provisional = true;
    // This run in turns of 3 s, the other voice first; a monologue when the settled voice
    // says nothing.
    double settled = c.settledNow, other = c.otherNow;
    while (settled > 0 || other > 0) {
      if (other > 0) groups.add(testing::axis(1, 8), std::min(3.0, other), s);
      other -= 3;
      if (settled > 0) groups.add(testing::axis(0, 8), std::min(3.0, settled), s);
      settled -= 3;
    }
    EXPECT_EQ(groups.agrees(0, s), c.agrees);
    EXPECT_EQ(replaces(groups.groups()[1], groups.groups()[0], s, true), c.replaces);
  }
}

// Speech a voice says alone before any other is heard counts only while it is shorter than
// settleSeconds; a lone voice settles with loneSettleSeconds.
TEST(VoiceGroups, ALoneOpeningDoesNotLeadTheConversation) {
  const StrictSettings s;
  struct Case {
    const char* what;
    std::vector<std::pair<int, double>> turns;  // voice, seconds
    std::size_t leader;
    bool clear;
    double neededSeconds;
  } cases[] = {
      {"alone, short of a lone voice's seconds", {{0, 57}}, 0, false, s.loneSettleSeconds},
      {"alone with them", {{0, 60}}, 0, true, s.loneSettleSeconds},
      // 42 s alone, then 3 s of another voice: the monologue is set aside, the newcomer
      // leads; the monologue's voice would need its monologue and a clear lead on top.
      {"a monologue, then another voice", {{0, 42}, {1, 3}}, 1, false, 36},
      {"a monologue outgrown in the conversation", {{0, 42}, {1, 30}, {0, 9}, {1, 9}}, 1, true, 36},
      // A short opening is ordinary speech.
      {"a short opening", {{0, 6}, {1, 3}, {0, 33}}, 0, true, 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VoiceGroups groups;
    for (auto [voice, seconds] : c.turns) groups.add(testing::axis(voice, 8), seconds, s);
    std::optional<Lead> lead = groups.lead(s);
    ASSERT_TRUE(lead);
    EXPECT_EQ(lead->leader, c.leader);
    EXPECT_EQ(lead->clear, c.clear);
    EXPECT_DOUBLE_EQ(lead->neededSeconds, c.neededSeconds);
    EXPECT_EQ(lead->leaderSeconds >= lead->neededSeconds, c.clear);
  }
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
