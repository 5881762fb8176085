// pellomar-listen's command line.
#include "listen/options.h"

#include <gtest/gtest.h>

namespace pellomar::listen {
namespace {

// The whole text must be the number: a space on either side, a trailing letter or a hexadecimal
// form is refused, while a leading plus sign and an exponent are taken. Both ends of the range
// belong to it, and "-1" after the switch is read as its value, not as another switch.
TEST(ListenOptions, ThresholdIsANumberFromMinusOneToOne) {
  // No value means the line is refused. "1e-50" is smaller than any float above zero, yet it
  // counts as 0 and is not an error.
  const std::pair<const char*, std::optional<float>> cases[] = {
      {"0.5", 0.5f},         {"-1", -1.0f},           {"1", 1.0f},
      {"1.5", std::nullopt}, {"-1.01", std::nullopt}, {"nan", std::nullopt},
      {"inf", std::nullopt}, {"0.5x", std::nullopt},  {"", std::nullopt},
      {"+0.5", 0.5f},        {"1e-50", 0.0f},         {" 0.5", std::nullopt},
      {"-5e-1", -0.5f},      {"0.5 ", std::nullopt},  {"0x1p-1", std::nullopt},
  };
  for (const auto& [text, value] : cases) {
    SCOPED_TRACE(text);
    Parsed parsed = parseOptions({"--enroll", "a.wav", "--threshold", text});
    // Asserted, because the lines below dereference the options.
    if (value) {
      ASSERT_TRUE(parsed.options) << parsed.error;
      EXPECT_EQ(parsed.options->threshold, value);
      EXPECT_EQ(parsed.options->enroll, std::vector<std::filesystem::path>{"a.wav"});
    } else {
      EXPECT_FALSE(parsed.options);
      // The message quotes the text as typed, so an empty one shows as a pair of quotes.
      EXPECT_EQ(parsed.error,
                "--threshold needs a number from -1 to 1, not \"" + std::string(text) + "\"");
    }
  }
}

TEST(ListenOptions, StrictIsAnOptInSwitch) {
  Parsed usual = parseOptions({"a.wav"});
  ASSERT_TRUE(usual.options);
  EXPECT_FALSE(usual.options->strict);
  // The switch stands after the file and takes no value, so a.wav must remain the only file.
  Parsed strict = parseOptions({"a.wav", "--strict"});
  ASSERT_TRUE(strict.options) << strict.error;
  EXPECT_TRUE(strict.options->strict);
  EXPECT_EQ(strict.options->files, std::vector<std::filesystem::path>{"a.wav"});
}

}  // namespace
}  // namespace pellomar::listen

namespace pellomar::listen {
namespace {

TEST(ListenOptions, EnrollMicTakesSecondsAndAnOptionalThreshold) {
  struct Case {
    std::vector<std::string> args;
    std::optional<double> seconds;  // none: the line is refused
    std::optional<float> threshold = std::nullopt;
  };
  // Seconds run from 1 to 600, both included: 0.9 and 601 are refused. So are a missing number, a
  // second source of the voice through --enroll, and a threshold out of range, even when the
  // seconds are good.
  const Case cases[] = {
      {{"--enroll-mic", "25"}, 25.0},
      {{"--enroll-mic", "1"}, 1.0},
      {{"--enroll-mic", "600"}, 600.0},
      {{"--enroll-mic", "20", "--threshold", "0.5"}, 20.0, 0.5f},
      {{"--threshold", "0.5", "--enroll-mic", "20", "--mic"}, 20.0, 0.5f},
      {{"--enroll-mic", "0.9"}, std::nullopt},
      {{"--enroll-mic", "601"}, std::nullopt},
      {{"--enroll-mic", "nan"}, std::nullopt},
      {{"--enroll-mic"}, std::nullopt},
      {{"--enroll-mic", "20", "--enroll", "a.wav", "--threshold", "0.5"}, std::nullopt},
      {{"--enroll-mic", "20", "--threshold", "2"}, std::nullopt},
  };
  for (const Case& c : cases) {
    // Only the first two arguments label a case; the bare switch has no second one, hence the size
    // check.
    SCOPED_TRACE(c.args.front() + " " + (c.args.size() > 1 ? c.args[1] : ""));
    Parsed parsed = parseOptions(c.args);
    ASSERT_EQ(parsed.options.has_value(), c.seconds.has_value()) << parsed.error;
    if (!c.seconds) continue;
    EXPECT_EQ(parsed.options->enrollMic, c.seconds);
    EXPECT_EQ(parsed.options->threshold, c.threshold);
    // The seconds must be used up as the switch's value, not left over as a file to read.
    EXPECT_TRUE(parsed.options->files.empty());
  }
}

}  // namespace
}  // namespace pellomar::listen
