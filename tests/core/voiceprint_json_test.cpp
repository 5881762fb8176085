/*
 * Checks the JSON form of a Voiceprint from both sides, with encodeVoiceprint compared against
 * literal text and decodeVoiceprint against hand-written input. A record passes through the pair
 * in the round-trip tests, where numbers are compared by their bits. Reading is lenient about key
 * order, unknown keys and nulls in optional fields, but one bad required or nested value makes the
 * whole decode return nothing. Writing follows the same all-or-nothing rule: a single NaN or
 * infinity in any number leaves no text at all.
 */
#include "core/voiceprint_json.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace pellomar {
namespace {

// Compares the stored bytes because == treats -0.0 and 0.0 as equal and would miss a lost sign.
// Both arguments share one T, so comparing a float with a double does not compile.
template <typename T>
bool sameBits(T a, T b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Sets no seconds and no candidates, so the three optional keys must be missing from its text
// rather than written as null.
Voiceprint settled() {
  Voiceprint v;
  v.centroid = {0.6f, 0.8f};
  v.windows = 12;
  v.threshold = 0.42f;
  return v;
}

TEST(VoiceprintJson, SettledIsCompactWithExactlyThreeKeys) {
  EXPECT_EQ(encodeVoiceprint(settled()), R"({"centroid":[0.6,0.8],"windows":12,"threshold":0.42})");
}

TEST(VoiceprintJson, ElectingCarriesAllSixKeysAndWholeValuesHaveNoFraction) {
  Voiceprint v;
  v.centroid = {1.0f, 0.0f};
  v.windows = 1;
  v.threshold = 0.42f;
  v.learnedSeconds = 2.0;
  v.rivalSeconds = 0.0;
  v.candidates = std::vector<Candidate>{{{1.0f, 0.0f}, 2.0, 0.1f}, {{0.0f, 1.0f}, 1.25, 0.05f}};
  const char* text =
      R"({"centroid":[1,0],"windows":1,"threshold":0.42,"learnedSeconds":2,"rivalSeconds":0,)"
      R"("candidates":[{"e":[1,0],"dur":2,"rms":0.1},{"e":[0,1],"dur":1.25,"rms":0.05}]})";
  EXPECT_EQ(encodeVoiceprint(v), text);

  std::optional<Voiceprint> back = decodeVoiceprint(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->centroid, v.centroid);
  EXPECT_EQ(back->learnedSeconds, 2.0);
  EXPECT_EQ(back->rivalSeconds, 0.0);
  ASSERT_TRUE(back->candidates);
  ASSERT_EQ(back->candidates->size(), 2u);
  EXPECT_EQ((*back->candidates)[1].e, (Embedding{0.0f, 1.0f}));
  EXPECT_EQ((*back->candidates)[1].dur, 1.25);
  EXPECT_EQ((*back->candidates)[1].rms, 0.05f);
}

// Each field reads back bit for bit in its own width. 32-bit fields are written as 32-bit text:
// 0.1f is "0.1", not the widened double's 0.10000000149011612. 7.038531e-26 is the one float
// whose shortest text, read as a double and rounded to float, lands one step off.
TEST(VoiceprintJson, NumbersRoundTripBitForBit) {
  // Boundary values come first: the largest and smallest magnitudes, a subnormal, negative zero
  // and a value that a detour through double would change.
  std::vector<float> floats = {
      0.1f,    1.0f / 3.0f, 7.038531e-26f, -7.038531e-26f,
      FLT_MAX, -FLT_MAX,    FLT_MIN,       std::numeric_limits<float>::denorm_min(),
      -0.0f,   16777216.0f, 1e-7f};
  std::mt19937 random(7);
  // Random bit patterns spread over all exponents, unlike a uniform range of values. NaN and
  // infinity are skipped because the encoder refuses them, and the fixed seed gives the same
  // floats on each run.
  while (floats.size() < 20000) {
    std::uint32_t bits = random();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    if (std::isfinite(f)) floats.push_back(f);
  }
  const std::vector<double> doubles = {0.1,  1.0 / 3.0, 2.0000000000000004, DBL_MAX, 5e-324,
                                       -0.0, 1e-300,    123456.789};

  Voiceprint v;
  v.centroid = floats;
  v.threshold = 7.038531e-26f;
  v.learnedSeconds = 0.1;
  v.rivalSeconds = -0.0;
  v.candidates.emplace();
  for (double d : doubles) v.candidates->push_back({{0.1f}, d, -0.0f});

  std::optional<std::string> text = encodeVoiceprint(v);
  ASSERT_TRUE(text);
  // A third as a float needs only eight digits. Had it been widened to double first, the text
  // would go on as 0.3333333432674408.
  EXPECT_NE(text->find("[0.1,0.33333334,"), std::string::npos);
  std::optional<Voiceprint> back = decodeVoiceprint(*text);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->centroid.size(), floats.size());
  for (std::size_t i = 0; i < floats.size(); ++i) {
    ASSERT_TRUE(sameBits(back->centroid[i], floats[i])) << floats[i];
  }
  EXPECT_TRUE(sameBits(back->threshold, v.threshold));
  EXPECT_TRUE(sameBits(*back->rivalSeconds, -0.0));
  ASSERT_EQ(back->candidates->size(), doubles.size());
  for (std::size_t i = 0; i < doubles.size(); ++i) {
    EXPECT_TRUE(sameBits((*back->candidates)[i].dur, doubles[i])) << doubles[i];
    EXPECT_TRUE(sameBits((*back->candidates)[i].rms, -0.0f));
  }
}

TEST(VoiceprintJson, ReadsWholeValuesNullsAndUnknownKeys) {
  // The keys are out of order, and 3.0 is accepted for the integer field because it has no
  // fractional part. A null optional reads as absent, while its neighbour rivalSeconds keeps its
  // 4.
  std::optional<Voiceprint> v = decodeVoiceprint(
      R"({"threshold":1,"windows":3.0,"centroid":[35,-2],"learnedSeconds":null,"rivalSeconds":4,)"
      R"("candidates":[{"rms":1,"dur":2,"e":[0,1],"note":"x"}],"version":9})");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->centroid, (Embedding{35.0f, -2.0f}));
  EXPECT_EQ(v->windows, 3);
  EXPECT_EQ(v->threshold, 1.0f);
  EXPECT_FALSE(v->learnedSeconds);
  EXPECT_EQ(v->rivalSeconds, 4.0);
  ASSERT_TRUE(v->candidates);
  EXPECT_EQ((*v->candidates)[0].dur, 2.0);

