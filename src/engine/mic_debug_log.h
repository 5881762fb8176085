// mic.jsonl: with debugging on, one line per second of gated audio on how the virtual
// microphone's gate decided.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace pellomar {

// What the feeder looks like at the moment a line is written.
struct MicDebugState {
  bool reference = false;  // the gate has the owner's centroid
  bool device = false;     // the feeder is started
  size_t ring = 0;         // samples waiting in the ring
};

// {"t":<seconds since 1970, 1 decimal>,"passed":<cells>,"mean":<3 decimals>,"ref":<bool>,
//  "device":<bool>,"ring":<samples>} and a line feed. Numbers print the same in every locale;
// a NaN or infinite one, which no JSON reader takes, as null.
std::string micDebugLine(double unixSeconds, int passed, float mean, const MicDebugState& state);

class MicDebugLog {
 public:
  // `state` is asked once per line, on the thread that records.
  MicDebugLog(std::filesystem::path file, std::function<MicDebugState()> state);

  // Counts one gate decision (a cell without any score has mean -1). Every fourth appends a
  // line for the last four and starts counting again. A failed write is dropped.
  void record(bool passed, float mean);

 private:
  std::filesystem::path file_;
  std::function<MicDebugState()> state_;
  int decisions_ = 0;
  int passed_ = 0;
  float sumOfMeans_ = 0.0f;
};

}  // namespace pellomar
