// The hand-over from real-time threads: blocks come out whole and in order across every
// turn of the room, a block without room is refused whole, and the worker's lane keeps its
// place among the queue's jobs.
#include "core/block_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "core/samples.h"
#include "core/serial_queue.h"

namespace pellomar {
namespace {

Samples counting(size_t n, float from) {
  Samples s(n);
  std::iota(s.begin(), s.end(), from);
  return s;
}

Samples copy(std::span<const float> s) { return Samples(s.begin(), s.end()); }

TEST(BlockQueue, BlocksOfAnyLengthComeOutWholeAndInOrderOverManyTurns) {
  // 7 slots of 10 and 30 samples: blocks of 0 to 4 slots, so they pad at the end of the
  // circle at every offset.
  BlockQueue queue(7, 10, 30);
  const size_t lengths[] = {0, 1, 10, 11, 25, 40, 3, 31, 9, 20};
  float next = 1.0f;
  for (int turn = 0; turn < 30; ++turn) {
    for (size_t first : {lengths[turn % 10], lengths[(turn + 3) % 10]}) {
      SCOPED_TRACE(std::to_string(turn) + ": " + std::to_string(first));
      Samples a = counting(first, next), b = counting(3 * first, -next);
      next += 1000.0f;
      ASSERT_TRUE(queue.push(a, b));
      auto block = queue.front();
      ASSERT_TRUE(block);
      EXPECT_EQ(copy(block->first), a);
      EXPECT_EQ(copy(block->second), b);
      queue.release();
      EXPECT_FALSE(queue.front());
    }
  }
}

TEST(BlockQueue, ABlockWithoutRoomIsRefusedWholeUntilTheConsumerFreesSome) {
  BlockQueue queue(4, 10);
  EXPECT_FALSE(queue.push(counting(41, 1)));    // larger than the whole room
  ASSERT_TRUE(queue.push(counting(20, 1)));     // slots 0-1
  ASSERT_TRUE(queue.push(counting(10, 100)));   // slot 2
  EXPECT_FALSE(queue.push(counting(20, 200)));  // would pad past slot 3 into slot 0
  ASSERT_TRUE(queue.push(counting(5, 300)));    // slot 3
  EXPECT_FALSE(queue.push({}));                 // even an empty block takes a slot

  queue.release();  // frees slots 0-1
  ASSERT_TRUE(queue.push(counting(20, 400)));
  for (float from : {100.0f, 300.0f, 400.0f}) {
    auto block = queue.front();
    ASSERT_TRUE(block);
    EXPECT_EQ(block->first.front(), from);
    queue.release();
  }
  EXPECT_FALSE(queue.front());
}

TEST(BlockQueue, FrontSeesOnlyWhatWasPushedBeforeATicket) {
  BlockQueue queue(8, 4);
  queue.push(counting(4, 1));
  const uint64_t ticket = queue.taken();
  queue.push(counting(4, 10));
  ASSERT_TRUE(queue.front(ticket));
  queue.release();
  EXPECT_FALSE(queue.front(ticket));
  EXPECT_TRUE(queue.front());
}

// Two producers and the consumer at once (ThreadSanitizer runs this): each producer's blocks
// arrive whole, in its order, none twice; a refused block is pushed again.
TEST(BlockQueueConcurrency, TwoProducersAndAConsumer) {
  BlockQueue queue(16, 64, 64);
  const int blocks = 4000;
  auto length = [](int b) { return static_cast<size_t>(1 + b % 150); };
  auto produce = [&](float sign) {
    for (int b = 1; b <= blocks; ++b) {
      Samples s(length(b), sign * static_cast<float>(b));
      while (!queue.push(s, s)) std::this_thread::yield();
    }
  };
  std::thread a(produce, 1.0f), b(produce, -1.0f);
  int seen[2] = {0, 0};
  bool whole = true;
  while (seen[0] < blocks || seen[1] < blocks) {
    auto block = queue.front();
    if (!block) {
      std::this_thread::yield();
      continue;
    }
    const float value = block->first.front();
    int& count = seen[value < 0 ? 1 : 0];
    ++count;
    whole &= std::abs(value) == static_cast<float>(count) && block->first.size() == length(count) &&
             block->second.size() == length(count);
    for (auto part : {block->first, block->second})
      for (float x : part) whole &= x == value;
    queue.release();
  }
  a.join();
  b.join();
  EXPECT_TRUE(whole);
  EXPECT_FALSE(queue.front());
}

// A queue whose lane carries numbers, recording the order in which lane work and jobs ran.
struct LaneRecorder {
  BlockQueue blocks{64, 1};
  std::mutex mutex;
  std::vector<std::string> ran;
  SerialQueue queue{SerialQueue::Lane{[this] { return blocks.taken(); },
                                      [this](uint64_t upTo) {
                                        while (auto b = blocks.front(upTo)) {
                                          record("block " + std::to_string(int(b->first[0])));
                                          blocks.release();
                                        }
                                      }}};
  void record(std::string what) {
    std::lock_guard lock(mutex);
    ran.push_back(std::move(what));
  }
  void hand(float n) {
    float sample[1] = {n};
    ASSERT_TRUE(blocks.push(sample));
    queue.wake();
  }
};

TEST(SerialQueueLane, LaneWorkKeepsItsPlaceAmongTheJobs) {
  LaneRecorder r;
  // The worker is held in a job while the rest is queued, so order alone decides.
  std::promise<void> open;
  std::shared_future<void> opened = open.get_future().share();
  r.queue.async([opened] { opened.wait(); });
  r.hand(1);
  r.queue.async([&] { r.record("job A"); });
  r.hand(2);
  r.hand(3);
  r.queue.async([&] { r.record("job B"); });
  r.hand(4);
  open.set_value();
  r.queue.sync([] {});
  EXPECT_EQ(r.ran, (std::vector<std::string>{"block 1", "job A", "block 2", "block 3", "job B",
                                             "block 4"}));
}

TEST(SerialQueueLane, AnIdleWorkerWakesForTheLane) {
  LaneRecorder r;
  r.queue.sync([] {});  // idle, waiting
  std::thread([&] { r.hand(7); }).join();
  bool ran = false;
  for (int i = 0; i < 5000 && !ran; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::lock_guard lock(r.mutex);
    ran = r.ran == std::vector<std::string>{"block 7"};
  }
  EXPECT_TRUE(ran);
}

TEST(SerialQueueLane, WhatWasHandedOverRunsBeforeTheQueueStops) {
  BlockQueue blocks(8, 1);
  std::vector<float> ran;
  std::promise<void> open;
  std::thread opener;
  {
    SerialQueue queue(SerialQueue::Lane{[&] { return blocks.taken(); },
                                        [&](uint64_t upTo) {
                                          while (auto b = blocks.front(upTo)) {
                                            ran.push_back(b->first[0]);
                                            blocks.release();
                                          }
                                        }});
    // The worker is busy until after the queue has been told to stop.
    queue.async([f = open.get_future().share()] { f.wait(); });
    float sample[1] = {8};
    blocks.push(sample);
    queue.wake();
    opener = std::thread([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      open.set_value();
    });
  }
  opener.join();
  EXPECT_EQ(ran, std::vector<float>{8});
}

}  // namespace
}  // namespace pellomar
