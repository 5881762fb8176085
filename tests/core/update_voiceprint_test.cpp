#include "core/update_voiceprint.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "core/voiceprint_json.h"
#include "embeddings.h"

namespace pellomar {
namespace {

using testing::axis;
using testing::towards;

// Only the level of the samples matters to the step.
std::vector<float> level(float rms) { return std::vector<float>(160, rms); }

Voiceprint settledAt(Embedding centroid, int windows, float threshold) {
  Voiceprint v;
  v.centroid = std::move(centroid);
  v.windows = windows;
  v.threshold = threshold;
  return v;
}

// An electing voiceprint over the given (voice, seconds) candidates, all at one level.
Voiceprint electingOver(const std::vector<std::pair<std::size_t, double>>& voices,
                        float threshold = 0.42f) {
  Voiceprint v;
  v.centroid = axis(voices.empty() ? 0 : voices.front().first);
  v.threshold = threshold;
  v.learnedSeconds = 0.0;
  v.rivalSeconds = 0.0;
  v.candidates.emplace();
  for (auto [k, dur] : voices) v.candidates->push_back({axis(k), dur, 0.1f});
  return v;
}

TEST(UpdateVoiceprint, FirstSegmentTooShortToRemember) {
  std::optional<Voiceprint> vp;
  VoiceprintStep step = updateVoiceprint(vp, axis(0), 0.8, level(0.1f));
  EXPECT_FALSE(vp);
  EXPECT_FALSE(step.score);
  EXPECT_FALSE(step.accepted);
  EXPECT_FALSE(step.spanCentroid);
}

TEST(UpdateVoiceprint, FirstSegmentStartsTheElection) {
  std::optional<Voiceprint> vp;
  VoiceprintStep step = updateVoiceprint(vp, towards(0.6f), 2.0, level(0.1f));
  ASSERT_TRUE(vp);
  EXPECT_EQ(vp->centroid, normalized(towards(0.6f)));
  EXPECT_EQ(vp->windows, 1);
  EXPECT_EQ(vp->threshold, 0.42f);
  EXPECT_EQ(vp->learnedSeconds, 2.0);
  EXPECT_EQ(vp->rivalSeconds, 0.0);
  ASSERT_TRUE(vp->candidates);
  ASSERT_EQ(vp->candidates->size(), 1u);
  EXPECT_EQ(vp->candidates->front().e, towards(0.6f));
  EXPECT_EQ(vp->candidates->front().dur, 2.0);
  EXPECT_NEAR(vp->candidates->front().rms, 0.1f, 1e-6);
  EXPECT_TRUE(vp->learning());
  ASSERT_TRUE(step.score);
  EXPECT_NEAR(*step.score, 1.0f, 1e-6);
  EXPECT_TRUE(step.accepted);
  EXPECT_FALSE(step.spanCentroid);  // under 20 s of leader speech
}

// The leader has 18 s; a quiet segment (weight 0.5 × dur) joins it, so its score against the
// new leader centroid comes out at about 0.45.
TEST(UpdateVoiceprint, ShortSegmentsNeedTheMarginOnTop) {
  struct Case {
    double dur;
    bool accepted;
  };
  const Case cases[] = {{1.0, false}, {1.19, false}, {1.2, true}, {1.3, true}};
  for (const Case& c : cases) {
    std::optional<Voiceprint> vp = electingOver({{0, 6}, {0, 6}, {0, 6}});
    VoiceprintStep step = updateVoiceprint(vp, towards(0.425f), c.dur, level(0.01f));
    ASSERT_TRUE(step.score);
    EXPECT_NEAR(*step.score, 0.45f, 0.006f) << c.dur;
    EXPECT_EQ(step.accepted, c.accepted) << c.dur;
    EXPECT_EQ(vp->candidates->size(), 4u);
  }
}

// Under 20 s of leader speech the learning threshold decides; from 20 s on, the voiceprint's own
// threshold (here 0.7, kept through the election) and the span centroid apply.
TEST(UpdateVoiceprint, LeaderSpeechSwitchesToTheOwnThreshold) {
  struct Case {
    double prior;
    bool accepted;
  };
  for (Case c : {Case{15, true}, Case{18, false}, Case{25, false}}) {
    std::optional<Voiceprint> vp = electingOver({{0, c.prior}}, 0.7f);
    VoiceprintStep step = updateVoiceprint(vp, towards(0.6f), 2.0, level(0.1f));
    ASSERT_TRUE(step.score);
    EXPECT_GT(*step.score, 0.4f);
    EXPECT_LT(*step.score, 0.7f);
    EXPECT_EQ(step.accepted, c.accepted) << c.prior;
    EXPECT_EQ(step.spanCentroid.has_value(), c.prior + 2 >= 20) << c.prior;
    if (step.spanCentroid) {
      EXPECT_EQ(*step.spanCentroid, vp->centroid);
    }
    EXPECT_EQ(vp->threshold, 0.7f);
  }
}

// Every case adds one 10 s segment of voice 0 to the remembered ones.
TEST(UpdateVoiceprint, SettlesOnDominanceOrGivesUp) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::size_t, double>> prior;
    bool settles;
  };
  auto repeat = [](std::size_t k, int n, double dur) {
    return std::vector<std::pair<std::size_t, double>>(n, {k, dur});
  };
  auto join = [](std::initializer_list<std::vector<std::pair<std::size_t, double>>> parts) {
    std::vector<std::pair<std::size_t, double>> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  const Case cases[] = {
      {"70 s against 30 s", join({repeat(0, 6, 10), repeat(1, 3, 10)}), true},
      {"60 s against 30 s", join({repeat(0, 5, 10), repeat(1, 3, 10)}), true},
      {"59 s alone", join({repeat(0, 4, 10), {{0, 9}}}), false},
      {"70 s against 36 s", join({repeat(0, 6, 10), repeat(1, 3, 12)}), false},
      {"70 s against 36 s, 239.9 s in all",
       join({repeat(0, 6, 10),
             repeat(1, 3, 12),
             repeat(2, 2, 17),
             repeat(3, 2, 17),
             repeat(4, 2, 17),
             {{5, 16}, {5, 15.9}}}),
       false},
      {"70 s against 36 s, 240 s in all",
       join({repeat(0, 6, 10), repeat(1, 3, 12), repeat(2, 2, 17), repeat(3, 2, 17),
             repeat(4, 2, 17), repeat(5, 2, 16)}),
       true},
  };
  for (const Case& c : cases) {
    std::optional<Voiceprint> vp = electingOver(c.prior, 0.5f);
    VoiceprintStep step = updateVoiceprint(vp, axis(0), 10.0, level(0.1f));
    ASSERT_TRUE(vp) << c.name;
    EXPECT_EQ(vp->centroid, axis(0)) << c.name;
    EXPECT_EQ(vp->threshold, 0.5f) << c.name;
    EXPECT_EQ(vp->electing(), !c.settles) << c.name;
    EXPECT_EQ(vp->learnedSeconds.has_value(), !c.settles) << c.name;
    EXPECT_EQ(vp->rivalSeconds.has_value(), !c.settles) << c.name;
    ASSERT_TRUE(step.spanCentroid) << c.name;  // the leader has over 20 s in every case
    EXPECT_EQ(*step.spanCentroid, axis(0)) << c.name;
    EXPECT_TRUE(step.accepted) << c.name;
  }

  std::optional<Voiceprint> vp = electingOver(cases[3].prior);
  updateVoiceprint(vp, axis(0), 10.0, level(0.1f));
  EXPECT_EQ(vp->learnedSeconds, 70.0);
  EXPECT_EQ(vp->rivalSeconds, 36.0);
  EXPECT_EQ(vp->windows, 7);
  EXPECT_TRUE(vp->learning());  // 70 < 2 × 36
}

// Candidates are told apart by their durations, 1.000 s, 1.001 s, ..., of two voices in turn.
TEST(UpdateVoiceprint, KeepsTheNewest200Candidates) {
  struct Case {
    int prior;
    double dur;
    double first, last;
  };
  const Case cases[] = {
      {200, 1.5, 1.001, 1.5},    // the 201st pushes out the oldest
      {200, 0.5, 1.000, 1.199},  // a short segment is not remembered
      {199, 1.5, 1.000, 1.5},
      {250, 0.5, 1.050, 1.249},  // a longer list read from a file is cut back too
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::size_t, double>> prior;
    for (int i = 0; i < c.prior; ++i) prior.push_back({std::size_t(i % 2), 1.0 + i * 0.001});
    std::optional<Voiceprint> vp = electingOver(prior);
    updateVoiceprint(vp, axis(0), c.dur, level(0.1f));
    ASSERT_TRUE(vp && vp->candidates) << c.prior;
    EXPECT_EQ(vp->candidates->size(), 200u) << c.prior;
    EXPECT_DOUBLE_EQ(vp->candidates->front().dur, c.first) << c.prior;
    EXPECT_DOUBLE_EQ(vp->candidates->back().dur, c.last) << c.prior;
    EXPECT_EQ(vp->windows, 40) << "a leader of 100 members stands for 40 windows";
  }
}

// A confident 2 s segment at 0.8 blends into a settled centroid along axis 0 with weight
// min(windows, 40): the new centroid is (w + 0.8, 0.6) normalised.
TEST(UpdateVoiceprint, BlendsWithTheOldCentroidWeightedByWindows) {
  struct Case {
    int windows;
    float weight;
    int after;
  };
  const Case cases[] = {{12, 12, 13}, {55, 40, 40},      {39, 39, 40},
                        {40, 40, 40}, {INT_MAX, 40, 40}, {0, 0, 1}};
  for (const Case& c : cases) {
    std::optional<Voiceprint> vp = settledAt(axis(0), c.windows, 0.5f);
    VoiceprintStep step = updateVoiceprint(vp, towards(0.8f), 2.0, level(0.1f));
    ASSERT_TRUE(step.score);
    EXPECT_FLOAT_EQ(*step.score, 0.8f);
    EXPECT_TRUE(step.accepted);
    EXPECT_EQ(step.spanCentroid, axis(0)) << "taken before the blend";
    EXPECT_EQ(vp->windows, c.after) << c.windows;
    EXPECT_NEAR(vp->centroid[1] / vp->centroid[0], 0.6f / (c.weight + 0.8f), 1e-6) << c.windows;
    EXPECT_NEAR(std::hypot(vp->centroid[0], vp->centroid[1]), 1.0f, 1e-6);
    EXPECT_EQ(vp->threshold, 0.5f);
    EXPECT_FALSE(vp->electing());
    EXPECT_FALSE(vp->learnedSeconds);
  }
}

TEST(UpdateVoiceprint, OnlyConfidentLongSegmentsMoveASettledCentroid) {
  struct Case {
    float score;
    double dur;
    float threshold;
    bool accepted, moves;
  };
  const Case cases[] = {
      {0.59f, 5.0, 0.5f, true, false},  {0.59f, 5.0, 0.59f, true, false},
      {0.59f, 5.0, 0.6f, false, false}, {0.6f, 1.5, 0.5f, true, true},
      {0.6f, 1.49, 0.5f, true, false},  {0.9f, 1.0, 0.5f, true, false},
      {0.55f, 1.0, 0.5f, false, false},  // short: needs 0.5 + 0.12
      {0.3f, 5.0, 0.2f, true, false},
  };
  for (const Case& c : cases) {
    std::optional<Voiceprint> vp = settledAt(axis(0), 10, c.threshold);
    VoiceprintStep step = updateVoiceprint(vp, towards(c.score), c.dur, level(0.1f));
    ASSERT_TRUE(step.score);
    EXPECT_EQ(*step.score, c.score);
    EXPECT_EQ(step.accepted, c.accepted) << c.score << " " << c.dur << " " << c.threshold;
    EXPECT_EQ(vp->centroid != axis(0), c.moves) << c.score << " " << c.dur;
    EXPECT_EQ(vp->windows, c.moves ? 11 : 10);
  }
}

// An embedding that failed (empty) or is not finite tells nothing about a voice: it is scored
// and rejected but never remembered, so neither the group centroids nor the saved file suffer.
TEST(UpdateVoiceprint, FailedEmbeddingsAreNotRemembered) {
  std::optional<Voiceprint> none;
  VoiceprintStep first = updateVoiceprint(none, Embedding{}, 2.0, level(0.1f));
  EXPECT_FALSE(none);
  EXPECT_FALSE(first.score);

  Embedding bad = axis(0);
  bad[5] = std::numeric_limits<float>::quiet_NaN();
  for (const Embedding& e : {Embedding{}, bad}) {
    std::optional<Voiceprint> vp = electingOver({{0, 3}});
    VoiceprintStep step = updateVoiceprint(vp, e, 2.0, level(0.1f));
    EXPECT_FALSE(step.accepted);
    EXPECT_EQ(vp->candidates->size(), 1u);
    updateVoiceprint(vp, axis(0), 2.0, level(0.1f));
    EXPECT_EQ(vp->centroid, axis(0));
    EXPECT_TRUE(encodeVoiceprint(*vp));
  }
  std::optional<Voiceprint> vp = electingOver({{0, 3}});
  updateVoiceprint(vp, axis(0), 2.0, level(std::numeric_limits<float>::infinity()));
  EXPECT_EQ(vp->candidates->size(), 1u);
}

TEST(UpdateVoiceprint, AnEmptyListHoldsNoElectionAndChangesNothing) {
  std::optional<Voiceprint> vp = electingOver({}, 0.5f);
  vp->learnedSeconds = 3.0;
  VoiceprintStep step = updateVoiceprint(vp, axis(1), 0.5, level(0.1f));
  EXPECT_FALSE(step.score);
  EXPECT_FALSE(step.accepted);
  ASSERT_TRUE(vp && vp->candidates);
  EXPECT_TRUE(vp->candidates->empty());
  EXPECT_EQ(vp->learnedSeconds, 3.0);
  EXPECT_EQ(vp->centroid, axis(0));
}

// A conversation from nothing: the owner's 3 s turns, louder, against a visitor's 1.2 s. The
// owner leads from the start, stops learning at 21 s against 8.4 s, and the election settles on
// the owner's 20th turn (60 s against 24 s), after which the record adapts and never elects again.
TEST(UpdateVoiceprint, LearnsTheOwnerFromAConversation) {
  std::optional<Voiceprint> vp;
  int settledAtTurn = 0, stoppedLearningAtTurn = 0;
  for (int turn = 1; turn <= 25; ++turn) {
    VoiceprintStep owner = updateVoiceprint(vp, axis(0), 3.0, level(0.2f));
    EXPECT_TRUE(owner.accepted) << turn;
    if (!stoppedLearningAtTurn && !vp->learning()) stoppedLearningAtTurn = turn;
    if (!settledAtTurn && !vp->electing()) settledAtTurn = turn;
    VoiceprintStep visitor = updateVoiceprint(vp, axis(1), 1.2, level(0.1f));
    EXPECT_FALSE(visitor.accepted) << turn;
    EXPECT_EQ(vp->centroid, axis(0)) << turn;
  }
  EXPECT_EQ(stoppedLearningAtTurn, 7);
  EXPECT_EQ(settledAtTurn, 20);
  EXPECT_FALSE(vp->electing());
  EXPECT_EQ(vp->windows, 25);  // 20 owner turns at settling, then one per confident turn
}

}  // namespace
}  // namespace pellomar
