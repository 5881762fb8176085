// The microphone through an echo canceller, with what the output played as its reference:
// capture buffers of any size go in, whole 10 ms steps come out, interleaved at the
// microphone's rate and channels as before. Only the first channel is cleaned, the one the
// engine listens to; the others pass through as they are.
//
// Alignment. The reference (the output's monitor) and the microphone come from two streams
// that run on one clock but arrive in buffers of their own sizes. The newest reference frame
// is taken to be as old as the newest microphone frame; the first call aligns them so, and
// from then on they are paired one for one, so arrival jitter does not move the pairing. Only
// when the reference runs more than `tolerance` ahead (the microphone stalled) or behind (the
// monitor stalled or ended) are they aligned again, by skipping reference frames or using
// silence in their place. A small, steady lag of the microphone's echo behind its reference
// is what the canceller expects and finds by itself; the microphone is never waited for by
// more than the tolerance.
//
// Threads: reference() on one thread and process() on one thread, possibly another; nothing
// between them is locked and neither allocates.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "core/echo_canceller.h"
#include "core/resampler.h"

namespace pellomar {

class EchoStage {
 public:
  // in seconds
  static constexpr double tolerance = 0.05;
  // in seconds: reference that waits longer than this is lost
  static constexpr double referenceSeconds = 1.0;

  // `rate` is the canceller's and the microphone's; process() takes up to maxFrames frames.
  EchoStage(std::unique_ptr<EchoCanceller> canceller, size_t rate, int channels, size_t maxFrames);
  EchoStage(const EchoStage&) = delete;
  EchoStage& operator=(const EchoStage&) = delete;

  size_t maxFrames() const { return maxFrames_; }

  // What the output played, mono at the rate. Frames that find no room are dropped.
  void reference(std::span<const float> mono);
  // Up to maxFrames frames of the microphone (more are ignored); returns the whole steps
  // now cleaned, possibly none, valid until the next call.
  AudioBuffer process(const AudioBuffer& mic);

 private:
  size_t referenceCount() const;
  // Feeds the canceller one reference step: owed silence first, then the queue.
  void feedReferenceStep();

  std::unique_ptr<EchoCanceller> canceller_;
  const size_t step_;
  const size_t channels_;
  const size_t maxFrames_;
  const ptrdiff_t tolerance_;  // in frames

  // Single-producer, single-consumer queue of reference frames.
  std::vector<float> queue_;
  std::atomic<size_t> written_{0};  // frames ever written
  std::atomic<size_t> read_{0};     // frames ever read or skipped

  bool aligned_ = false;
  size_t silenceOwed_ = 0;   // reference frames to stand in with silence
  std::vector<float> held_;  // microphone frames not yet a whole step, interleaved
  size_t heldFrames_ = 0;
  std::vector<float> out_;
  std::vector<float> referenceStep_, micStep_;
};

}  // namespace pellomar
