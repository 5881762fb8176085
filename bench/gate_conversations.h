// What the live-gate benchmarks share: the test conversations' turns from their manifests, and
// the owner's voiceprint enrolled from the owner clips, as the tests enrol it.
#pragma once

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/enroll.h"
#include "core/load_audio.h"
#include "core/speaker_extractor.h"

namespace pellomar::bench {

struct Turn {
  double start, end;
  bool owner;
};

inline std::vector<Turn> turnsOf(const std::string& manifest) {
  std::ifstream in(manifest);
  nlohmann::json j = nlohmann::json::parse(in);
  std::vector<Turn> turns;
  for (const auto& t : j["turns"]) turns.push_back({t["start"], t["end"], t["owner"]});
  return turns;
}

inline std::optional<Voiceprint> enrolledOwner(const SpeakerExtractor& extractor,
                                               const std::string& audio) {
  std::vector<Samples> clips;
  for (int i = 0; i < 4; ++i)
    clips.push_back(loadAudio(audio + "/enroll/owner-" + std::to_string(i) + ".wav"));
  return enroll(extractor, clips, 0.42f);
}

}  // namespace pellomar::bench
