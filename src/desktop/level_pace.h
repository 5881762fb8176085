// Which of the engine's input levels reach the page: the meter needs no more than a display's
// pace, and a window that is not shown needs none. Each level the page would draw costs a
// repaint in the web process and a composite in this one. Main thread only.
#pragma once

#include <optional>

namespace pellomar {

class LevelPace {
 public:
  // At most one level per `interval` seconds on average, over any stretch of time.
  explicit LevelPace(double interval) : interval_(interval) {}

  // A new level at `now` (seconds, a monotonic clock): true when it goes to the page now.
  // While the window is shown, one held back is replaced by the next, never sent late.
  bool offer(float rms, double now);

  // The window shown or not. Shown again, the page is owed the latest level it missed, which
  // this returns once.
  std::optional<float> setShown(bool shown);

  // Listening stopped: the page puts its meter to rest by itself, and a level from before
  // would be stale.
  void forget() { latest_.reset(); }

  bool shown() const { return shown_; }

 private:
  const double interval_;
  bool shown_ = true;
  std::optional<double> next_;   // the earliest time the next level may go
  std::optional<float> latest_;  // the latest level the page has not had
};

}  // namespace pellomar
