// Segments heard while the owner is still being elected, kept in memory until the voice
// settles and they can be decided. Bounded: past the budget the oldest are let go.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "core/samples.h"
#include "core/segment.h"

namespace pellomar {

struct HeldSegment {
  Segment segment;
  Embedding embedding;  // computed when it was heard, so deciding it needs no second one
};

class HeldSegments {
 public:
  explicit HeldSegments(std::size_t budgetSamples) : budget_(budgetSamples) {}

  // Holds `held` after the others; returns the oldest ones it pushed out of the budget, oldest
  // first. One longer than the whole budget is returned at once.
  std::vector<HeldSegment> hold(HeldSegment held);
  // Everything held, oldest first; nothing is held afterwards.
  std::vector<HeldSegment> release();

  bool empty() const { return held_.empty(); }
  std::size_t size() const { return held_.size(); }
  std::size_t samples() const { return samples_; }
  std::size_t budget() const { return budget_; }

 private:
  std::size_t budget_;
  std::size_t samples_ = 0;
  std::deque<HeldSegment> held_;
};

}  // namespace pellomar
