/*
 * Passes functions from any thread to the one that runs the loop, through a queue under a mutex.
 */
#include "app/run_loop.h"

namespace pellomar {

void RunLoop::post(std::function<void()> work) {
  {
    std::lock_guard lock(mutex_);
    work_.push_back(std::move(work));
  }
  posted_.notify_one();
}

bool RunLoop::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  using Clock = std::chrono::steady_clock;
  // A "forever" timeout would overflow the clock's arithmetic.
  auto deadline =
      timeout > std::chrono::hours(24 * 365) ? Clock::time_point::max() : Clock::now() + timeout;
  for (;;) {
    if (done()) return true;
    std::function<void()> work;
    {
      std::unique_lock lock(mutex_);
      // When the time runs out, done gets one last check, as it may have come to hold during the
      // wait.
      if (!posted_.wait_until(lock, deadline, [this] { return !work_.empty(); })) return done();
      // Moved out and run after the lock is released, so the work can call post itself without a
      // deadlock.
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
      if (work_.empty()) return;
      work = std::move(work_.front());
      work_.pop_front();
    }
    work();
  }
}

}  // namespace pellomar
