// A main thread for programs without a GUI loop: posted work queues up and runs, in order,
// on whichever thread calls runUntil (the program's main thread).
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "app/main_thread.h"

namespace pellomar {

class RunLoop final : public MainThread {
 public:
  void post(std::function<void()> work) override;

  // Runs posted work until `done` holds (checked before each wait) or the time runs out.
  // Returns whether `done` held.
  bool runUntil(const std::function<bool()>& done,
                std::chrono::milliseconds timeout = std::chrono::milliseconds::max());

  // Runs the work already posted, and whatever that work posts, until nothing is left.
  void drain();

 private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> work_;
};

}  // namespace pellomar
