// Watching where sound goes and comes from: the default output and input and the output's
// port. The platform layer implements it (on Linux, the audio server's event subscription);
// the engine restarts capture, debounced, on each change.
#pragma once

#include <functional>
#include <memory>

namespace pellomar {

class RouteWatch {
 public:
  // Once it returns, `changed` is not running and is never called again.
  virtual ~RouteWatch() = default;
};

// Starts a watch that calls `changed`, on any thread, after each change of route. The audio
// server going away and coming back counts as a change too.
using RouteWatchFactory = std::function<std::unique_ptr<RouteWatch>(std::function<void()> changed)>;

}  // namespace pellomar
