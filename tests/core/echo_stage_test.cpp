#include "core/echo_stage.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <vector>

namespace pellomar {
namespace {

constexpr size_t rate = 48000;
constexpr size_t step = rate / 100;
const size_t tolerance = static_cast<size_t>(EchoStage::tolerance * rate);
const long lead = static_cast<long>(EchoStage::lead * rate);

// Samples are their own frame numbers, counted from 1 so silence stands apart: each cleaned
// step tells which reference frames it was paired with.
float stamp(size_t frame) { return static_cast<float>(frame + 1); }

struct PairingCanceller final : EchoCanceller {
  // Per microphone step, reference frame minus microphone frame; nothing when the reference
  // was silence.
  std::vector<std::optional<long>>* offsets;
  std::vector<float> last = std::vector<float>(step);
  explicit PairingCanceller(std::vector<std::optional<long>>* o) : offsets(o) {}
  size_t stepFrames() const override { return step; }
  void reference(std::span<const float> s) override { last.assign(s.begin(), s.end()); }
  void process(std::span<float> s) override {
    // The pairing of the step's last frame: silence stands in only at a step's start.
    offsets->push_back(last.back() == 0 ? std::nullopt
                                        : std::optional<long>(static_cast<long>(last.back()) -
                                                              static_cast<long>(s.back())));
  }
};

// The two streams on one clock: the microphone in chunks, the reference in chunks of its own
// that arrive up to a chunk early or late (or on time, without jitter), each on when its
// predicate says so at that frame. Microphone chunks that end by micHeldUntil come together
// then, as a server that held them back sends them.
struct Streams {
  size_t micChunk = 4096;
  size_t refChunk = 1024;
  int channels = 1;
  bool jitter = true;
  size_t micHeldUntil = 0;
  std::function<bool(size_t)> micOn = [](size_t) { return true; };
  std::function<bool(size_t)> refOn = [](size_t) { return true; };

