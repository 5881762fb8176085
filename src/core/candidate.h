// One speech segment remembered while the owner is still being elected.
#pragma once

#include "core/samples.h"

namespace pellomar {

struct Candidate {
  Embedding e;     // unit-length speaker embedding of the segment
  double dur = 0;  // seconds
  float rms = 0;   // root-mean-square level of the segment's samples
};

}  // namespace pellomar
