// Where engine events and other main-thread work are delivered. The desktop app posts onto
// its GLib main loop; headless programs and tests drain a RunLoop of their own.
#pragma once

#include <chrono>
#include <functional>

namespace pellomar {

class MainThread {
 public:
  virtual ~MainThread() = default;
  // Queues work to run on the main thread, after everything posted before it. Callable from
  // any thread; never runs the work inline.
  virtual void post(std::function<void()> work) = 0;
  // Runs work on the main thread once `delay` has passed (a GLib loop: g_timeout_add). Callable
  // from any thread. There is no cancelling: work that may go stale checks that itself.
  virtual void postAfter(std::chrono::milliseconds delay, std::function<void()> work) = 0;
};

}  // namespace pellomar
