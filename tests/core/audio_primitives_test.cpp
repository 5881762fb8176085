#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numeric>
#include <string>
#include <utility>

#include "core/models.h"
#include "core/resampler.h"
#include "core/samples.h"

namespace pellomar {
namespace {

TEST(Normalized, ScalesToUnitLengthAndLeavesDegenerateVectorsAlone) {
  EXPECT_TRUE(normalized(std::vector<float>{}).empty());
  EXPECT_EQ(normalized(std::vector<float>{0, 0, 0}), (std::vector<float>{0, 0, 0}));
  auto v = normalized(std::vector<float>{3, 4});
  ASSERT_EQ(v.size(), 2u);
  EXPECT_FLOAT_EQ(v[0], 0.6f);
  EXPECT_FLOAT_EQ(v[1], 0.8f);
  auto nan = normalized(std::vector<float>{NAN, 1});
  EXPECT_TRUE(std::isnan(nan[0]));
  EXPECT_EQ(nan[1], 1.0f);
}

TEST(Similarity, UsesTheShorterLength) {
  EXPECT_FLOAT_EQ(similarity(std::vector<float>{1, 2, 3}, std::vector<float>{1, 1}), 3.0f);
  EXPECT_EQ(similarity(std::vector<float>{}, std::vector<float>{1}), 0.0f);
}

TEST(Models, JoinsNamesToTheFolderWithOrWithoutATrailingSlash) {
  Models a("/opt/m"), b("/opt/m/");
  EXPECT_EQ(a.vad, "/opt/m/silero_vad.onnx");
  EXPECT_EQ(a.speaker, "/opt/m/nemo_en_titanet_small.onnx");
  EXPECT_EQ(a.asrDir, "/opt/m/sherpa-onnx-nemo-parakeet-tdt-0.6b-v3-int8");
  EXPECT_EQ(b.vad, a.vad);
  EXPECT_EQ(b.speaker, a.speaker);
  EXPECT_EQ(b.asrDir, a.asrDir);
  EXPECT_EQ(a.joiner(), a.asrDir + "/joiner.int8.onnx");
}

std::vector<float> sine(size_t frames, double rate, double hz, size_t offset = 0) {
  std::vector<float> out(frames);
  for (size_t i = 0; i < frames; ++i)
    out[i] = static_cast<float>(0.5 * std::sin(2 * M_PI * hz * double(i + offset) / rate));
  return out;
}

TEST(Resampler, TwoChannelsConvertToTheFirstChannelOnly) {
  // Same rate: the first channel passes through sample for sample.
  auto left = sine(4096, 48000, 440), right = sine(4096, 48000, 3000);
  std::vector<float> interleaved;
  for (size_t i = 0; i < left.size(); ++i)
    interleaved.insert(interleaved.end(), {left[i], right[i]});
  Resampler same(48000, 2, 48000);
  EXPECT_EQ(same.convert({interleaved, 2}), left);

  // Another rate: the result depends on the first channel alone.
  std::vector<float> silentRight;
  for (float l : left) silentRight.insert(silentRight.end(), {l, 0.0f});
  Resampler a(48000, 2, 16000), b(48000, 2, 16000);
  EXPECT_EQ(a.convert({interleaved, 2}), b.convert({silentRight, 2}));
}

TEST(Resampler, EmptyBufferGivesEmptyResult) {
  Resampler r(48000, 1, 16000);
  EXPECT_TRUE(r.convert({{}, 1}).empty());
}

TEST(Resampler, LongInputInOddBlocksLosesNoSamples) {
  // Blocks from one frame to far more than any capture buffer, in an order that leaves the
  // converter holding a different amount before each: the pieces put together, with what the
  // end of the stream gives, are the conversion of the whole input at once.
  const std::vector<size_t> blocks{1, 4097, 3, 250001, 97, 1, 65537, 511, 100003, 7, 44101};
  for (double rate : {48000.0, 44100.0, 8000.0}) {
    SCOPED_TRACE(rate);
    size_t total = 0;
    for (size_t b : blocks) total += b;
    auto input = sine(total, rate, 300);
    Resampler whole(rate, 1, 16000), pieces(rate, 1, 16000);
    Samples expected = whole.convert({input, 1});
    Samples end = whole.finish();
    expected.insert(expected.end(), end.begin(), end.end());
    EXPECT_NEAR(double(expected.size()), double(total) * 16000 / rate, 1.0);

    Samples got;
    size_t at = 0;
    for (size_t b : blocks) {
      Samples part = pieces.convert({std::span(input).subspan(at, b), 1});
      got.insert(got.end(), part.begin(), part.end());
      at += b;
    }
    end = pieces.finish();
    got.insert(got.end(), end.begin(), end.end());
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) ASSERT_NEAR(got[i], expected[i], 1e-6f) << "at " << i;
  }
}

TEST(Resampler, ReservedRoomIsReusedAndGivesExactlyWhatACopyWould) {
  // Up, down and no conversion, two channels, buffers of the capture's sizes up to the
  // reserved one: the results are bit for bit those of the copying call, and always in the
  // same room, which therefore never grew.
  for (auto [from, to] :
       {std::pair{48000.0, 16000.0}, {44100.0, 16000.0}, {8000.0, 48000.0}, {48000.0, 48000.0}}) {
    SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
    Resampler inPlace(from, 2, to), copying(from, 2, to);
    inPlace.reserve(4096);
    const float* room = nullptr;
    size_t offset = 0;
    for (int call = 0; call < 60; ++call) {
      const size_t frames = call % 7 == 0 ? 4096 : 480 * size_t(1 + call % 5) + size_t(call);
      auto mono = sine(frames, from, 300, offset);
      offset += frames;
      std::vector<float> stereo;
      for (float x : mono) stereo.insert(stereo.end(), {x, -x});
      Samples expected = copying.convert({stereo, 2});
      std::span<const float> got = inPlace.process({stereo, 2});
      ASSERT_EQ(Samples(got.begin(), got.end()), expected) << "call " << call;
      if (!got.empty()) {
        if (!room) room = got.data();
        EXPECT_EQ(got.data(), room) << "call " << call;
      }
    }
  }
}

TEST(Resampler, StreamingOutputTracksTheRatioWithoutPerCallGaps) {
  Resampler r(48000, 1, 16000);
  size_t in = 0, out = 0;
  std::vector<float> all;
  std::vector<double> deficits;
  for (int call = 0; call < 200; ++call) {
    auto block = sine(4096, 48000, 300, in);
    in += block.size();
    auto got = r.convert({block, 1});
    out += got.size();
    all.insert(all.end(), got.begin(), got.end());
    if (call >= 10) deficits.push_back(double(in) / 3.0 - double(out));
  }
  // The shortfall against one third of the input is what the filter holds back: bounded and
  // without drift, as it would drift if held-back samples were lost between calls.
  auto [lo, hi] = std::minmax_element(deficits.begin(), deficits.end());
  EXPECT_GE(*lo, 0.0);
  EXPECT_LT(*hi, 16000 * 0.05);
  size_t half = deficits.size() / 2;
  double early = std::accumulate(deficits.begin(), deficits.begin() + half, 0.0) / half;
  double late = std::accumulate(deficits.begin() + half, deficits.end(), 0.0) / half;
  EXPECT_NEAR(early, late, 20.0);
  // No gaps: a 300 Hz sine at 16 kHz never jumps by more than its largest step.
  float maxStep = 0;
  for (size_t i = 1000; i < all.size(); ++i)
    maxStep = std::max(maxStep, std::abs(all[i] - all[i - 1]));
  EXPECT_LT(maxStep, 0.5f * 2 * M_PI * 300 / 16000 * 1.05);
}

TEST(Resampler, SamplesThatAreNotFiniteCostOneSampleEachNotTheFilter) {
  // A NaN from the device is one silent sample: fed through the filter it would spoil the
  // samples around it, and those in the next buffers.
  const float bad[] = {NAN, INFINITY, -INFINITY};
  for (double rate : {16000.0, 48000.0}) {
    SCOPED_TRACE(rate);
    Resampler broken(rate, 2, 16000), clean(rate, 2, 16000);
    for (size_t call = 0; call < 6; ++call) {
      std::vector<float> mono = sine(4096, rate, 300, call * 4096), a(2 * mono.size()), b;
      for (size_t i = 0; i < mono.size(); ++i) a[2 * i] = mono[i];
      a[1] = NAN;  // the second channel is never used
      b = a;
      if (call == 2) {
        for (size_t k = 0; k < std::size(bad); ++k) {
          a[2 * (100 + 900 * k)] = bad[k];
          b[2 * (100 + 900 * k)] = 0.0f;
        }
      }
      EXPECT_EQ(broken.convert({a, 2}), clean.convert({b, 2})) << "call " << call;
    }
    EXPECT_EQ(broken.finish(), clean.finish());
  }
  // Samples at the float limit overflow the filter: what overflows is silent too.
  Resampler r(48000, 1, 16000);
  std::vector<float> loud(48000);
  for (size_t i = 0; i < loud.size(); ++i) loud[i] = (i / 3 % 2) ? FLT_MAX : -FLT_MAX;
  Samples out = r.convert({loud, 1});
  Samples tail = r.finish();
  out.insert(out.end(), tail.begin(), tail.end());
  EXPECT_NEAR(double(out.size()), 16000.0, 2.0);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float x) { return std::isfinite(x); }));
}

TEST(Resampler, RejectsImpossibleFormats) {
  EXPECT_THROW(Resampler(0, 1, 16000), std::runtime_error);
  EXPECT_THROW(Resampler(48000, 0, 16000), std::runtime_error);
}

}  // namespace
}  // namespace pellomar
