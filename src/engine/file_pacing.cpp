#include "engine/file_pacing.h"

#include <chrono>
#include <thread>

namespace pellomar {

// At an output rate of 48000 and a model rate of 16000, each sample is repeated 3 times.
FilePacing::FilePacing(int outputRate) : repeat_(static_cast<size_t>(outputRate / sampleRate)) {
  output_.reserve(blockSamples * repeat_);
}

std::span<const float> FilePacing::atOutputRate(std::span<const float> block) {
  output_.clear();
  for (float s : block) output_.insert(output_.end(), repeat_, s);
  return output_;
}

void FilePacing::wait() {
  // Multiplying before dividing keeps whole microseconds: 1000000 * 1600 / 16000 = 100000.
  std::this_thread::sleep_for(std::chrono::microseconds(1000000 * blockSamples / sampleRate));
}

}  // namespace pellomar
