// Streaming conversion of capture buffers (any rate, any channel count, float) to mono float
// at a target rate. Filter state and held-back samples carry from one call to the next. Every
// sample that comes out is finite: one that is not a number (or infinite) going in is silence,
// and so is one the filter overflows on. The converter keeps its own room for what it makes,
// so a capture callback that reserved it allocates nothing here.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "core/samples.h"

typedef struct soxr* soxr_t;

namespace pellomar {

// One capture buffer: interleaved float frames.
struct AudioBuffer {
  std::span<const float> interleaved;
  int channels = 1;
  size_t frames() const { return channels > 0 ? interleaved.size() / channels : 0; }
};

class Resampler {
 public:
  // Throws std::runtime_error when the conversion cannot be set up (bad rate or channels).
  Resampler(double sourceRate, int channels, double targetRate);
  ~Resampler();
  Resampler(const Resampler&) = delete;
  Resampler& operator=(const Resampler&) = delete;

  // Room for buffers of up to `frames` frames, so process() allocates nothing for them. Not
  // on a real-time thread.
  void reserve(size_t frames);

  // Converts one buffer; only its first channel is used. Never fails outward: an error gives
  // an empty result for this call and the stream goes on. The result lives in the
  // converter's own room until the next call; the room grows only for a buffer longer than
  // any reserved or seen before.
  std::span<const float> process(const AudioBuffer& buffer);
  // The same, as a copy.
  Samples convert(const AudioBuffer& buffer);

  // Ends the stream and returns the samples the filter still holds. Only for whole files:
  // live capture never ends its stream.
  Samples finish();

  // Frames of room the conversion of `frames` input frames gets.
  size_t outputCapacity(size_t frames) const;

  // Whether a call has given up since the converter was made: capture goes on regardless,
  // a whole file is then incomplete.
  bool failed() const { return failed_; }

 private:
  double sourceRate_;
  int channels_;
  double targetRate_;
  soxr_t soxr_ = nullptr;  // absent when the rates are equal: samples pass straight through
  bool failed_ = false;
  std::vector<float> mono_;  // the first channel of the buffer being converted
  std::vector<float> out_;   // what the last call made, at its start
};

}  // namespace pellomar
