/*
 * Writes the decision on a segment as one JSON line and appends it to a log file. The line is
 * joined by hand, which fixes the order of its keys and the number of decimals.
 */
#include "app/gate_log.h"

#include <chrono>

#include "common/files.h"
#include "common/fixed_text.h"

namespace pellomar {

std::string gateLine(const Heard& heard, bool learning, double unixSeconds) {
  // A NaN or infinite score would print as a bare word no JSON reader takes.
  std::string score = heard.score ? fixedText(static_cast<double>(*heard.score), 3) : "null";
  // A duration of 1.5 and a score of 0.8 come out as "dur":1.50,"score":0.800.
  std::string line = "{\"t\":" + fixedText(unixSeconds, 0) +
                     ",\"dur\":" + fixedText(heard.duration, 2) + ",\"score\":" + score +
                     ",\"accepted\":" + (heard.accepted ? "true" : "false") +
                     ",\"learning\":" + (learning ? "true" : "false") + "}\n";
  return line;
}

void logDecision(const std::filesystem::path& file, const Heard& heard, bool learning) {
  using namespace std::chrono;
  double now = duration<double>(system_clock::now().time_since_epoch()).count();
  appendToFile(file, gateLine(heard, learning, now));
}

}  // namespace pellomar
