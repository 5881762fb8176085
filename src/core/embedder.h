// Anything that turns 16 kHz samples into a unit-length speaker embedding. The real one is
// SpeakerExtractor; unit tests substitute their own.
#pragma once

#include <span>

#include "core/samples.h"

namespace pellomar {

class Embedder {
 public:
  virtual ~Embedder() = default;
  // Unit-length embedding, or empty when the samples yield none.
  virtual Embedding embed(std::span<const float> samples) const = 0;
};

}  // namespace pellomar
