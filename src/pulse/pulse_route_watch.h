// Route watching on the audio server: a connection of its own subscribed to server, sink,
// source and card events. A change is a new default sink or source, another active port on
// the default sink, another microphone that capture would choose, or the server going away
// or coming back; events that change none of these (volumes, streams starting) are not.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/route_watch.h"
#include "pulse/pulse_connection.h"

namespace pellomar {

// What capture and echo cancellation depend on.
struct Route {
  std::string sink, sinkPort, source, microphone;
  bool operator==(const Route&) const = default;
};

class PulseRouteWatch final : public RouteWatch {
 public:
  // in seconds: how often a lost server is tried again
  static constexpr double reconnectSeconds = 0.25;

  explicit PulseRouteWatch(std::function<void()> changed);
  ~PulseRouteWatch() override;
  PulseRouteWatch(const PulseRouteWatch&) = delete;
  PulseRouteWatch& operator=(const PulseRouteWatch&) = delete;

 private:
  void run();
  bool connect();
  void disconnect();
  std::optional<Route> current();
  // The loop's thread only flags what happened; the questions are asked on the watch's own
  // thread, since they wait for answers the loop's thread delivers.
  void note(bool lost);

  const std::function<void()> changed_;
  std::unique_ptr<PulseConnection> connection_;  // the watch's thread
  std::mutex mutex_;
  std::condition_variable wake_;
  bool dirty_ = false, lost_ = false, stopping_ = false;
  std::thread thread_;  // last: started once everything above exists
};

// Makes the route watches the engine asks for.
RouteWatchFactory pulseRouteWatches();

}  // namespace pellomar
