// Not a Google Benchmark: how much owner and visitor speech the live gate passes on each test
// conversation at a few thresholds, with the owner's centroid enrolled from the owner clips.
// bench/strict/run prints it under its table; strict mode's gate threshold was chosen from it.
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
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

// Seconds that two intervals share. Disjoint ones give a negative difference, which the outer max
// turns into 0: 0 to 1 against 3 to 4 is 1 - 3 = -2, so 0.
double overlap(double a0, double a1, double b0, double b1) {
  return std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string audio = argc > 1 ? argv[1] : PELLOMAR_TEST_AUDIO;
  const std::string modelsDir = argc > 2 ? argv[2] : PELLOMAR_TEST_MODELS;
  Models models{std::filesystem::path(modelsDir)};
  SpeakerExtractor extractor(models.speaker, 1, nullptr);
  auto voiceprint = bench::enrolledOwner(extractor, audio);
  if (!voiceprint) return 1;

  const float thresholds[] = {0.3f, 0.4f, 0.5f, 0.6f, 0.7f};
  std::printf(
      "live gate, owner's centroid from the enrolment clips (owner passed / visitor "
      "passed, seconds of speech):\n%-30s",
      "conversation");
  for (float t : thresholds) std::printf("     at %.1f    ", t);
  std::printf("\n");
  for (const char* name : {"conversation", "conversation-visitor-first", "conversation-joined",
                           "conversation-louder-visitor", "live-gate"}) {
    const std::string base = audio + "/" + name;
    Samples samples = loadAudio(base + ".wav");
    std::vector<Turn> turns = turnsOf(base + ".json");
    std::vector<float> means;
    // A new gate for each conversation, so that its first decision belongs to second 0 of this
    // file.
    LiveGate gate(std::make_unique<SpeakerExtractor>(models.speaker, 1, nullptr), sampleRate);
    gate.setReference(voiceprint->centroid);
    // The gate's own verdict is ignored: one run collects the means, and every threshold below is
    // applied to them afterwards. The position is also dropped, so a mean's index is its only link
    // to time.
    gate.setOnDecision([&](int64_t, bool, float mean) { means.push_back(mean); });
    for (size_t at = 0; at < samples.size(); at += 1600) {
      auto piece =
          std::span<const float>(samples).subspan(at, std::min<size_t>(1600, samples.size() - at));
      gate.push(piece, piece);
    }
    std::printf("%-30s", name);
    for (float t : thresholds) {
      double owner = 0, ownerPassed = 0, visitor = 0, visitorPassed = 0;
      // The conditional picks which total grows; these are the denominators of the printed shares.
      for (const Turn& turn : turns) (turn.owner ? owner : visitor) += turn.end - turn.start;
      for (size_t k = 0; k < means.size(); ++k) {
        // A mean equal to the threshold passes.
        if (means[k] < t) continue;
        double a = k * LiveGate::cellSeconds, b = a + LiveGate::cellSeconds;
        // A cell across a turn boundary is split by seconds, and the part in a pause counts for
        // neither side. Where turns overlap, the shared seconds count once for each turn.
        for (const Turn& turn : turns)
          (turn.owner ? ownerPassed : visitorPassed) += overlap(a, b, turn.start, turn.end);
      }
      std::printf("   %.3f / %.3f", ownerPassed / owner, visitorPassed / visitor);
    }
    std::printf("\n");
  }
  return 0;
}
