#include "core/resampler.h"

#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace pellomar {
namespace {

// In place, so a capture callback allocates nothing for it.
void silenceNonFinite(std::span<float> samples) {
  for (float& x : samples)
    if (!std::isfinite(x)) x = 0.0f;
}

// Grows `room` to at least `size`; false when memory ran out.
bool grow(std::vector<float>& room, size_t size) {
  if (room.size() >= size) return true;
  try {
    room.resize(size);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace

Resampler::Resampler(double sourceRate, int channels, double targetRate)
    : sourceRate_(sourceRate), channels_(channels), targetRate_(targetRate) {
  if (!(sourceRate > 0) || !(targetRate > 0) || !std::isfinite(sourceRate) ||
      !std::isfinite(targetRate) || channels < 1)
    throw std::runtime_error("cannot convert audio from " + std::to_string(sourceRate) +
                             " Hz with " + std::to_string(channels) + " channels");
  if (sourceRate == targetRate) return;
  soxr_error_t error = nullptr;
  soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
  soxr_ = soxr_create(sourceRate, targetRate, 1, &error, &io, nullptr, nullptr);
  if (error || !soxr_)
    throw std::runtime_error(std::string("cannot create the sample-rate converter: ") +
                             (error ? error : "unknown error"));
}

Resampler::~Resampler() {
  if (soxr_) soxr_delete(soxr_);
}

size_t Resampler::outputCapacity(size_t frames) const {
  return static_cast<uint32_t>(targetRate_ / sourceRate_ * static_cast<double>(frames)) + 32;
}

void Resampler::reserve(size_t frames) {
  mono_.resize(std::max(mono_.size(), frames));
  // Twice the first call's room: what one more round of the loop in process() would take.
  if (soxr_) out_.resize(std::max(out_.size(), 2 * outputCapacity(frames)));
}

std::span<const float> Resampler::process(const AudioBuffer& buffer) {
  size_t frames = buffer.frames();
  if (frames == 0) return {};
  if (!grow(mono_, frames)) {
    failed_ = true;
    return {};
  }
  for (size_t i = 0; i < frames; ++i) mono_[i] = buffer.interleaved[i * buffer.channels];
  std::span<float> mono(mono_.data(), frames);
  // Before the filter, where a NaN would spread over the samples around it and into the next
  // calls' output.
  silenceNonFinite(mono);
  if (!soxr_) return mono;

  size_t room = outputCapacity(frames);
  if (!grow(out_, room)) {
    failed_ = true;
    return {};
  }
  // Never told end of stream: what the filter holds back comes out at the next call. Should
  // the converter leave input unread because the room ran out, it gets more room rather than
  // losing samples.
  size_t consumed = 0, produced = 0;
  for (;;) {
    size_t used = 0, made = 0;
    soxr_error_t error = soxr_process(soxr_, mono.data() + consumed, frames - consumed, &used,
                                      out_.data() + produced, room - produced, &made);
    if (error) {
      failed_ = true;
      return {};
    }
    consumed += used;
    produced += made;
    if (consumed >= frames) break;
    room += outputCapacity(frames - consumed);
    if (!grow(out_, room)) {
      failed_ = true;
      return {};
    }
  }
  std::span<float> out(out_.data(), produced);
  // Finite samples near the float limit can overflow the filter.
  silenceNonFinite(out);
  return out;
}

Samples Resampler::convert(const AudioBuffer& buffer) {
  std::span<const float> out = process(buffer);
  return Samples(out.begin(), out.end());
}

Samples Resampler::finish() {
  if (!soxr_) return {};
  Samples out(64 + static_cast<size_t>(targetRate_ / sourceRate_ * 1024));
  size_t produced = 0;
  for (;;) {
    size_t made = 0;
    if (soxr_process(soxr_, nullptr, 0, nullptr, out.data() + produced, out.size() - produced,
                     &made)) {
      failed_ = true;
      break;
    }
    produced += made;
    if (made == 0 || produced < out.size()) break;
    out.resize(out.size() * 2);
  }
  out.resize(produced);
  silenceNonFinite(out);
  return out;
}

}  // namespace pellomar
