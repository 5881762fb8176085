/*
 * Sums up gate decisions in groups of four and appends one JSON line per group. The counters live
 * between calls and have no lock, so record belongs on one thread at a time.
 */
#include "engine/mic_debug_log.h"

#include <chrono>

#include "common/files.h"
#include "common/fixed_text.h"

namespace pellomar {

std::string micDebugLine(double unixSeconds, int passed, float mean, const MicDebugState& state) {
  std::string line = "{\"t\":" + fixedText(unixSeconds, 1);
  line += ",\"passed\":" + std::to_string(passed) + ",\"mean\":" + fixedText(mean, 3);
  line += std::string(",\"ref\":") + (state.reference ? "true" : "false");
  line += std::string(",\"device\":") + (state.device ? "true" : "false");
  line += ",\"ring\":" + std::to_string(state.ring) + "}\n";
  return line;
}

MicDebugLog::MicDebugLog(std::filesystem::path file, std::function<MicDebugState()> state)
    : file_(std::move(file)), state_(std::move(state)) {}

void MicDebugLog::record(bool passed, float mean) {
  ++decisions_;
  passed_ += passed;
  sumOfMeans_ += mean;
  if (decisions_ < 4) return;
  using namespace std::chrono;
  double now = duration<double>(system_clock::now().time_since_epoch()).count();
  // Multiplying by 0.25 averages the four: means 0.5, 0.75, -1 and 0.75 sum to 1.0 and print as
  // 0.250. The state is read now, so it describes this moment and not the whole group.
  appendToFile(file_, micDebugLine(now, passed_, sumOfMeans_ * 0.25f, state_()));
  decisions_ = 0;
  passed_ = 0;
  sumOfMeans_ = 0.0f;
}

}  // namespace pellomar
