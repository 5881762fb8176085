// A main thread for programs without a GUI loop: posted work queues up and runs, in order,
// on whichever thread calls runUntil (the program's main thread).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <utility>

#include "engine/main_thread.h"

namespace pellomar {

class RunLoop final : public MainThread {
 public:
  void post(std::function<void()> work) override;
  // Due work joins the queue behind what was posted before it fell due.
  void postAfter(std::chrono::milliseconds delay, std::function<void()> work) override;

  // Runs posted work until `done` holds (checked before each wait) or the time runs out.
  // Returns whether `done` held.
  bool runUntil(const std::function<bool()>& done,
                std::chrono::milliseconds timeout = std::chrono::milliseconds::max());

  // Runs the work already posted or due, and whatever that work posts, until nothing is left.
  void drain();

 private:
  using Clock = std::chrono::steady_clock;
  // Under mutex_: moves the timers that are due into the queue.
  void takeDue(Clock::time_point now);

  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> work_;
  // By deadline, then by posting order.
  std::map<std::pair<Clock::time_point, uint64_t>, std::function<void()>> timers_;
  uint64_t timerCount_ = 0;
};

}  // namespace pellomar
