// A serial work queue: one worker thread running submitted jobs one at a time, in order.
//
// Beside the jobs it may have a lane: a way in for real-time threads, which hand their work
// over through storage of their own (for instance a BlockQueue) and call wake(), neither of
// which allocates or locks. The lane's work keeps its place among the jobs: a job runs after
// everything handed over before the job was queued.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace pellomar {

class SerialQueue {
 public:
  struct Lane {
    // How much has been handed over so far: a count that only grows.
    std::function<uint64_t()> handedOver;
    // On the worker: runs what was handed over before the count `upTo`, as far as it is
    // there whole.
    std::function<void(uint64_t upTo)> drain;
  };

  SerialQueue();
  explicit SerialQueue(Lane lane);
  // Runs the jobs and the lane's work already queued, then stops the worker.
  ~SerialQueue();
  SerialQueue(const SerialQueue&) = delete;
  SerialQueue& operator=(const SerialQueue&) = delete;

  // Queues a job and returns at once.
  void async(std::function<void()> job);
  // Queues a job and waits until it has run. Never call from the queue's own thread.
  void sync(std::function<void()> job);
  // Any thread, real-time ones too: tells the worker that the lane has more. Neither
  // allocates nor locks.
  void wake();

 private:
  struct Job {
    std::function<void()> run;
    uint64_t after = 0;  // the lane's count when the job was queued
  };

  void run();

  const Lane lane_;
  std::mutex mutex_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  // Bumped by every async and wake; the idle worker waits for it to change.
  std::atomic<uint32_t> wakes_{0};
  std::thread worker_;
};

}  // namespace pellomar
