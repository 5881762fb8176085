// Where engine events and other main-thread work are delivered. The desktop app posts onto
// its GLib main loop; headless programs and tests drain a RunLoop of their own.
#pragma once

#include <functional>

namespace pellomar {

class MainThread {
 public:
  virtual ~MainThread() = default;
  // Queues work to run on the main thread, after everything posted before it. Callable from
  // any thread; never runs the work inline.
  virtual void post(std::function<void()> work) = 0;
};

}  // namespace pellomar
