// Not a Google Benchmark: the usual live gate beside the low-latency one on each test
// conversation, with the owner's centroid enrolled from the owner clips: how much owner and
// visitor speech each passes, and how much of each owner turn's start is cut. The output
// stream is all ones, so what comes out is the gain each sample got. The low-latency gate's
// rule and threshold were chosen from this table.
//   build/bin/bench-low_latency_gate [AUDIO [MODELS]]
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/live_gate.h"
#include "core/load_audio.h"
#include "core/models.h"
#include "core/speaker_extractor.h"
#include "gate_conversations.h"

using namespace pellomar;
using bench::Turn;
using bench::turnsOf;

namespace {

struct Rule {
  const char* name;
  std::optional<LiveGate::LowLatency> lowLatency;
  float threshold;
};

struct Figures {
  double owner = 0, ownerPassed = 0, visitor = 0, visitorPassed = 0, onsetCut = 0;
  int ownerTurns = 0;
};

// The gain every model-rate sample got, by pushing the conversation as the live path does:
// 24 ms pieces, the output all ones.
std::vector<float> gains(const Models& models, const Embedding& centroid, const Rule& rule,
                         const Samples& samples) {
  LiveGate gate(std::make_unique<SpeakerExtractor>(models.speaker, 1, nullptr), sampleRate);
  gate.setReference(centroid);
  gate.setThreshold(rule.threshold);
  gate.setLowLatency(rule.lowLatency);
  std::vector<float> out;
  const Samples ones(384, 1.0f);
  for (size_t at = 0; at < samples.size(); at += 384) {
    size_t n = std::min<size_t>(384, samples.size() - at);
    Samples got =
        gate.push(std::span(samples).subspan(at, n), std::span<const float>(ones).first(n));
    out.insert(out.end(), got.begin(), got.end());
  }
  return out;
}

Figures measure(const std::vector<float>& gain, const std::vector<Turn>& turns) {
  Figures f;
  auto passed = [&](size_t i) { return i < gain.size() && gain[i] > 0.5f; };
  for (const Turn& turn : turns) {
    auto a = static_cast<size_t>(turn.start * sampleRate),
         b = static_cast<size_t>(turn.end * sampleRate);
    size_t n = 0, first = b;
    for (size_t i = a; i < b; ++i)
      if (passed(i)) {
        ++n;
        if (first == b) first = i;
      }
    double length = turn.end - turn.start;
    if (turn.owner) {
      f.owner += length;
      f.ownerPassed += static_cast<double>(n) / sampleRate;
      f.onsetCut += static_cast<double>(first - a) / sampleRate;
      ++f.ownerTurns;
    } else {
      f.visitor += length;
      f.visitorPassed += static_cast<double>(n) / sampleRate;
    }
  }
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string audio = argc > 1 ? argv[1] : PELLOMAR_TEST_AUDIO;
  const std::string modelsDir = argc > 2 ? argv[2] : PELLOMAR_TEST_MODELS;
  Models models{std::filesystem::path(modelsDir)};
  SpeakerExtractor extractor(models.speaker, 1, nullptr);
  auto voiceprint = bench::enrolledOwner(extractor, audio);
  if (!voiceprint) return 1;

  const std::vector<Rule> rules{
      {"usual (1 s look-ahead), 0.3", std::nullopt, 0.3f},
      {"low latency, newest score, 0.3", LiveGate::LowLatency{0}, 0.3f},
      {"low latency, newest score, 0.5", LiveGate::LowLatency{0}, 0.5f},
      {"low latency, newest 2 scores, 0.3", LiveGate::LowLatency{1}, 0.3f},
      {"low latency, newest 2 scores, 0.5", LiveGate::LowLatency{1}, 0.5f},
      {"low latency, newest 4 scores, 0.3", LiveGate::LowLatency{3}, 0.3f},
  };
  const char* conversations[] = {"conversation", "conversation-visitor-first",
                                 "conversation-joined", "conversation-louder-visitor", "live-gate"};
  std::printf(
      "live gates on the test conversations, owner's centroid from the enrolment clips; the\n"
      "low-latency gate adds no delay of its own, the usual one 0.75 to 1 s:\n"
      "%-36s %14s %16s %22s\n",
      "gate, threshold", "owner passed", "visitor passed", "owner turn start cut");
  for (const Rule& rule : rules) {
    Figures all;
    for (const char* name : conversations) {
      const std::string base = audio + "/" + name;
      Samples samples = loadAudio(base + ".wav");
      Figures f =
          measure(gains(models, voiceprint->centroid, rule, samples), turnsOf(base + ".json"));
      all.owner += f.owner;
      all.ownerPassed += f.ownerPassed;
      all.visitor += f.visitor;
      all.visitorPassed += f.visitorPassed;
      all.onsetCut += f.onsetCut;
      all.ownerTurns += f.ownerTurns;
    }
    std::printf("%-36s %13.1f%% %15.1f%% %19.2f s\n", rule.name, 100 * all.ownerPassed / all.owner,
                100 * all.visitorPassed / all.visitor, all.onsetCut / all.ownerTurns);
  }
  return 0;
}
