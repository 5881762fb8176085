/*
 * A running sample total beside the queue enforces the budget on each insertion without walking
 * the segments.
 */
#include "core/held_segments.h"

#include <utility>

namespace pellomar {

std::vector<HeldSegment> HeldSegments::hold(HeldSegment held) {
  std::vector<HeldSegment> dropped;
  // Once queued, it would make the loop below evict everything older before itself.
  if (held.segment.samples.size() > budget_) {
    dropped.push_back(std::move(held));
    return dropped;
  }
  samples_ += held.segment.samples.size();
  held_.push_back(std::move(held));
  while (samples_ > budget_) {
    // The size is subtracted before the move, which may leave the samples empty.
    samples_ -= held_.front().segment.samples.size();
    dropped.push_back(std::move(held_.front()));
    held_.pop_front();
  }
  return dropped;
}

std::vector<HeldSegment> HeldSegments::release() {
  std::vector<HeldSegment> out(std::make_move_iterator(held_.begin()),
                               std::make_move_iterator(held_.end()));
  held_.clear();
  samples_ = 0;
  return out;
}

}  // namespace pellomar
