// The meter's levels as the page gets them: paced, only the latest, none while hidden.
#include "desktop/level_pace.h"

#include <gtest/gtest.h>

#include <vector>

namespace pellomar {
namespace {

// The times at which levels offered every `every` seconds for `seconds` go to the page.
std::vector<double> sentTimes(LevelPace& pace, double every, double seconds, double from = 0) {
  std::vector<double> sent;
  for (double t = from; t < from + seconds; t += every)
    if (pace.offer(0.1f, t)) sent.push_back(t);
  return sent;
}

TEST(LevelPace, CapsTheRateWhateverThePaceOfTheCaptureBlocks) {
  // Each row: seconds between blocks, and how many of 10 s of them go at 10 a second.
  const std::pair<double, size_t> cases[] = {
      {1.0 / 12, 100},  // a little faster than the cap: the cap's rate, not every other one
      {0.01, 100},      // far faster
      {0.2, 50},        // slower than the cap: every one
      {0.1, 100},       // exactly the cap
  };
  for (auto [every, expected] : cases) {
    LevelPace pace(0.1);
    auto sent = sentTimes(pace, every, 10.0);
    EXPECT_NEAR(static_cast<double>(sent.size()), static_cast<double>(expected), 1) << every;
    // Never more than the cap over any second, however the blocks fall.
    for (size_t i = 0; i + 11 < sent.size(); ++i) EXPECT_GE(sent[i + 11] - sent[i], 1.0) << every;
  }
}

TEST(LevelPace, AQuietSpellLetsNoBurstThrough) {
  LevelPace pace(0.1);
  sentTimes(pace, 0.01, 1.0);
  // Nothing for a minute, then blocks at a high rate again: no more than the cap allows.
  auto sent = sentTimes(pace, 0.01, 1.0, 61.0);
  EXPECT_LE(sent.size(), 12u);
  EXPECT_GE(sent.size(), 9u);
}

TEST(LevelPace, AHiddenWindowGetsNoneAndOnlyTheLatestOnceShown) {
  LevelPace pace(0.1);
  EXPECT_TRUE(pace.offer(0.1f, 0));
  EXPECT_EQ(pace.setShown(false), std::nullopt);
  for (double t = 1; t < 100; t += 0.05) EXPECT_FALSE(pace.offer(static_cast<float>(t), t));
  EXPECT_FALSE(pace.offer(0.25f, 100));
  EXPECT_EQ(pace.setShown(true), 0.25f);
  // Once: hiding and showing again owes nothing more.
  EXPECT_EQ(pace.setShown(true), std::nullopt);
  EXPECT_EQ(pace.setShown(false), std::nullopt);
  EXPECT_EQ(pace.setShown(true), std::nullopt);
  EXPECT_TRUE(pace.offer(0.3f, 100.01));
}

TEST(LevelPace, ALevelHeldBackIsForgottenWhenListeningStops) {
  LevelPace pace(0.1);
  pace.setShown(false);
  pace.offer(0.2f, 1);
  pace.forget();
  EXPECT_EQ(pace.setShown(true), std::nullopt);
  // A level held back while shown is not owed either: a later one replaces it.
  EXPECT_TRUE(pace.offer(0.2f, 2));
  EXPECT_FALSE(pace.offer(0.4f, 2.05));
  pace.setShown(false);
  EXPECT_EQ(pace.setShown(true), 0.4f);
}

}  // namespace
}  // namespace pellomar
