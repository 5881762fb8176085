#include "core/voiceprint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "core/rms.h"

namespace pellomar {
namespace {

TEST(VoiceprintScore, DotProductOverTheShorterLength) {
  struct Case {
    Embedding centroid, embedding;
    float expected;
  };
  const Case cases[] = {
      {{}, {1, 0}, 0.0f},        {{1, 0}, {}, 0.0f}, {{0.6f, 0.8f}, {0.6f, 0.8f}, 1.0f},
      {{1, 2, 3}, {1, 1}, 3.0f},  // the centroid's tail is ignored
      {{1, 1}, {1, 2, 3}, 3.0f},  // and so is the embedding's
  };
  for (const Case& c : cases) {
    Voiceprint v;
    v.centroid = c.centroid;
    EXPECT_FLOAT_EQ(v.score(c.embedding), c.expected);
  }
}

TEST(VoiceprintState, ElectingAndLearning) {
  struct Case {
    bool candidates;
    std::optional<double> learned, rival;
    bool electing, learning;
  };
  const Case cases[] = {
      {false, std::nullopt, std::nullopt, false, false},  // settled
      {true, std::nullopt, std::nullopt, true, false},    // no leader yet: not learning
      {true, 19.9, std::nullopt, true, true},             // too little speech
      {true, 20.0, std::nullopt, true, false},            // absent rival counts as 0
      {true, 20.0, 10.0, true, false},                    // exactly twice the rival
      {true, 20.0, 10.5, true, true},                     // under twice the rival
      {true, 100.0, 50.1, true, true},
      {false, 2.0, 0.0, false, false},  // seconds without candidates are not an election
  };
  for (const Case& c : cases) {
    Voiceprint v;
    if (c.candidates) v.candidates.emplace();  // empty, but present
    v.learnedSeconds = c.learned;
    v.rivalSeconds = c.rival;
    EXPECT_EQ(v.electing(), c.electing) << c.learned.value_or(-1) << "/" << c.rival.value_or(-1);
    EXPECT_EQ(v.learning(), c.learning) << c.learned.value_or(-1) << "/" << c.rival.value_or(-1);
  }
}

TEST(Rms, RootOfTheMeanSquare) {
  EXPECT_EQ(rms({}), 0.0f);
  EXPECT_FLOAT_EQ(rms(std::vector<float>{3, -4}), std::sqrt(12.5f));
  EXPECT_FLOAT_EQ(rms(std::vector<float>(16000, -0.25f)), 0.25f);
}

}  // namespace
}  // namespace pellomar
