// Runs some work once on the main thread, a fixed delay after the last of a burst of requests:
// a device switch raises several route notifications but must rebuild capture only once.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/main_thread.h"

namespace pellomar {

class Debounce {
 public:
  Debounce(MainThread& main, std::chrono::milliseconds delay, std::function<void()> work);
  Debounce(const Debounce&) = delete;
  Debounce& operator=(const Debounce&) = delete;

  // Main thread: the work runs `delay` from now unless another request comes first. Once the
  // Debounce is gone, nothing it scheduled runs.
  void schedule();

 private:
  struct State {
    std::function<void()> work;
    uint64_t latest = 0;  // the request whose timer may run the work
  };

  MainThread& main_;
  const std::chrono::milliseconds delay_;
  std::shared_ptr<State> state_;
};

}  // namespace pellomar
