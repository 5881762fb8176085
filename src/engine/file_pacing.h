// A fed file reaches the pipeline in 0.1 s blocks. While a virtual microphone takes it too,
// each block goes there at the output rate and feeding waits a block's length, so the
// microphone plays the file at its natural speed.
#pragma once

#include <span>

#include "core/samples.h"

namespace pellomar {

class FilePacing {
 public:
  static constexpr size_t blockSamples = sampleRate / 10;

  // `outputRate` is a whole multiple of the model rate.
  explicit FilePacing(int outputRate);

  // The block at the output rate, each sample repeated; valid until the next call.
  std::span<const float> atOutputRate(std::span<const float> block);
  // Waits for as long as one block plays.
  static void wait();

 private:
  size_t repeat_;
  Samples output_;
};

}  // namespace pellomar
