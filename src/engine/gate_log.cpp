#include "engine/gate_log.h"

#include <chrono>

#include "common/files.h"
#include "common/fixed_text.h"

namespace pellomar {

std::string gateLine(const Heard& heard, bool learning, double unixSeconds) {
  // A NaN or infinite score would print as a bare word no JSON reader takes.
  std::string score = heard.score ? fixedText(static_cast<double>(*heard.score), 3) : "null";
  std::string line = "{\"t\":" + fixedText(unixSeconds, 0) +
                     ",\"dur\":" + fixedText(heard.duration, 2) + ",\"score\":" + score +
                     ",\"accepted\":" + (heard.accepted ? "true" : "false") +
                     ",\"learning\":" + (learning ? "true" : "false") + "}\n";
  return line;
}

std::string strictGateLine(const Heard& heard, bool learning, double unixSeconds, bool held,
                           bool dropped, bool unsettled) {
  std::string line = gateLine(heard, learning, unixSeconds);
  line.resize(line.size() - 2);  // the closing brace and the line feed
  line += ",\"start\":" + fixedText(heard.start, 2) + ",\"held\":" + (held ? "true" : "false");
  if (dropped) line += ",\"dropped\":true";
  // The budget's drops came first and carry no reason; readers take them for it.
  if (dropped && unsettled) line += ",\"reason\":\"unsettled\"";
  return line + "}\n";
}

namespace {

double unixNow() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

void logDecision(const std::filesystem::path& file, const Heard& heard, bool learning) {
  appendToFile(file, gateLine(heard, learning, unixNow()));
}

void logStrictDecision(const std::filesystem::path& file, const Heard& heard, bool learning,
                       bool held, bool dropped, bool unsettled) {
  appendToFile(file, strictGateLine(heard, learning, unixNow(), held, dropped, unsettled));
}

}  // namespace pellomar
