/*
 * Collects samples up to a length fixed at construction, and paces progress reports by the samples
 * held, not by a clock.
 */
#include "engine/voice_recording.h"

#include <algorithm>
#include <cmath>

#include "core/enroll.h"

namespace pellomar {

VoiceRecording::VoiceRecording(double seconds, float threshold)
    : wanted_(static_cast<size_t>(std::max(seconds, 0.0) * sampleRate)), threshold_(threshold) {
  samples_.reserve(wanted_);
}

bool VoiceRecording::add(std::span<const float> samples) {
  const size_t room = wanted_ - std::min(wanted_, samples_.size());
  const size_t n = std::min(room, samples.size());
  samples_.insert(samples_.end(), samples.begin(), samples.begin() + static_cast<long>(n));
  return full();
}

bool VoiceRecording::progressDue() {
  const auto step = static_cast<size_t>(progressStep * sampleRate);
  // Filling up reports once, even between two steps.
  if (full() ? reportedFull_ : samples_.size() < reported_ + step) return false;
  // Rounding down keeps reports on the half-second grid: at 8100 samples 8000 is stored, so the
  // next is due at 16000.
  reported_ = samples_.size() - samples_.size() % step;
  reportedFull_ = full();
  return true;
}

size_t VoiceRecording::minSpeechSamples() const { return std::max(minEnrollSamples, wanted_ / 3); }

}  // namespace pellomar
