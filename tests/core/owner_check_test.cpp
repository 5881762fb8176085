#include "core/owner_check.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/enroll.h"
#include "core/owner_spans.h"
#include "core/voiceprint_json.h"
#include "fake_voices.h"

namespace pellomar {
namespace {

using testing::FakeEmbedder;
using testing::FakeTranscriber;
using testing::otherValue;
using testing::ownerValue;
using testing::voices;

const std::vector<float> ownerCentroid{1.0f, 0.0f};

std::vector<size_t> startsOf(const std::vector<WindowScore>& scores) {
  std::vector<size_t> out;
  for (auto& s : scores) out.push_back(s.start);
  return out;
}

TEST(WindowScores, WindowStartsEndExactlyAtTheSegmentsEnd) {
  FakeEmbedder embedder;
  struct Case {
    size_t samples;
    std::vector<size_t> starts;
  };
  for (const Case& c :
       {Case{80000, {0, 8000, 16000, 24000, 32000, 40000, 48000, 56000}},
        Case{51200, {0, 8000, 16000, 24000, 27200}}, Case{24000, {0}}, Case{20000, {0}}}) {
    Samples s(c.samples, ownerValue);
    auto scores = windowScores(embedder, s, ownerCentroid);
    EXPECT_EQ(startsOf(scores), c.starts) << c.samples;
    EXPECT_FLOAT_EQ(scores.front().score, 1.0f);
  }
}

std::vector<Span> spansOf(const Samples& samples) {
  FakeEmbedder embedder;
  auto scores = windowScores(embedder, samples, ownerCentroid);
  return ownerSpans(scores, samples.size(), 0.35f, 0.75);
}

TEST(OwnerSpans, CellRunsBecomeSpansAndShortOnesAreDropped) {
  // Windows overlapping no owner sample score 0: no span.
  std::vector<WindowScore> none{{0, 0.0f}, {8000, 0.0f}, {16000, 0.0f}, {32000, 0.0f}};
  EXPECT_TRUE(ownerSpans(none, 56000, 0.35f, 0.75).empty());
  // The whole segment owner: one span to the segment's end, off the cell grid (3.3 s).
  EXPECT_EQ(spansOf(Samples(52800, ownerValue)), (std::vector<Span>{{0.0, 3.3}}));
  // Nothing of the owner: no span.
  EXPECT_TRUE(spansOf(Samples(80000, otherValue)).empty());
  // Other, then owner reaching the last cell of 3.3 s: the span closes at 3.3, not 3.5.
  auto tail = spansOf(voices({{otherValue, 1.5}, {ownerValue, 1.8}}));
  ASSERT_EQ(tail.size(), 1u);
  EXPECT_EQ(tail[0].hi, 3.3);
  EXPECT_GE(tail[0].lo, 1.0);
}

TEST(OwnerSpans, MeanOverOverlappingWindowsAndTheMinimumLength) {
  // Windows 0..24000 (score 1) and 8000..32000 (score 0): cell 0 sees only the first window,
  // cells 1-2 both (mean 0.5), cell 3 only the second.
  std::vector<WindowScore> scores{{0, 1.0f}, {8000, 0.0f}};
  EXPECT_EQ(ownerSpans(scores, 32000, 0.35f, 0.75), (std::vector<Span>{{0.0, 1.5}}));
  // A single owner cell (0.5 s) is under 0.75 s and dropped.
  std::vector<WindowScore> one{{0, 1.0f}, {8000, -1.0f}};
  EXPECT_TRUE(ownerSpans(one, 32000, 0.35f, 0.75).empty());
  // A mean exactly at the threshold is the owner's; just under it is not, which leaves only
  // cell 0, too short.
  EXPECT_EQ(ownerSpans(scores, 32000, 0.5f, 0.75), (std::vector<Span>{{0.0, 1.5}}));
  EXPECT_TRUE(ownerSpans(scores, 32000, std::nextafter(0.5f, 1.0f), 0.75).empty());
}

Voiceprint settled(float threshold) {
  Voiceprint vp;
  vp.centroid = ownerCentroid;
  vp.windows = 40;
  vp.threshold = threshold;
  return vp;
}

TEST(CheckOwner, LongSegmentsAreDecidedByOwnerSpansInBothDirections) {
  FakeEmbedder embedder;
  // Whole-segment score low (mostly other), but 1.5 s of owner inside: accepted, and only the
  // owner's stretch is transcribed.
  {
    std::optional<Voiceprint> vp = settled(0.9f);
    FakeTranscriber asr({"hello"});
    Segment seg{2.0, voices({{otherValue, 2.5}, {ownerValue, 1.5}, {otherValue, 2.5}})};
    auto result = checkOwner(seg, vp, embedder, asr, {});
    EXPECT_TRUE(result.heard.accepted);
    ASSERT_TRUE(result.heard.score.has_value());
    EXPECT_LT(*result.heard.score, 0.9f);
    ASSERT_EQ(result.heard.spans.size(), 1u);
    EXPECT_EQ(result.heard.text, "hello");
    ASSERT_EQ(asr.lengths.size(), 1u);
    EXPECT_LT(asr.lengths[0], seg.samples.size() / 2);
    EXPECT_EQ(result.heard.start, 2.0);
  }
  // Whole-segment score high enough but no owner cell: rejected, nothing transcribed.
  {
    std::optional<Voiceprint> vp = settled(-1.0f);
    FakeTranscriber asr;
    Segment seg{0, Samples(64000, otherValue)};
    auto result = checkOwner(seg, vp, embedder, asr, {});
    EXPECT_FALSE(result.heard.accepted);
    EXPECT_TRUE(result.heard.text.empty());
    EXPECT_EQ(result.heard.asrMs, 0);
    EXPECT_TRUE(result.heard.spans.empty());
    EXPECT_TRUE(asr.lengths.empty());
  }
}

TEST(CheckOwner, SpanTextsJoinWithOneSpaceAndEmptyOnesVanish) {
  FakeEmbedder embedder;
  const Samples twoSpans = voices({{ownerValue, 1.5}, {otherValue, 2.5}, {ownerValue, 1.5}});
  struct Case {
    std::vector<std::optional<std::string>> texts;
    std::string joined;
    bool failed;
  };
  for (const Case& c : {Case{{"one", ""}, "one", false}, Case{{"one", "two"}, "one two", false},
                        Case{{std::nullopt, "two"}, "two", true}}) {
    std::optional<Voiceprint> vp = settled(0.3f);
    FakeTranscriber asr(c.texts);
    auto result = checkOwner({0, twoSpans}, vp, embedder, asr, {});
    EXPECT_TRUE(result.heard.accepted);
    EXPECT_EQ(result.heard.spans.size(), 2u);
    EXPECT_EQ(result.heard.text, c.joined);
    EXPECT_EQ(result.recognitionFailed, c.failed);
  }
}

TEST(CheckOwner, ShortSegmentsAreDecidedWhole) {
  FakeEmbedder embedder;
  FakeTranscriber asr({"hi"});
  std::optional<Voiceprint> vp = settled(0.42f);
  auto result = checkOwner({1.0, Samples(32000, ownerValue)}, vp, embedder, asr, {});
  EXPECT_TRUE(result.heard.accepted);
  EXPECT_EQ(result.heard.spans, (std::vector<Span>{{0.0, 2.0}}));
  EXPECT_EQ(asr.lengths, (std::vector<size_t>{32000}));
  EXPECT_EQ(result.heard.duration, 2.0);
}

TEST(Enroll, WindowsOfThreeSecondsOrOneWindowOfAll) {
  FakeEmbedder embedder;
  struct Case {
    std::vector<double> clipSeconds;
    std::optional<int> windows;
    int embedCalls;
  };
  for (const Case& c : {Case{{0.9}, std::nullopt, 0}, Case{{2.0}, 1, 1}, Case{{7.5}, 2, 2},
                        Case{{1.5, 1.5}, 1, 1}}) {
    std::vector<Samples> clips;
    for (double s : c.clipSeconds) clips.push_back(Samples(size_t(s * 16000), ownerValue));
    embedder.calls = 0;
    auto vp = enroll(embedder, clips, 0.5f);
    EXPECT_EQ(vp.has_value(), c.windows.has_value());
    EXPECT_EQ(embedder.calls, c.embedCalls);
    if (!vp) continue;
    EXPECT_EQ(vp->windows, *c.windows);
    EXPECT_EQ(vp->threshold, 0.5f);
    EXPECT_FALSE(vp->electing());
    auto json = encodeVoiceprint(*vp);
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ(json->find("learnedSeconds"), std::string::npos);
    EXPECT_EQ(json->find("candidates"), std::string::npos);
  }
}

// An extractor that reports no embedding for some windows.
class GappyEmbedder : public Embedder {
 public:
  Embedding embed(std::span<const float>) const override {
    return (call_++ % 2) ? Embedding{} : Embedding{0.0f, 1.0f};
  }

 private:
  mutable int call_ = 0;
};

TEST(Enroll, WindowsWithoutAnEmbeddingAreLeftOut) {
  GappyEmbedder embedder;
  auto vp = enroll(embedder, {Samples(16000 * 9, ownerValue)}, 0.4f);
  ASSERT_TRUE(vp.has_value());
  EXPECT_EQ(vp->windows, 2);
  EXPECT_EQ(vp->centroid, (Embedding{0.0f, 1.0f}));
}

}  // namespace
}  // namespace pellomar
