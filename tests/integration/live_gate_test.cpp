// The live gate on a synthetic owner-visitor-owner stream, through the real extractor and the
// stand-in speaker model.
#include "core/live_gate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/load_audio.h"
#include "core/model_error.h"
#include "core/speaker_extractor.h"
#include "engine/virtual_mic.h"
#include "test_paths.h"

namespace pellomar {
namespace {

using testing::ScratchDir;
using testing::testAudio;
using testing::testModels;
using testing::testProbe;

struct Turn {
  double start, end;
  bool owner;
};

std::vector<Turn> turns(const std::filesystem::path& manifest) {
  std::ifstream in(manifest);
  auto json = nlohmann::json::parse(in);
  std::vector<Turn> out;
  for (const auto& t : json.at("turns"))
    out.push_back(
        {t.at("start").get<double>(), t.at("end").get<double>(), t.at("owner").get<bool>()});
  return out;
}

// The owner's centroid from the enrollment clips, made apart from the stream under test.
Embedding ownerCentroid(const std::string& model) {
  SpeakerExtractor extractor(model, 1, testProbe());
  Embedding sum;
  for (const auto& clip : testing::wavFiles("enroll")) {
    Embedding e = extractor.embed(loadAudio(clip));
    sum.resize(e.size(), 0.0f);
    for (size_t i = 0; i < e.size(); ++i) sum[i] += e[i];
  }
  return normalized(sum);
}

TEST(LiveGateStream, PassesTheOwnerAndSilencesTheVisitor) {
  const std::string model = testModels() / "nemo_en_titanet_small.onnx";
  const Samples stream = loadAudio(testAudio() / "live-gate.wav");
  const std::vector<Turn> talk = turns(testAudio() / "live-gate.json");

  LiveGate gate(model, 48000, testProbe());
  gate.setReference(ownerCentroid(model));
  std::vector<bool> passed;
  std::vector<float> means;
  gate.setOnDecision([&](int64_t cell, bool p, float mean) {
    EXPECT_EQ(cell, int64_t(passed.size()));
    passed.push_back(p);
    means.push_back(mean);
  });

  // 0.1 s blocks, the output made by repeating every sample three times, as a fed file is.
  Samples input, output;
  for (size_t at = 0; at < stream.size(); at += 1600) {
    auto block = std::span(stream).subspan(at, std::min<size_t>(1600, stream.size() - at));
    Samples out48;
    for (float s : block) out48.insert(out48.end(), 3, s);
    input.insert(input.end(), out48.begin(), out48.end());
    Samples released = gate.push(block, out48);
    output.insert(output.end(), released.begin(), released.end());
  }
  ASSERT_GT(passed.size(), 40u);
  ASSERT_EQ(output.size(), passed.size() * 12000);

  // Every cell of the owner's speech passes. A visitor's cell fails once the windows of its
  // decision hold no owner speech, and before that only at the very start of the turn, while
  // the windows still reach back into the owner's.
  auto turnAt = [&](double t) -> const Turn* {
    for (const auto& turn : talk)
      if (t >= turn.start && t < turn.end) return &turn;
    return nullptr;
  };
  auto ownerSpeaksIn = [&](double from, double to) {
    return std::any_of(talk.begin(), talk.end(),
                       [&](const Turn& t) { return t.owner && t.start < to && t.end > from; });
  };
  for (size_t k = 0; k < passed.size(); ++k) {
    const Turn* turn = turnAt((k + 0.5) * LiveGate::cellSeconds);
    if (!turn) continue;
    if (turn->owner) {
      EXPECT_TRUE(passed[k]) << "owner cell " << k << ", mean " << means[k];
      continue;
    }
    // The decision reads from the start of the cell's window to the end of its look-ahead.
    double from = (k + 1) * LiveGate::cellSeconds - LiveGate::windowSeconds;
    double to = (k + 4) * LiveGate::cellSeconds;
    bool early = k * LiveGate::cellSeconds < turn->start + 0.75;
    if (!ownerSpeaksIn(from, to) || !early) {
      EXPECT_FALSE(passed[k]) << "visitor cell " << k << ", mean " << means[k];
    }
  }

  // What comes out is the input where the gate is open, silence where it is closed, and a
  // 10 ms ramp at every switch: open, closed for the visitor, open again.
  int switches = 0;
  for (size_t k = 0; k < passed.size(); ++k) {
    float from = k > 0 && passed[k - 1] ? 1.0f : 0.0f, to = passed[k] ? 1.0f : 0.0f;
    switches += from != to;
    for (size_t j = 0; j < 12000; ++j) {
      size_t i = k * 12000 + j;
      float gain = j < 480 ? from + (to - from) * static_cast<float>(j) / 480.0f : to;
      float expected = gain == 0.0f ? 0.0f : input[i] * gain;
      ASSERT_EQ(output[i], expected) << "cell " << k << " sample " << j;
    }
  }
  EXPECT_EQ(switches, 3);
}

TEST(LiveGateModel, ABadSpeakerModelIsAnErrorForTheCallerNotTheEndOfTheProcess) {
  ScratchDir dir;
  const auto garbage = dir.path / "garbage.onnx";
  std::ofstream(garbage) << "not a model";
  // A valid model of another kind loads and then crashes the extractor.
  const auto vad = dir.path / "vad.onnx";
  std::filesystem::copy_file(testModels() / "silero_vad.onnx", vad);
  for (const auto& path : {dir.path / "missing.onnx", garbage, vad}) {
    SCOPED_TRACE(path);
    EXPECT_THROW(LiveGate(path.string(), 48000, testProbe()), ModelError);
    EXPECT_THROW(VirtualMic(path.string(), testProbe(), {}, std::nullopt, nullptr), ModelError);
  }
}

}  // namespace
}  // namespace pellomar
