#include "app/gate_log.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "common/files.h"

namespace pellomar {

std::string gateLine(const Heard& heard, bool learning, double unixSeconds) {
  char score[32] = "null";
  // A NaN or infinite score would print as a bare word no JSON reader takes.
  if (heard.score && std::isfinite(*heard.score))
    std::snprintf(score, sizeof score, "%.3f", static_cast<double>(*heard.score));
  const char* format =
      "{\"t\":%.0f,\"dur\":%.2f,\"score\":%s,\"accepted\":%s,\"learning\":%s}\n";
  auto print = [&](char* out, size_t size) {
    return std::snprintf(out, size, format, unixSeconds, heard.duration, score,
                         heard.accepted ? "true" : "false", learning ? "true" : "false");
  };
  std::string line(128, '\0');
  int n = print(line.data(), line.size());
  if (n < 0) return {};
  // A huge duration read from a damaged stream still gives a whole line.
  if (static_cast<size_t>(n) >= line.size()) {
    line.resize(static_cast<size_t>(n) + 1);
    print(line.data(), line.size());
  }
  line.resize(static_cast<size_t>(n));
  return line;
}

void logDecision(const std::filesystem::path& file, const Heard& heard, bool learning) {
  using namespace std::chrono;
  double now = duration<double>(system_clock::now().time_since_epoch()).count();
  appendToFile(file, gateLine(heard, learning, now));
}

}  // namespace pellomar
