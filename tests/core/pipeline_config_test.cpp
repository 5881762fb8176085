/*
 * Fixes the default settings of PipelineConfig and checks validate() from both sides: nothing
 * reported for the defaults, something reported once a single setting is spoiled.
 */
#include "core/pipeline_config.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace pellomar {
namespace {

TEST(PipelineConfig, DefaultsAreTheEnginesSettings) {
  const PipelineConfig c;
  EXPECT_EQ(c.speakerThreads, 1);
  EXPECT_EQ(c.recognizerThreads, 1);
  EXPECT_EQ(c.voiceDetector.minSilence, 0.5f);
  // EXPECT_EQ compares exactly, so the f suffix matters: 0.4f and the double 0.4 are different
  // values.
  EXPECT_EQ(c.ownerCheck.learning.learnThreshold, 0.4f);
  EXPECT_EQ(c.ownerCheck.learning.adaptThreshold, 0.6f);
  EXPECT_EQ(c.ownerCheck.learning.shortSeconds, 1.2);
  EXPECT_EQ(c.ownerCheck.learning.shortMargin, 0.12f);
  EXPECT_EQ(c.ownerCheck.splitSeconds, 3.0);
  EXPECT_EQ(c.ownerCheck.windowThreshold, 0.35f);
  EXPECT_EQ(c.ownerCheck.minSpanSeconds, 0.75);
  EXPECT_EQ(c.validate(), std::nullopt);
  // The whole text is compared, so field order and number format (20, not 20.0) are fixed too.
  // Settings not checked above, such as maxWindows, are pinned only here.
  EXPECT_EQ(c.toString(),
            "PipelineConfig(speakerThreads=1, recognizerThreads=1, vadThreshold=0.5, "
            "minSilence=0.5, minSpeech=0.25, maxSpeech=20, minSegmentSamples=4800, "
            "seedSeconds=1, maxCandidates=200, learnSeconds=20, closeElectionSeconds=60, "
            "dominance=2, giveUpSeconds=240, maxWindows=40, startThreshold=0.42, "
            "learnThreshold=0.4, adaptThreshold=0.6, adaptMinSeconds=1.5, "
            "shortSeconds=1.2, shortMargin=0.12, splitSeconds=3, windowThreshold=0.35, "
            "minSpanSeconds=0.75, strict=StrictSettings(settleSeconds=36, "
            "holdSeconds=120, windowThreshold=0.5, minSpanSeconds=0.75, "
            "pureWindowThreshold=0.6, gateThreshold=0.6))");
}

TEST(PipelineConfig, RejectsSettingsNoPipelineCanRunWith) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN makes every ordered comparison false, so a lone test like `x <= 0` would let it through.
  // The last entry is finite and positive, yet must be refused beside the other defaults.
  const std::function<void(PipelineConfig&)> breaks[] = {
      [](PipelineConfig& c) { c.speakerThreads = 0; },
      [](PipelineConfig& c) { c.recognizerThreads = 0; },
      [](PipelineConfig& c) { c.voiceDetector.minSilence = 0.0f; },
      [&](PipelineConfig& c) { c.voiceDetector.minSilence = nan; },
      [&](PipelineConfig& c) { c.voiceDetector.maxSpeech = nan; },
      [](PipelineConfig& c) { c.ownerCheck.learning.closeElectionSeconds = INFINITY; },
      [&](PipelineConfig& c) { c.ownerCheck.learning.learnThreshold = nan; },
      [](PipelineConfig& c) { c.ownerCheck.minSpanSeconds = INFINITY; },
      [&](PipelineConfig& c) { c.ownerCheck.strict.windowThreshold = nan; },
      [](PipelineConfig& c) { c.ownerCheck.strict.holdSeconds = 10.0; },
  };
  for (const auto& breakIt : breaks) {
    // A fresh config each round keeps one broken setting from hiding that the next is accepted.
    PipelineConfig c;
    breakIt(c);
    EXPECT_NE(c.validate(), std::nullopt) << c.toString();
  }
}

}  // namespace
}  // namespace pellomar
