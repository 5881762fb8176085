#include "core/speakers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "embeddings.h"

namespace pellomar {
namespace {

using testing::angle;
using testing::axis;

Candidate voice(std::size_t k, double dur, float rms = 0.1f) { return {axis(k), dur, rms}; }

TEST(Speakers, NoCandidatesNoElection) { EXPECT_FALSE(Speakers::elect({})); }

TEST(Speakers, LeaderAndTheLargestOfTheRest) {
  std::optional<Speakers> s = Speakers::elect(
      {voice(0, 10), voice(1, 8), voice(2, 12), voice(0, 10), voice(1, 8), voice(0, 10)});
  ASSERT_TRUE(s);
  EXPECT_EQ(s->centroid, axis(0));
  EXPECT_EQ(s->seconds, 30.0);
  EXPECT_EQ(s->rival, 16.0);  // the second voice alone, not everything else
  EXPECT_EQ(s->members, 3);

  std::optional<Speakers> alone = Speakers::elect({voice(3, 2.5)});
  ASSERT_TRUE(alone);
  EXPECT_EQ(alone->centroid, axis(3));
  EXPECT_EQ(alone->seconds, 2.5);
  EXPECT_EQ(alone->rival, 0.0);
  EXPECT_EQ(alone->members, 1);
}

TEST(Speakers, EqualWeightsGoToTheEarliest) {
  struct Case {
    std::vector<Candidate> candidates;
    std::size_t leader;
  };
  const Case cases[] = {
      {{voice(0, 5), voice(1, 5)}, 0},
      {{voice(1, 5), voice(0, 5)}, 1},
      {{voice(1, 2), voice(0, 4), voice(1, 2)}, 1},  // 2 + 2 ties 4: the earliest seeds
      {{voice(0, 5), voice(1, 5.5)}, 1},             // only a strictly larger sum takes over
  };
  for (const Case& c : cases) {
    std::optional<Speakers> s = Speakers::elect(c.candidates);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->centroid, axis(c.leader)) << c.leader;
  }
}

// Loudness weighs within 0.5 to 2 times the median level; seconds stay plain durations.
TEST(Speakers, LoudnessWeighsTheVote) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<Candidate> candidates;
    std::size_t leader;
    double seconds, rival;
  };
  const Case cases[] = {
      {"the louder voice outweighs more speech",
       {voice(0, 10, 0.2f), voice(1, 6, 0.1f), voice(1, 6, 0.1f)},
       0,
       10,
       12},
      {"loudness counts at most twice",
       {voice(0, 10, 0.5f), voice(1, 7, 0.1f), voice(1, 7, 0.1f), voice(1, 7, 0.1f)},
       1,
       21,
       10},
      {"quietness counts at least half", {voice(0, 10, 0.001f), voice(1, 4, 0.1f)}, 0, 10, 4},
      {"an even count takes the upper middle level",
       {voice(0, 10, 0.1f), voice(1, 7, 0.2f), voice(2, 1, 0.4f), voice(3, 1, 0.8f)},
       0,
       10,
       7},
      {"a level that is not a number counts as quiet",
       {voice(0, 10, nan), voice(1, 6, 0.1f), voice(1, 6, 0.1f)},
       1,
       12,
       10},
      {"and still counts", {voice(0, 30, nan), voice(1, 6, 0.1f), voice(1, 6, 0.1f)}, 0, 30, 12},
      {"silence everywhere weighs everyone alike", {voice(0, 3, 0), voice(1, 4, 0)}, 1, 4, 3},
  };
  for (const Case& c : cases) {
    std::optional<Speakers> s = Speakers::elect(c.candidates);
    ASSERT_TRUE(s) << c.name;
    EXPECT_EQ(s->centroid, axis(c.leader)) << c.name;
    EXPECT_EQ(s->seconds, c.seconds) << c.name;
    EXPECT_EQ(s->rival, c.rival) << c.name;
  }
}

// Five candidates in one plane. The seed at 95° takes in 40°..135°; the centroid of those
// (73°) also reaches 25°; the centroid of all five (64°) loses 135°. The group stops there:
// four members, and the 64° centroid, not the centroid of the four (44°).
TEST(Speakers, TwoRefinementPassesAndNoThird) {
  const double degrees[] = {25, 40, 95, 115, 135};
  const double durs[] = {3, 10, 1, 1, 5};
  std::vector<Candidate> candidates;
  for (int i = 0; i < 5; ++i) candidates.push_back({angle(degrees[i]), durs[i], 0.1f});

  std::optional<Speakers> s = Speakers::elect(candidates);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->members, 4);
  EXPECT_EQ(s->seconds, 15.0);
  EXPECT_EQ(s->rival, 5.0);
  double at = std::atan2(s->centroid[1], s->centroid[0]) * 180 / std::acos(-1.0);
  double expected = 0;
  {
    double x = 0, y = 0;  // weighted mean direction of all five
    for (int i = 0; i < 5; ++i) {
      x += durs[i] * std::cos(degrees[i] * std::acos(-1.0) / 180);
      y += durs[i] * std::sin(degrees[i] * std::acos(-1.0) / 180);
    }
    expected = std::atan2(y, x) * 180 / std::acos(-1.0);
  }
  EXPECT_NEAR(at, expected, 1e-3);
  EXPECT_NEAR(at, 64.25, 0.01);
  EXPECT_NEAR(std::hypot(s->centroid[0], s->centroid[1]), 1.0, 1e-6);
}

TEST(Speakers, AnEmptyEmbeddingIsNobodysNeighbour) {
  std::optional<Speakers> s =
      Speakers::elect({voice(0, 3), Candidate{Embedding{}, 9.0, 0.1f}, voice(0, 3)});
  ASSERT_TRUE(s);
  EXPECT_EQ(s->centroid, axis(0));
  EXPECT_EQ(s->seconds, 6.0);
  EXPECT_EQ(s->rival, 0.0);  // the empty one forms a group of no one
}

}  // namespace
}  // namespace pellomar
