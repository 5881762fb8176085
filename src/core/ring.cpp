#include "core/ring.h"

#include <algorithm>

namespace pellomar {

Ring::Ring() : data_(capacity, 0.0f) {}

void Ring::write(std::span<const float> samples) {
  std::lock_guard guard(lock_);
  append(samples);
}

void Ring::append(std::span<const float> samples) {
  // Whatever would be pushed out beyond maxLag anyway is never copied.
  if (samples.size() > maxLag) samples = samples.last(maxLag);
  size_t excess = count_ + samples.size() > maxLag ? count_ + samples.size() - maxLag : 0;
  readAt_ = (readAt_ + excess) % capacity;
  count_ -= excess;
  size_t at = (readAt_ + count_) % capacity;
  size_t first = std::min(samples.size(), capacity - at);
  std::copy_n(samples.begin(), first, data_.begin() + at);
  std::copy(samples.begin() + first, samples.end(), data_.begin());
  count_ += samples.size();
  lowest_ = count_;
}

void Ring::writeSilence(std::span<const float> silence, size_t lead) {
  std::lock_guard guard(lock_);
  const size_t excess = lowest_ > lead ? lowest_ - lead : 0;
  append(silence.subspan(std::min(excess, silence.size())));
}

void Ring::read(std::span<float> into) {
  size_t n = 0;
  // The real-time thread never waits for the writer: should the writer be preempted while
  // copying, this request plays silence and the samples stay for the next one, rather than
  // stalling the server's whole cycle.
  std::unique_lock guard(lock_, std::try_to_lock);
  for (int tries = 1; !guard.owns_lock() && tries < readTries; ++tries) guard.try_lock();
  if (guard.owns_lock()) {
    n = std::min(into.size(), count_);
    size_t first = std::min(n, capacity - readAt_);
    std::copy_n(data_.begin() + readAt_, first, into.begin());
    std::copy_n(data_.begin(), n - first, into.begin() + first);
    readAt_ = (readAt_ + n) % capacity;
    count_ -= n;
    lowest_ = std::min(lowest_, count_);
    guard.unlock();
  }
  std::fill(into.begin() + n, into.end(), 0.0f);
}

void Ring::clear() {
  std::lock_guard guard(lock_);
  readAt_ = 0;
  count_ = 0;
  lowest_ = 0;
}

size_t Ring::count() const {
  std::lock_guard guard(lock_);
  return count_;
}

}  // namespace pellomar
