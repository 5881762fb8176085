// One-shot timers on the main thread. The desktop app runs them on its GLib main loop; tests
// substitute a fake clock.
#pragma once

#include <cstdint>
#include <functional>

namespace pellomar {

class Timers {
 public:
  using Id = uint64_t;  // never 0

  virtual ~Timers() = default;
  // Runs `work` once on the main thread after about `seconds` (0: as soon as it can, never
  // inline).
  virtual Id after(double seconds, std::function<void()> work) = 0;
  // Nothing when the timer has run already or was cancelled.
  virtual void cancel(Id id) = 0;
};

}  // namespace pellomar
