/*
 * Queues work under one mutex and runs it on the thread that calls runUntil or drain. Timers wait
 * in a sorted map until takeDue moves them behind the queued work. Work runs with the mutex
 * released, so it can post more.
 */
#include "engine/run_loop.h"

namespace pellomar {

void RunLoop::post(std::function<void()> work) {
  {
    std::lock_guard lock(mutex_);
    work_.push_back(std::move(work));
  }
  posted_.notify_one();
}

void RunLoop::postAfter(std::chrono::milliseconds delay, std::function<void()> work) {
  {
    std::lock_guard lock(mutex_);
    // The counter separates timers with equal deadlines; without it emplace would drop the second.
    timers_.emplace(std::pair(Clock::now() + delay, timerCount_++), std::move(work));
  }
  // A waiter may have to wake earlier than it planned.
  posted_.notify_one();
}

void RunLoop::takeDue(Clock::time_point now) {
  while (!timers_.empty() && timers_.begin()->first.first <= now) {
    work_.push_back(std::move(timers_.begin()->second));
    timers_.erase(timers_.begin());
  }
}

bool RunLoop::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  // A "forever" timeout would overflow the clock's arithmetic.
  auto deadline =
      timeout > std::chrono::hours(24 * 365) ? Clock::time_point::max() : Clock::now() + timeout;
  for (;;) {
    if (done()) return true;
    std::function<void()> work;
    {
      std::unique_lock lock(mutex_);
      for (;;) {
        takeDue(Clock::now());
        if (!work_.empty()) break;
        auto wake = deadline;
        if (!timers_.empty()) wake = std::min(wake, timers_.begin()->first.first);
        // Reached only with an empty queue, so a zero timeout still runs what is queued.
        if (wake == deadline && Clock::now() >= deadline) return done();
        // A wakeup without work does not recheck done, so whatever makes it true should come with
        // a post.
        posted_.wait_until(lock, wake);
      }
      work = std::move(work_.front());
      work_.pop_front();
    }
    work();
  }
}

void RunLoop::drain() {
  for (;;) {
    std::function<void()> work;
    {
      std::lock_guard lock(mutex_);
      takeDue(Clock::now());
      if (work_.empty()) return;
      work = std::move(work_.front());
      work_.pop_front();
    }
    work();
  }
}

}  // namespace pellomar
