// The microphone through an echo canceller, with what the output played as its reference:
// capture buffers of any size go in, whole 10 ms steps come out, interleaved at the
// microphone's rate and channels as before. Only the first channel is cleaned, the one the
// engine listens to; the others pass through as they are.
//
// Alignment. The reference (the output's monitor) and the microphone come from two streams
// that run on one clock but arrive in buffers of their own sizes. The first call pairs the
// newest microphone frame with the reference frame `lead` after the one being captured at
// that moment: the newest reference frame there is, plus the time since it arrived (at most
// its buffer's length), so a reference in long buffers is paired the same whatever their
// phase against the microphone's. `lead` is room for what the server holds back of either
// stream, and a canceller can remove an echo that lags its reference but never one that
// comes first. From then on they are paired one for one, so arrival jitter does not move the
// pairing, and the microphone waits for its reference. Only when the reference runs more than
// `tolerance` off that (the microphone stalled, or the monitor stalled or ended) are they
// aligned again, by skipping reference frames or using silence in their place, so the
// microphone never waits longer than lead and tolerance together; and when it has been off
// by more than `settle`, always on the same side, for a whole `window` (the first pairing
// came in a burst the server held back), by the least it was off. Reference that comes before
// the first microphone buffer is dropped: it can only be older than anything the microphone
// will bring; only its arrival is kept.
//
// Threads: reference() on one thread and process() on one thread, possibly another; nothing
// between them is locked and neither allocates.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/echo_canceller.h"
#include "core/resampler.h"

namespace pellomar {

class EchoStage {
 public:
  // in seconds
  static constexpr double lead = 0.025;
  static constexpr double tolerance = 0.05;
  static constexpr double settle = 0.01;
  static constexpr double window = 1.0;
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
  // Moves the pairing by `lead` frames: skips reference when positive, owes silence when not.
  void realign(ptrdiff_t lead);
  // Skips what is owed of the reference that has arrived.
  void skipOwed();
  // Reference frames captured since the latest reference buffer arrived, by the clock.
  ptrdiff_t referenceOnItsWay() const;
  // Feeds the canceller one reference step: owed silence first, then the queue.
  void feedReferenceStep();

  std::unique_ptr<EchoCanceller> canceller_;
  const size_t rate_;
  const size_t step_;
  const size_t channels_;
  const size_t maxFrames_;
  const ptrdiff_t lead_, tolerance_, settle_, window_;  // in frames

  // Single-producer, single-consumer queue of reference frames.
  std::vector<float> queue_;
  std::atomic<size_t> written_{0};  // frames ever written
  std::atomic<size_t> read_{0};     // frames ever read or skipped

  std::atomic<bool> started_{false};  // a microphone buffer has come
  // The latest reference buffer: when it arrived (steady clock) and its length.
  std::atomic<int64_t> arrivedAt_{0};
  std::atomic<size_t> arrivedFrames_{0};
  bool aligned_ = false;
  // How far off the pairing has been since the window began, at least and at most.
  ptrdiff_t windowFrames_ = 0, offLeast_ = 0, offMost_ = 0;
  size_t silenceOwed_ = 0;   // reference frames to stand in with silence
  size_t skipOwed_ = 0;      // reference frames to skip as they arrive
  std::vector<float> held_;  // microphone frames not yet a whole step, interleaved
  size_t heldFrames_ = 0;
  std::vector<float> out_;
  std::vector<float> referenceStep_, micStep_;
};

}  // namespace pellomar
