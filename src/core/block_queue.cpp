#include "core/block_queue.h"

#include <algorithm>

namespace pellomar {

BlockQueue::BlockQueue(size_t slots, size_t firstPerSlot, size_t secondPerSlot)
    : slots_(std::max<size_t>(slots, 1)),
      firstPerSlot_(firstPerSlot),
      secondPerSlot_(secondPerSlot),
      cells_(std::make_unique<Cell[]>(slots_)),
      first_(slots_ * firstPerSlot),
      second_(slots_ * secondPerSlot) {
  // A cell is free for position p while its sequence is p, filled once it is p + 1.
  for (size_t i = 0; i < slots_; ++i) cells_[i].sequence.store(i, std::memory_order_relaxed);
}

size_t BlockQueue::slotsFor(size_t samples, size_t perSlot) const {
  if (samples == 0) return 0;
  // More than the queue holds when there is no room for this part at all.
  if (perSlot == 0) return slots_ + 1;
  return (samples + perSlot - 1) / perSlot;
}

bool BlockQueue::push(std::span<const float> first, std::span<const float> second) {
  const size_t need = std::max<size_t>(
      {size_t{1}, slotsFor(first.size(), firstPerSlot_), slotsFor(second.size(), secondPerSlot_)});
  if (need > slots_) return false;
  uint64_t pos = enqueue_.load(std::memory_order_relaxed);
  size_t skip = 0, span = 0;
  for (;;) {
    const size_t at = pos % slots_;
    skip = at + need > slots_ ? slots_ - at : 0;
    span = skip + need;
    if (span > slots_) return false;
    // The consumer frees cells in order: when the last cell this block needs is free, so are
    // the ones before it.
    const uint64_t last = pos + span - 1;
    const uint64_t sequence = cells_[last % slots_].sequence.load(std::memory_order_acquire);
    if (sequence == last) {
      if (enqueue_.compare_exchange_weak(pos, pos + span, std::memory_order_relaxed)) break;
    } else if (sequence < last) {
      return false;  // the consumer has not freed it yet: full
    } else {
      pos = enqueue_.load(std::memory_order_relaxed);  // another producer took it
    }
  }

  const size_t start = (pos + skip) % slots_;
  std::copy(first.begin(), first.end(),
            first_.begin() + static_cast<ptrdiff_t>(start * firstPerSlot_));
  std::copy(second.begin(), second.end(),
            second_.begin() + static_cast<ptrdiff_t>(start * secondPerSlot_));
  Cell& head = cells_[pos % slots_];
  head.slots = static_cast<uint32_t>(span);
  head.skip = static_cast<uint32_t>(skip);
  head.firstSize = static_cast<uint32_t>(first.size());
  head.secondSize = static_cast<uint32_t>(second.size());
  // The head last: once the consumer sees it filled, it sees the whole block.
  for (uint64_t p = pos + span; p-- > pos;)
    cells_[p % slots_].sequence.store(p + 1, std::memory_order_release);
  return true;
}

std::optional<BlockQueue::Block> BlockQueue::front(uint64_t upTo) const {
  const uint64_t pos = dequeue_;
  if (pos >= upTo) return std::nullopt;
  const Cell& head = cells_[pos % slots_];
  if (head.sequence.load(std::memory_order_acquire) != pos + 1) return std::nullopt;
  const size_t start = (pos + head.skip) % slots_;
  return Block{std::span<const float>(first_).subspan(start * firstPerSlot_, head.firstSize),
               std::span<const float>(second_).subspan(start * secondPerSlot_, head.secondSize)};
}

void BlockQueue::release() {
  const uint64_t pos = dequeue_;
  const uint64_t span = cells_[pos % slots_].slots;
  // In order, so a producer that finds a later cell free may take the ones before it.
  for (uint64_t p = pos; p < pos + span; ++p)
    cells_[p % slots_].sequence.store(p + slots_, std::memory_order_release);
  dequeue_ = pos + span;
}

}  // namespace pellomar
