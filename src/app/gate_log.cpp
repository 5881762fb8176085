#include "app/gate_log.h"

#include <charconv>
#include <chrono>
#include <cmath>

#include "common/files.h"

namespace pellomar {
namespace {

// Fixed-point text that ignores the process locale: once a GUI toolkit sets a decimal-comma
// locale, printf would write "0,412" and break the line's JSON.
std::string fixed(double value, int decimals) {
  if (!std::isfinite(value)) return "null";
  char buf[400];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  if (ec != std::errc()) return "null";
  return std::string(buf, end);
}

}  // namespace

std::string gateLine(const Heard& heard, bool learning, double unixSeconds) {
  // A NaN or infinite score would print as a bare word no JSON reader takes.
  std::string score = heard.score ? fixed(static_cast<double>(*heard.score), 3) : "null";
  std::string line = "{\"t\":" + fixed(unixSeconds, 0) + ",\"dur\":" + fixed(heard.duration, 2) +
                     ",\"score\":" + score +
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