  // An empty candidate list is still a list, so electing() is true here; the null below gives
  // false.
  std::optional<Voiceprint> empty =
      decodeVoiceprint(R"({"centroid":[],"windows":0,"threshold":0.42,"candidates":[]})");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->electing());
  EXPECT_TRUE(empty->candidates->empty());

  std::optional<Voiceprint> nulls = decodeVoiceprint(
      R"({"centroid":[1],"windows":-2147483648,"threshold":1e-50,"candidates":null})");
  ASSERT_TRUE(nulls);
  EXPECT_FALSE(nulls->electing());
  // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
  // would give a wider type. This lowest int is accepted, and one less is among the rejected cases
  // below.
  EXPECT_EQ(nulls->windows, -2147483647 - 1);
  EXPECT_EQ(nulls->threshold, 0.0f);  // too small for 32 bits: rounds to zero
}

TEST(VoiceprintJson, RejectsTheWholeFile) {
  // The members without their braces, so that with() can add further keys before closing the
  // object.
  const char* base = R"("centroid":[1,0],"windows":3,"threshold":0.5)";
  // Appended piece by piece: GCC 12 at -O3 misreads "{" + std::string as overlapping copies.
  auto with = [&](const std::string& extra) {
    std::string text = "{";
    text.append(base).append(extra).append("}");
    return text;
  };
  // Each object below is meant to have a single defect, so a rejection points at one rule. For
  // windows these include a fraction, values one past either end of int, and other JSON types; for
  // threshold, 1e39 is a valid double but exceeds the largest float, about 3.4e38.
  const std::string cases[] = {
      "",
      "not json",
      "[1,2]",
      with("").substr(0, std::strlen(base) + 1),  // torn
      with("") + "x",                             // trailing garbage
      R"({"centroid":[1,0],"windows":3.5,"threshold":0.5})",
      R"({"centroid":[1,0],"windows":2147483648,"threshold":0.5})",
      R"({"centroid":[1,0],"windows":-2147483649,"threshold":0.5})",
      R"({"centroid":[1,0],"windows":1e10,"threshold":0.5})",
      R"({"centroid":[1,0],"windows":"3","threshold":0.5})",
      R"({"centroid":[1,0],"windows":true,"threshold":0.5})",
      R"({"centroid":[1,0],"windows":null,"threshold":0.5})",
      R"({"windows":3,"threshold":0.5})",
      R"({"centroid":[1,0],"threshold":0.5})",
      R"({"centroid":[1,0],"windows":3})",
      R"({"centroid":[1,"0"],"windows":3,"threshold":0.5})",
      R"({"centroid":[1,null],"windows":3,"threshold":0.5})",
      R"({"centroid":{"0":1},"windows":3,"threshold":0.5})",
      R"({"centroid":[1,0],"windows":3,"threshold":1e39})",  // beyond 32 bits
      R"({"centroid":[1,0],"windows":3,"threshold":1e400})",
      with(R"(,"learnedSeconds":"2")"),
      with(R"(,"rivalSeconds":true)"),
      with(R"(,"candidates":{})"),
      with(R"(,"candidates":[{"e":[1,0],"dur":2}])"),  // lacks rms
      with(R"(,"candidates":[{"e":[1,0],"rms":0.1}])"),
      with(R"(,"candidates":[{"dur":2,"rms":0.1}])"),
      with(R"(,"candidates":[{"e":[1,0],"dur":2,"rms":null}])"),
      with(R"(,"candidates":[{"e":[1,0],"dur":2,"rms":0.1},[1]])"),
      with(R"(,"candidates":[{"e":[1,[0]],"dur":2,"rms":0.1}])"),
  };
  for (const std::string& text : cases) EXPECT_FALSE(decodeVoiceprint(text)) << text;
}

TEST(VoiceprintJson, NonFiniteNumbersAreNotEncoded) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  auto electing = [] {
    Voiceprint v = settled();
    v.learnedSeconds = 30.0;
    v.rivalSeconds = 5.0;
    v.candidates = std::vector<Candidate>{{{1.0f, 0.0f}, 2.0, 0.1f}};
    return v;
  };
  // The unspoiled record must encode, or the failures below would prove nothing about the
  // non-finite values.
  ASSERT_TRUE(encodeVoiceprint(electing()));
  // Seven copies, each spoiled in one field, so a check left out for any one of them shows up
  // under its index.
  std::vector<Voiceprint> cases(7, electing());
  cases[0].centroid[1] = nan;
  cases[1].threshold = static_cast<float>(inf);
  cases[2].learnedSeconds = -inf;
  cases[3].rivalSeconds = static_cast<double>(nan);
  (*cases[4].candidates)[0].e[0] = nan;
  (*cases[5].candidates)[0].dur = inf;
  (*cases[6].candidates)[0].rms = nan;
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_FALSE(encodeVoiceprint(cases[i])) << i;
}

}  // namespace
}  // namespace pellomar