  // Runs `seconds`; returns every microphone sample delivered and every sample cleaned.
  std::pair<std::vector<float>, std::vector<float>> run(EchoStage& stage, double seconds) {
    std::mt19937 random(7);
    const long most = jitter ? static_cast<long>(refChunk) : 0;
    std::uniform_int_distribution<long> late(-most, most);
    const size_t end = static_cast<size_t>(seconds * rate);
    const size_t ch = static_cast<size_t>(channels);
    std::vector<float> in, out, chunk, ref(refChunk);
    size_t refAt = 0;
    for (size_t t = micChunk; t <= end; t += micChunk) {
      if (t < micHeldUntil) continue;
      long refUntil = static_cast<long>(t) + late(random);
      for (; static_cast<long>(refAt + refChunk) <= refUntil; refAt += refChunk) {
        if (!refOn(refAt)) continue;
        for (size_t i = 0; i < refChunk; ++i) ref[i] = stamp(refAt + i);
        stage.reference(ref);
      }
      for (size_t from = t == micHeldUntil ? micChunk : t; from <= t; from += micChunk) {
        if (!micOn(from - micChunk)) continue;
        chunk.clear();
        for (size_t f = from - micChunk; f < from; ++f)
          for (size_t c = 0; c < ch; ++c) chunk.push_back(c == 0 ? stamp(f) : -stamp(f));
        in.insert(in.end(), chunk.begin(), chunk.end());
        AudioBuffer cleaned = stage.process(AudioBuffer{chunk, channels});
        EXPECT_EQ(cleaned.channels, channels);
        out.insert(out.end(), cleaned.interleaved.begin(), cleaned.interleaved.end());
      }
      // Held back: the lead, and the tolerance while the reference is behind; and what the
      // server held back.
      EXPECT_LT(in.size() - out.size(),
                (static_cast<size_t>(lead) + tolerance + step + micHeldUntil) * ch);
    }
    return {in, out};
  }
};

TEST(EchoStage, NullCancellerPassesEveryChannelThroughBitExact) {
  for (size_t micChunk : {size_t(4096), size_t(1000), size_t(333)}) {
    for (bool reference : {true, false}) {
      SCOPED_TRACE(testing::Message() << micChunk << (reference ? " with" : " without"));
      EchoStage stage(std::make_unique<NullEchoCanceller>(rate), rate, 2, 4096);
      Streams streams{.micChunk = micChunk, .channels = 2};
      if (!reference) streams.refOn = [](size_t) { return false; };
      auto [in, out] = streams.run(stage, 3.0);
      ASSERT_GT(out.size(), in.size() / 2);
      EXPECT_TRUE(std::equal(out.begin(), out.end(), in.begin()));
    }
  }
}

TEST(EchoStage, PairsReferenceAndMicrophoneOneForOneDespiteArrivalJitter) {
  std::vector<std::optional<long>> offsets;
  EchoStage stage(std::make_unique<PairingCanceller>(&offsets), rate, 1, 4096);
  Streams{}.run(stage, 10.0);
  ASSERT_GT(offsets.size(), 900u);
  // The first microphone buffer has only silence to go with (reference from before it is
  // dropped); after that the pairing never moves.
  size_t first = 0;
  while (first < offsets.size() && !offsets[first]) ++first;
  ASSERT_LE(first, 4096 / step + 1);
  // The reference is never older than the microphone it is paired with.
  EXPECT_GE(*offsets[first], 0);
  EXPECT_LE(*offsets[first], lead + static_cast<long>(tolerance));
  for (size_t i = first; i < offsets.size(); ++i)
    ASSERT_EQ(offsets[i], offsets[first]) << "step " << i;
}

TEST(EchoStage, AFirstPairingThatCameInABurstIsCorrectedWithinAWindow) {
  // The first microphone chunk comes with the second, once the reference up to the second has
  // come: paired from the first call, the microphone would wait a chunk longer for its
  // reference than it needs, which is less than the tolerance.
  std::vector<std::optional<long>> offsets;
  EchoStage stage(std::make_unique<PairingCanceller>(&offsets), rate, 1, 4096);
  Streams streams{.micChunk = 1024, .jitter = false, .micHeldUntil = 2048};
  streams.run(stage, 4.0);
  size_t first = 0;
  while (first < offsets.size() && !offsets[first]) ++first;
  ASSERT_LT(first, offsets.size());
  EXPECT_GE(*offsets[first] - lead, 1024 - static_cast<long>(step));
  // Paired as without the burst once a window has shown it, and steady from then on.
  const size_t settled = static_cast<size_t>((EchoStage::window + 0.5) * rate) / step;
  ASSERT_LT(settled, offsets.size());
  ASSERT_TRUE(offsets.back());
  EXPECT_LT(std::labs(*offsets.back() - lead), static_cast<long>(step));
  for (size_t i = settled; i < offsets.size(); ++i)
    ASSERT_EQ(offsets[i], offsets.back()) << "step " << i;
}

TEST(EchoStage, RealignsAfterEitherStreamStalls) {
  // The monitor stops for a second: the microphone goes on against silence. The microphone
  // loses half a second: the reference that waited for it is skipped.
  const size_t from = 2 * rate, until = 3 * rate;
  for (bool monitorStalls : {true, false}) {
    SCOPED_TRACE(monitorStalls ? "monitor" : "microphone");
    std::vector<std::optional<long>> offsets;
    EchoStage stage(std::make_unique<PairingCanceller>(&offsets), rate, 1, 4096);
    Streams streams;
    auto outside = [&](size_t f) {
      return f < from || f >= (monitorStalls ? until : from + rate / 2);
    };
    (monitorStalls ? streams.refOn : streams.micOn) = outside;
    auto [in, out] = streams.run(stage, 6.0);
    if (monitorStalls) {
      size_t stalled = (until - from) / step;
      size_t silent = static_cast<size_t>(std::count(offsets.begin(), offsets.end(), std::nullopt));
      EXPECT_GE(silent, stalled - 2 * tolerance / step);
      EXPECT_LE(silent, stalled + 2 * tolerance / step + 1);
    }
    // Back within the tolerance and steady for the last second.
    std::optional<long> last = offsets.back();
    ASSERT_TRUE(last);
    EXPECT_LE(std::labs(*last - lead), static_cast<long>(tolerance));
    for (size_t i = offsets.size() - rate / step; i < offsets.size(); ++i)
      ASSERT_EQ(offsets[i], last) << "step " << i;
  }
}

}  // namespace
}  // namespace pellomar
