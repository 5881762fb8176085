// The owner reading a passage aloud so the voice can be enrolled from it: the microphone's
// 16 kHz audio collected up to the length asked for. Lives on the pipeline queue.
#pragma once

#include <cstddef>
#include <span>

#include "core/samples.h"

namespace pellomar {

class VoiceRecording {
 public:
  // Room for all of it is made here, so adding never allocates.
  VoiceRecording(double seconds, float threshold);

  // Takes what still fits; returns whether the recording is now full.
  bool add(std::span<const float> samples);
  bool full() const { return samples_.size() >= wanted_; }
  // Whether the seconds recorded reached the next half second since the last call said so:
  // often enough for a moving figure, rarely enough for one event per block to be none.
  bool progressDue();

  double seconds() const { return static_cast<double>(samples_.size()) / sampleRate; }
  double needed() const { return static_cast<double>(wanted_) / sampleRate; }
  float threshold() const { return threshold_; }
  // The least speech the detector must find in it: a reader who stopped, a muted or far-away
  // microphone leave less, while a steady reading with its pauses gives twice as much.
  size_t minSpeechSamples() const;
  // The recording, handed over once full.
  Samples take() { return std::move(samples_); }

  static constexpr double progressStep = 0.5;  // seconds between progress reports

 private:
  size_t wanted_;
  float threshold_;
  Samples samples_;
  size_t reported_ = 0;  // samples recorded at the last progress report, down to a step
  bool reportedFull_ = false;
};

}  // namespace pellomar
