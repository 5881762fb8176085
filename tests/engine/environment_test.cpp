/*
 * Builds engine settings from hand-made tables of variables and checks the fields that come out.
 * The tables go through fixed() into engineConfig or developmentRoot, and a name left out of a
 * table counts as unset. The last test skips the environment and calls validate() on a microphone
 * config directly, where an empty result means the config is accepted.
 */
#include "engine/environment.h"

#include <gtest/gtest.h>

#include <map>

#include "support/fixed_environment.h"

namespace pellomar {
namespace {

Environment fixed(std::map<std::string, std::string> values) {
  return testing::fixedEnvironment(std::move(values));
}

TEST(Environment, FillsTheEngineConfigOnce) {
  struct Case {
    std::map<std::string, std::string> values;
    bool debug, plainMic;
    // Empty when the variable is unset or its text is refused: a leading space or "nan" leaves no
    // threshold, and the config still validates.
    std::optional<float> threshold;
  };
  const Case cases[] = {
      {{}, false, false, std::nullopt},
      // Set to anything, the empty text included.
      {{{"PELLOMAR_DEBUG", ""}, {"PELLOMAR_PLAIN_MIC", "0"}}, true, true, std::nullopt},
      {{{"PELLOMAR_MIC_THRESHOLD", "0.45"}}, false, false, 0.45f},
      {{{"PELLOMAR_MIC_THRESHOLD", " 0.45"}}, false, false, std::nullopt},
      {{{"PELLOMAR_MIC_THRESHOLD", "nan"}}, false, false, std::nullopt},
  };
  for (const Case& c : cases) {
    EngineConfig config = engineConfig(fixed(c.values));
    SCOPED_TRACE(config.toString());
    EXPECT_EQ(config.debug, c.debug);
    EXPECT_EQ(config.plainMic, c.plainMic);
    EXPECT_EQ(config.mic.threshold, c.threshold);
    EXPECT_EQ(config.mic.outputRate, 48000);
    EXPECT_EQ(config.validate(), std::nullopt);
  }
  EXPECT_EQ(developmentRoot(fixed({})), std::nullopt);
  EXPECT_EQ(developmentRoot(fixed({{"PELLOMAR_ROOT", "/opt/dev"}})),
            std::filesystem::path("/opt/dev"));
}

TEST(Environment, StrictModeOnlyForOneAndItsGateThresholdUnlessOneIsGiven) {
  // Unlike the debug and plain-mic switches, "0" and the empty text leave this one off.
  struct Case {
    std::map<std::string, std::string> values;
    bool strict;
    std::optional<float> threshold;
  };
  // Read from the settings so the cases follow a changed default; an explicit 0.45 still wins over
  // it.
  const float strictGate = StrictSettings{}.gateThreshold;
  const Case cases[] = {
      {{}, false, std::nullopt},
      {{{"PELLOMAR_STRICT", "1"}}, true, strictGate},
      {{{"PELLOMAR_STRICT", "0"}}, false, std::nullopt},
      {{{"PELLOMAR_STRICT", ""}}, false, std::nullopt},
      {{{"PELLOMAR_STRICT", "1"}, {"PELLOMAR_MIC_THRESHOLD", "0.45"}}, true, 0.45f},
  };
  for (const Case& c : cases) {
    EngineConfig config = engineConfig(fixed(c.values));
    SCOPED_TRACE(config.toString());
    EXPECT_EQ(config.strict, c.strict);
    EXPECT_EQ(config.mic.threshold, c.threshold);
    EXPECT_EQ(config.validate(), std::nullopt);
  }
  // Off, the record is the default one: nothing else moves.
  EXPECT_EQ(engineConfig(fixed({{"PELLOMAR_STRICT", "0"}})).toString(), EngineConfig{}.toString());
}

TEST(Environment, TheLowLatencyGateOnlyForOne) {
  // The first pair is spelled out because it fixes the list's element type; the bare braces after
  // it cannot.
  for (const auto& [value, on] : {std::pair{"1", true}, {"0", false}, {"", false}, {"yes", false}})
    EXPECT_EQ(engineConfig(fixed({{"PELLOMAR_LOW_LATENCY", value}})).mic.lowLatency, on) << value;
  EXPECT_FALSE(engineConfig(fixed({})).mic.lowLatency);
}

TEST(Environment, AnOutputRateFilesCannotReachIsRefused) {
  // A fed file reaches the device by repeating samples, so only multiples of 16 kHz work.
  for (int rate : {44100, 0, -48000}) {
    // 44100 / 16000 is about 2.76, not whole. 0 and -48000 divide evenly, so the rate must also be
    // positive.
    VirtualMicConfig mic;
    mic.outputRate = rate;
    EXPECT_NE(mic.validate(), std::nullopt) << rate;
  }
  VirtualMicConfig mic;
  // Twice 16000, so a rate other than the default 48000 passes.
  mic.outputRate = 32000;
  EXPECT_EQ(mic.validate(), std::nullopt);
}

}  // namespace
}  // namespace pellomar
