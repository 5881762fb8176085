// The outcome of processing one speech segment.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/owner_spans.h"

namespace pellomar {

struct Heard {
  double start = 0;            // the segment's stream time, seconds
  double duration = 0;         // seconds
  std::optional<float> score;  // similarity to the owner; absent when no owner is elected
  bool accepted = false;
  std::string text;         // the owner spans' transcripts, joined by single spaces
  long long gateMs = 0;     // time spent deciding
  long long asrMs = 0;      // time spent recognising
  std::vector<Span> spans;  // owner stretches, seconds from the segment's start
};

}  // namespace pellomar
