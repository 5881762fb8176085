#include "core/serial_queue.h"

#include <future>

namespace pellomar {

SerialQueue::SerialQueue() : SerialQueue(Lane{}) {}

SerialQueue::SerialQueue(Lane lane) : lane_(std::move(lane)), worker_([this] { run(); }) {}

SerialQueue::~SerialQueue() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake();
  worker_.join();
}

void SerialQueue::async(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(job), lane_.drain ? lane_.handedOver() : 0});
  }
  wake();
}

void SerialQueue::sync(std::function<void()> job) {
  std::promise<void> done;
  async([&] {
    job();
    done.set_value();
  });
  done.get_future().wait();
}

void SerialQueue::wake() {
  wakes_.fetch_add(1, std::memory_order_release);
  wakes_.notify_one();
}

void SerialQueue::run() {
  for (;;) {
    // Read before looking for work: whatever comes after this changes it, so the wait below
    // never sleeps through it.
    const uint32_t seen = wakes_.load(std::memory_order_acquire);
    Job job;
    bool haveJob = false, stop = false;
    uint64_t upTo = 0;
    {
      std::lock_guard lock(mutex_);
      if (!jobs_.empty()) {
        job = std::move(jobs_.front());
        jobs_.pop_front();
        haveJob = true;
      } else {
        stop = stopping_;
        // A job queued from here on counts at least this much, so this work comes first.
        if (lane_.drain) upTo = lane_.handedOver();
      }
    }
    if (haveJob) {
      if (lane_.drain) lane_.drain(job.after);
      job.run();
      continue;
    }
    if (lane_.drain) lane_.drain(upTo);
    if (stop) return;
    wakes_.wait(seen, std::memory_order_acquire);
  }
}

}  // namespace pellomar
