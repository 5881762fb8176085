#include "core/live_gate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <random>

namespace pellomar {
namespace {

// Scores against the reference [1, 0]: each call returns the embedding [s, sqrt(1 - s²)] for
// the next scripted score s, or for `otherwise` once the script is used up. Records the
// length of every piece it is given.
class ScriptedEmbedder : public Embedder {
 public:
  explicit ScriptedEmbedder(std::deque<float> script = {}, float otherwise = 1.0f)
      : script_(std::move(script)), otherwise_(otherwise) {}
  Embedding embed(std::span<const float> samples) const override {
    lengths.push_back(samples.size());
    float s = otherwise_;
    if (!script_.empty()) {
      s = script_.front();
      script_.pop_front();
    }
    return {s, std::sqrt(1.0f - s * s)};
  }
  mutable std::vector<size_t> lengths;

 private:
  mutable std::deque<float> script_;
  float otherwise_;
};

const Embedding owner{1.0f, 0.0f};

struct Decided {
  int64_t cell;
  bool passed;
  float mean;
};

// A gate at 48 kHz output with a scripted embedder, recording its decisions.
struct Gate {
  explicit Gate(std::deque<float> script = {}, int outputRate = 48000, float otherwise = 1.0f) {
    auto e = std::make_unique<ScriptedEmbedder>(std::move(script), otherwise);
    embedder = e.get();
    gate = std::make_unique<LiveGate>(std::move(e), outputRate);
    gate->setOnDecision([this](int64_t c, bool p, float m) { decisions.push_back({c, p, m}); });
  }
  Samples push(size_t modelN, size_t outputN, float model = 0.1f, float output = 1.0f) {
    return gate->push(Samples(modelN, model), Samples(outputN, output));
  }
  ScriptedEmbedder* embedder;
  std::unique_ptr<LiveGate> gate;
  std::vector<Decided> decisions;
};

TEST(LiveGate, WithoutAReferenceReleasesOnlyZerosAndNeverEmbeds) {
  Gate g;
  // 2 s of loud audio: 8 cells scored, 5 decided (the last three are look-ahead).
  Samples out = g.gate->push(Samples(32000, 0.5f), Samples(96000, 0.5f));
  EXPECT_EQ(out, Samples(5 * 12000, 0.0f));
  ASSERT_EQ(g.decisions.size(), 5u);
  for (size_t i = 0; i < g.decisions.size(); ++i) {
    EXPECT_EQ(g.decisions[i].cell, int64_t(i));
    EXPECT_FALSE(g.decisions[i].passed);
    EXPECT_EQ(g.decisions[i].mean, -1.0f);
  }
  EXPECT_TRUE(g.embedder->lengths.empty());
}

TEST(LiveGate, ReleasesACellOnlyOnceItsLookaheadIsScoredAndItsOutputHasArrived) {
  struct Step {
    size_t model, output, released;
  };
  struct Case {
    const char* name;
    int lookahead;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases{
      {"model decides", 3, {{15999, 48000, 0}, {1, 0, 12000}, {3999, 0, 0}, {1, 0, 12000}}},
      {"output decides", 3, {{20000, 11999, 0}, {0, 1, 12000}, {0, 12000, 12000}, {0, 1, 0}}},
      {"no lookahead", 0, {{3999, 12000, 0}, {1, 0, 12000}}},
      {"negative lookahead is none", -2, {{4000, 24000, 12000}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Gate g;
    g.gate->setReference(owner);
    g.gate->setLookaheadCells(c.lookahead);
    for (const auto& s : c.steps) EXPECT_EQ(g.push(s.model, s.output).size(), s.released);
  }
}

TEST(LiveGate, WindowsGrowFromTheStreamStartToOneAndAHalfSecondsWhateverThePushSize) {
  // Cell 0 has only 4000 samples, too few for a score. Then the windows grow by a cell each,
  // cut to whole 20 ms frames, up to 1.5 s. A push far beyond the history is taken a cell at
  // a time, so its windows are the same.
  const std::vector<size_t> expected{8000, 11840, 16000, 19840, 24000, 24000, 24000, 24000};
  for (size_t chunk : {1365u, 4000u, 4096u, 40000u}) {
    SCOPED_TRACE(chunk);
    Gate g;
    g.gate->setReference(owner);
    Samples model(36000, 0.1f);
    for (size_t at = 0; at < model.size(); at += chunk) {
      size_t n = std::min(chunk, model.size() - at);
      g.gate->push(std::span(model).subspan(at, n), Samples(3 * n, 1.0f));
    }
    EXPECT_EQ(g.embedder->lengths, expected);
    EXPECT_EQ(g.decisions.size(), 6u);
  }
}

TEST(LiveGate, MeansThePresentScoresOfACellAndItsLookahead) {
  // Cells 0 and 1 are quiet; from cell 2 on the audio is 100 times louder, which puts the
  // quiet frames under the voice floor. Cell 2's window then holds only its own 3840 voiced
  // samples: no score. Cells 3 and 4 have enough loud frames again.
  Gate g({0.2f, 0.5f, 0.5f});
  g.gate->setReference(owner);
  g.gate->push(Samples(8000, 0.01f), Samples(24000, 1.0f));
  g.gate->push(Samples(12000, 1.0f), Samples());
  EXPECT_EQ(g.embedder->lengths, (std::vector<size_t>{8000, 8000, 11840}));
  ASSERT_EQ(g.decisions.size(), 2u);
  // Cell 0: (absent, 0.2, absent, 0.5). Cell 1: (0.2, absent, 0.5, 0.5).
  EXPECT_FLOAT_EQ(g.decisions[0].mean, 0.35f);
  EXPECT_TRUE(g.decisions[0].passed);
  EXPECT_FLOAT_EQ(g.decisions[1].mean, 0.4f);
  EXPECT_TRUE(g.decisions[1].passed);

  // The same cells at a threshold above the mean fail.
  Gate strict({0.2f, 0.5f, 0.5f});
  strict.gate->setReference(owner);
  strict.gate->setThreshold(0.41f);
  strict.gate->push(Samples(8000, 0.01f), Samples(24000, 1.0f));
  strict.gate->push(Samples(12000, 1.0f), Samples());
  ASSERT_EQ(strict.decisions.size(), 2u);
  EXPECT_FALSE(strict.decisions[0].passed);
  EXPECT_FALSE(strict.decisions[1].passed);
}

TEST(LiveGate, AMeanExactlyAtTheThresholdPasses) {
  // Every score is 0.5, so every mean is exactly 0.5 whichever scores are present.
  for (float threshold : {0.5f, std::nextafter(0.5f, 1.0f)}) {
    SCOPED_TRACE(threshold);
    Gate g({}, 48000, 0.5f);
    g.gate->setReference(owner);
    g.gate->setThreshold(threshold);
    g.push(32000, 96000);
    ASSERT_EQ(g.decisions.size(), 5u);
    for (const auto& d : g.decisions) {
      EXPECT_EQ(d.mean, 0.5f);
      EXPECT_EQ(d.passed, threshold == 0.5f) << "cell " << d.cell;
    }
  }
}

TEST(LiveGate, TheVoiceFloorIsNeverBelowAThousandth) {
  // Cell 5's window is exactly 75 frames: one at rms 0.01, 49 at 0.0012, 25 at 0.0008. The
  // computed floor, 0.0005, is raised to 0.001, so the last 25 frames are not voiced.
  Samples model;
  model.insert(model.end(), 320, 0.01f);
  model.insert(model.end(), 49 * 320, 0.0012f);
  model.insert(model.end(), 25 * 320, 0.0008f);
  ASSERT_EQ(model.size(), 24000u);
  Gate g;
  g.gate->setReference(owner);
  g.gate->push(model, Samples());
  ASSERT_FALSE(g.embedder->lengths.empty());
  EXPECT_EQ(g.embedder->lengths.back(), 16000u);
}

TEST(LiveGate, RampsEveryChangeOfGainOverTheStartOfTheCell) {
  struct Point {
    size_t at;
    float gain;
  };
  struct Case {
    int outputRate;  // a cell is a quarter of it
    std::vector<Point> opening, closing;
  };
  const std::vector<Case> cases{
      {48000,
       {{0, 0}, {240, 0.5f}, {479, 479.0f / 480}, {480, 1}, {11999, 1}},
       {{0, 1}, {240, 0.5f}, {480, 0}, {11999, 0}}},
      {200, {{0, 0}, {1, 0.5f}, {2, 1}, {49, 1}}, {{0, 1}, {1, 0.5f}, {2, 0}}},
      {100, {{0, 0}, {1, 1}, {24, 1}}, {{0, 1}, {1, 0}}},
      {40, {{0, 0}, {1, 1}, {9, 1}}, {{0, 1}, {1, 0}, {9, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outputRate);
    Gate g({}, c.outputRate);
    size_t n = g.gate->outPerCell();
    g.gate->setReference(owner);
    Samples opening = g.push(16000, n);  // cell 0 passes: ramp up
    Samples steady = g.push(4000, n);    // cell 1 passes: constant 1
    g.gate->setReference(std::nullopt);
    Samples closing = g.push(4000, n);  // cell 2 fails: ramp down
    Samples closed = g.push(4000, n);   // cell 3 fails: constant 0
    ASSERT_EQ(opening.size(), n);
    for (auto p : c.opening) EXPECT_FLOAT_EQ(opening[p.at], p.gain) << "opening at " << p.at;
    EXPECT_EQ(steady, Samples(n, 1.0f));
    for (auto p : c.closing) EXPECT_FLOAT_EQ(closing[p.at], p.gain) << "closing at " << p.at;
    EXPECT_EQ(closed, Samples(n, 0.0f));
  }
}

TEST(LiveGate, ReleasesEveryOutputSampleOnceAndInOrderWhateverThePushSizes) {
  Gate g;
  g.gate->setReference(owner);
  std::mt19937 random(7);
  std::uniform_int_distribution<size_t> modelSize(0, 9000), outputSize(0, 27000);
  Samples in, out;
  int64_t modelTotal = 0;
  for (int i = 0; i < 200; ++i) {
    size_t m = i == 100 ? 50000 : modelSize(random), o = outputSize(random);
    Samples output(o);
    for (size_t j = 0; j < o; ++j) output[j] = static_cast<float>(in.size() + j + 1);
    in.insert(in.end(), output.begin(), output.end());
    Samples released = g.gate->push(Samples(m, 0.1f), output);
    out.insert(out.end(), released.begin(), released.end());
    modelTotal += int64_t(m);
  }
  // Every cell whose look-ahead is scored and whose output has come is out.
  size_t decided = std::min<size_t>(modelTotal / 4000 - 3, in.size() / 12000);
  ASSERT_EQ(out.size(), decided * 12000);
  ASSERT_EQ(g.decisions.size(), decided);
  for (size_t k = 0; k < out.size(); ++k) {
    float expected = k < 480 ? in[k] * (static_cast<float>(k) / 480.0f) : in[k];
    ASSERT_EQ(out[k], expected) << "at " << k;
  }
}

TEST(LiveGate, LowLatencyReleasesOutputAsItComesAtTheNewestDecision) {
  // Cell 0 has too little voice for a score; cell 1 scores 0.9, cell 2 0.1, the rest 0.9. Every
  // push of a cell's model samples brings its output, which comes straight back: closed until a
  // score passes, open from the push that scored it, closed again at the next failing score. The
  // mean of the newest scores with a look-back.
  struct Case {
    int lookback;
    std::vector<float> gains;  // of each cell's output, at its end
    std::vector<float> means;
  };
  for (const Case& c : {Case{0, {0, 1, 0, 1, 1}, {-1, 0.9f, 0.1f, 0.9f, 0.9f}},
                        Case{1, {0, 1, 1, 1, 1}, {-1, 0.9f, 0.5f, 0.5f, 0.9f}}}) {
    SCOPED_TRACE(c.lookback);
    Gate g({0.9f, 0.1f}, 48000, 0.9f);
    g.gate->setReference(owner);
    g.gate->setLowLatency(LiveGate::LowLatency{c.lookback});
    for (size_t cell = 0; cell < c.gains.size(); ++cell) {
      Samples out = g.push(LiveGate::cellN, 12000);
      ASSERT_EQ(out.size(), 12000u);
      EXPECT_EQ(out.back(), c.gains[cell]) << cell;
    }
    ASSERT_EQ(g.decisions.size(), c.means.size());
    for (size_t k = 0; k < c.means.size(); ++k) {
      EXPECT_EQ(g.decisions[k].cell, static_cast<int64_t>(k));
      EXPECT_FLOAT_EQ(g.decisions[k].mean, c.means[k]);
    }
  }
  // Output that comes before its model samples goes out too, at the gain decided so far.
  Gate early;
  early.gate->setReference(owner);
  early.gate->setLowLatency(LiveGate::LowLatency{});
  EXPECT_EQ(early.push(0, 480), Samples(480, 0.0f));
}

}  // namespace
}  // namespace pellomar
