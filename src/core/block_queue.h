// Sample blocks handed from real-time threads to one worker: every byte of room is allocated
// at construction, so handing a block over neither allocates nor locks. Blocks come out whole
// and in the order they went in.
//
// The room is a circle of slots; a block takes as many consecutive slots as its longer part
// needs, and never wraps: a block that would cross the end pads to it and starts again at
// slot 0, so each of its parts is one span. Any number of threads may push; one pops.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace pellomar {

class BlockQueue {
 public:
  // A block of at most two parts, for instance the same audio at two rates.
  struct Block {
    std::span<const float> first, second;
  };

  // `slots` slots, each the room for `firstPerSlot` samples of a block's first part and
  // `secondPerSlot` of its second.
  BlockQueue(size_t slots, size_t firstPerSlot, size_t secondPerSlot = 0);
  BlockQueue(const BlockQueue&) = delete;
  BlockQueue& operator=(const BlockQueue&) = delete;

  // Any thread. Copies the block in whole and returns true, or returns false and takes
  // nothing when there is not the room (the consumer is behind, or the block is larger than
  // the whole queue).
  bool push(std::span<const float> first, std::span<const float> second = {});

  // A ticket: what push has taken so far. front(ticket) sees only blocks pushed before it.
  uint64_t taken() const { return enqueue_.load(std::memory_order_acquire); }

  // The consumer. The oldest block, when one pushed before `upTo` is there whole; its samples
  // stay put until release().
  std::optional<Block> front(uint64_t upTo = UINT64_MAX) const;
  // Frees the room of the block front() returned.
  void release();

 private:
  struct Cell {
    std::atomic<uint64_t> sequence;  // which turn of the circle it is free or filled for
    // Set on the block's first cell: slots taken (padding included), padding, part sizes.
    uint32_t slots = 0, skip = 0;
    uint32_t firstSize = 0, secondSize = 0;
  };

  size_t slotsFor(size_t samples, size_t perSlot) const;

  const size_t slots_;
  const size_t firstPerSlot_, secondPerSlot_;
  std::unique_ptr<Cell[]> cells_;
  std::vector<float> first_, second_;
  alignas(64) std::atomic<uint64_t> enqueue_{0};  // the next free position, over all turns
  alignas(64) uint64_t dequeue_ = 0;              // the consumer's next position
};

}  // namespace pellomar
