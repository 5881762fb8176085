// The one reader of a setting that is one number, at both precisions its readers ask for.
#include "common/decimal_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace pellomar {
namespace {

// Runs each text through decimalNumber as double and as float and compares both results with one
// table. The whole text must be the number: blanks, trailing characters, hexadecimal and the words
// for infinity and NaN give nullopt, while a single leading plus is accepted.
TEST(DecimalNumber, TakesOnlyAWholeFiniteDecimalNumber) {
  struct Case {
    const char* text;
    // Kept apart from asFloat because the range depends on the type: 1e50 fits a double but is
    // past the largest float, about 3.4e38.
    std::optional<double> asDouble;
    std::optional<float> asFloat;
  };
  constexpr auto none = std::nullopt;
  const Case cases[] = {
      {"0.45", 0.45, 0.45f},
      {"1", 1.0, 1.0f},
      {"-0.2", -0.2, -0.2f},
      {"+0.5", 0.5, 0.5f},
      {"+2", 2.0, 2.0f},
      {"1e-1", 0.1, 0.1f},
      {"1E3", 1000.0, 1000.0f},
      {"2.5e+1", 25.0, 25.0f},
      {".5", 0.5, 0.5f},
      {"5.", 5.0, 5.0f},
      {"007", 7.0, 7.0f},
      {"-0", -0.0, -0.0f},
      // Too large for the type is refused; too small reads as zero, keeping its sign.
      {"1e50", 1e50, none},
      {"1e400", none, none},
      {"1e-50", 1e-50, 0.0f},
      {"-1e-50", -1e-50, -0.0f},
      {"1e-400", 0.0, 0.0f},
      {"-1e-400", -0.0, -0.0f},
      {"0.000001e-320", 0.0, 0.0f},
      {"", none, none},
      {"+", none, none},
      {"-", none, none},
      {".", none, none},
      {"e5", none, none},
      {" 0.45", none, none},
      {"0.45 ", none, none},
      {"\t1", none, none},
      {"1\n", none, none},
      {"+ 1", none, none},
      {"0.45x", none, none},
      {"1e", none, none},
      {"1e+", none, none},
      {"0,45", none, none},
      {"1.2.3", none, none},
      {"loud", none, none},
      {"nan", none, none},
      {"NaN", none, none},
      {"inf", none, none},
      {"-inf", none, none},
      {"+inf", none, none},
      {"Infinity", none, none},
      {"0x1p-2", none, none},
      {"0x10", none, none},
      {"+-1", none, none},
      {"-+1", none, none},
      {"++1", none, none},
      {"--1", none, none},
  };
  for (const Case& c : cases) {
    // The quotes make an empty text or a stray blank visible in a failure message.
    SCOPED_TRACE('"' + std::string(c.text) + '"');
    const std::optional<double> d = decimalNumber<double>(c.text);
    const std::optional<float> f = decimalNumber<float>(c.text);
    // Equal when both are empty or both hold exactly the same value; there is no tolerance.
    EXPECT_EQ(d, c.asDouble);
    EXPECT_EQ(f, c.asFloat);
    // A zero keeps its sign.
    if (d && c.asDouble) {
      // The comparison above cannot see this, since -0.0 == 0.0: "-1e-400" read as +0.0 would pass
      // it.
      EXPECT_EQ(std::signbit(*d), std::signbit(*c.asDouble));
    }
    if (f && c.asFloat) {
      EXPECT_EQ(std::signbit(*f), std::signbit(*c.asFloat));
    }
  }
}

}  // namespace
}  // namespace pellomar
