/*
 * Pairs microphone frames with the output frames whose echo they may hold and runs both through
 * the canceller in equal steps. reference() fills a ring queue that process() drains, with
 * written_ and read_ as the hand-over between their threads. A process() call first measures how
 * far the pairing is off, corrects it through debts of silence or skipped frames, then cleans as
 * many whole steps as both sides can fill. The rest of the microphone waits in held_.
 */
#include "core/echo_stage.h"

#include <algorithm>
#include <chrono>

namespace pellomar {

// Initialisation follows the order of declaration: canceller_ must be in place before step_ asks
// it, and lead_ and tolerance_ before held_ is sized from them. At 48000 Hz they are 1200 and 2400
// frames.
EchoStage::EchoStage(std::unique_ptr<EchoCanceller> canceller, size_t rate, int channels,
                     size_t maxFrames)
    : canceller_(std::move(canceller)),
      rate_(rate),
      step_(canceller_->stepFrames()),
      channels_(static_cast<size_t>(std::max(channels, 1))),
      maxFrames_(maxFrames),
      lead_(static_cast<ptrdiff_t>(lead * static_cast<double>(rate))),
      tolerance_(static_cast<ptrdiff_t>(tolerance * static_cast<double>(rate))),
      settle_(static_cast<ptrdiff_t>(settle * static_cast<double>(rate))),
      window_(static_cast<ptrdiff_t>(window * static_cast<double>(rate))),
      queue_(maxFrames + static_cast<size_t>(referenceSeconds * static_cast<double>(rate))),
      held_((maxFrames + static_cast<size_t>(lead_ + tolerance_) + 2 * step_) * channels_),
      out_(held_.size()),
      referenceStep_(step_),
      micStep_(step_) {}

// For the process() thread, which alone moves read_; the acquire makes the samples behind written_
// visible.
size_t EchoStage::referenceCount() const {
  return written_.load(std::memory_order_acquire) - read_.load(std::memory_order_relaxed);
}

namespace {

int64_t nowNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

ptrdiff_t EchoStage::referenceOnItsWay() const {
  const size_t frames = arrivedFrames_.load(std::memory_order_acquire);
  if (frames == 0) return 0;
  // The clamp covers a buffer stamped by the other thread after this clock reading.
  const int64_t since =
      std::max<int64_t>(0, nowNanoseconds() - arrivedAt_.load(std::memory_order_relaxed));
  const auto elapsed =
      static_cast<size_t>(static_cast<double>(since) * 1e-9 * static_cast<double>(rate_));
  return static_cast<ptrdiff_t>(std::min(elapsed, frames));
}

void EchoStage::reference(std::span<const float> mono) {
  if (mono.empty()) return;
  // Kept even before the microphone starts, since the first pairing needs it. The length is stored
  // last, with release, so whoever sees it also sees this time or a later one.
  arrivedAt_.store(nowNanoseconds(), std::memory_order_relaxed);
  arrivedFrames_.store(mono.size(), std::memory_order_release);
  if (!started_.load(std::memory_order_acquire)) return;
  size_t written = written_.load(std::memory_order_relaxed);
  // The acquire ensures a slot has been read before it is written again.
  size_t room = queue_.size() - (written - read_.load(std::memory_order_acquire));
  size_t n = std::min(room, mono.size());
  for (size_t i = 0; i < n; ++i) queue_[(written + i) % queue_.size()] = mono[i];
  written_.store(written + n, std::memory_order_release);
}

// Opposite debts cancel first, so silence and skips are never both owed: -300 with 100 skips owed
// leaves no skip and 200 frames of silence.
void EchoStage::realign(ptrdiff_t lead) {
  if (lead < 0) {
    size_t owed = static_cast<size_t>(-lead);
    size_t fromSkip = std::min(owed, skipOwed_);
    skipOwed_ -= fromSkip;
    silenceOwed_ += owed - fromSkip;
  } else {
    size_t skip = static_cast<size_t>(lead);
    size_t fromSilence = std::min(skip, silenceOwed_);
    silenceOwed_ -= fromSilence;
    // Reference not here yet is skipped as it comes.
    skipOwed_ += skip - fromSilence;
    skipOwed();
  }
  // Offsets measured against the old pairing no longer count.
  windowFrames_ = 0;
}

void EchoStage::skipOwed() {
  size_t n = std::min(skipOwed_, referenceCount());
  skipOwed_ -= n;
  read_.store(read_.load(std::memory_order_relaxed) + n, std::memory_order_release);
}

// Needs a full step between owed silence and queue, which the step count in process() ensures.
void EchoStage::feedReferenceStep() {
  size_t silence = std::min(silenceOwed_, step_);
  std::fill_n(referenceStep_.begin(), silence, 0.0f);
  silenceOwed_ -= silence;
  size_t read = read_.load(std::memory_order_relaxed);
  for (size_t i = silence; i < step_; ++i, ++read) referenceStep_[i] = queue_[read % queue_.size()];
  read_.store(read, std::memory_order_release);
  canceller_->reference(referenceStep_);
}

AudioBuffer EchoStage::process(const AudioBuffer& mic) {
  size_t frames = std::min(mic.frames(), maxFrames_);
  if (static_cast<size_t>(mic.channels) == channels_)
    std::copy_n(mic.interleaved.begin(), frames * channels_,
                held_.begin() + static_cast<ptrdiff_t>(heldFrames_ * channels_));
  else
    frames = 0;
  heldFrames_ += frames;

  started_.store(true, std::memory_order_release);

  // How far the reference is from the pairing wanted, judged before this call's steps take
  // anything: positive when it holds more than the microphone needs.
  skipOwed();
  size_t queued = referenceCount();
  // At 48000 Hz, a first call with 480 frames held, none queued and 240 on their way gives 240 +
  // 1200 - 480 = 960 frames to skip.
  ptrdiff_t lead = static_cast<ptrdiff_t>(queued + silenceOwed_) -
                   static_cast<ptrdiff_t>(skipOwed_) + referenceOnItsWay() + lead_ -
                   static_cast<ptrdiff_t>(heldFrames_);
  if (!aligned_ || lead > tolerance_ || lead < -tolerance_) {
    aligned_ = true;
    realign(lead);
    queued = referenceCount();
  } else {
    offLeast_ = windowFrames_ == 0 ? lead : std::min(offLeast_, lead);
    offMost_ = windowFrames_ == 0 ? lead : std::max(offMost_, lead);
    windowFrames_ += static_cast<ptrdiff_t>(frames);
    if (windowFrames_ >= window_) {
      // Offsets between 600 and 900 move the pairing by 600; a window that also saw -100 is left
      // alone.
      if (offLeast_ > settle_)
        realign(offLeast_);
      else if (offMost_ < -settle_)
        realign(offMost_);
      windowFrames_ = 0;
      queued = referenceCount();
    }
  }

  size_t steps = std::min(heldFrames_, queued + silenceOwed_) / step_;
  for (size_t s = 0; s < steps; ++s) {
    feedReferenceStep();
    float* frame = held_.data() + s * step_ * channels_;
    for (size_t i = 0; i < step_; ++i) micStep_[i] = frame[i * channels_];
    canceller_->process(micStep_);
    for (size_t i = 0; i < step_; ++i) frame[i * channels_] = micStep_[i];
  }
  size_t done = steps * step_ * channels_;
  // The result needs its own buffer, because the leftover frames now move to the front of held_.
  std::copy_n(held_.begin(), done, out_.begin());
  std::copy(held_.begin() + static_cast<ptrdiff_t>(done),
            held_.begin() + static_cast<ptrdiff_t>(heldFrames_ * channels_), held_.begin());
  heldFrames_ -= steps * step_;
  return AudioBuffer{std::span<const float>(out_.data(), done), static_cast<int>(channels_)};
}

}  // namespace pellomar
