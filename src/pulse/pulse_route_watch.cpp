/*
 * Watches the server for changes of the default devices, the sink's port or the chosen microphone,
 * and calls back when the route differs from the last one known. A thread of its own connects,
 * reconnects after a loss and reads the route; libpulse's callbacks only set flags through note()
 * and wake it. Events are mere hints: several may lead to one reading, and one that leaves the
 * route equal is not reported.
 */
#include "pulse/pulse_route_watch.h"

#include "pulse/microphone_choice.h"
#include "pulse/pulse_queries.h"

namespace pellomar {

PulseRouteWatch::PulseRouteWatch(std::function<void()> changed)
    : changed_(std::move(changed)), thread_([this] { run(); }) {}

PulseRouteWatch::~PulseRouteWatch() {
  {
    // Set under the mutex, so the thread cannot miss it between checking its condition and going
    // to sleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

// Called with the loop's lock held, and takes `mutex_` inside it. The thread must therefore let
// `mutex_` go before it takes the loop's lock, or the two could block each other.
void PulseRouteWatch::note(bool lost) {
  {
    std::lock_guard lock(mutex_);
    (lost ? lost_ : dirty_) = true;
  }
  wake_.notify_all();
}

bool PulseRouteWatch::connect() {
  std::string failure;
  connection_ = PulseConnection::open("pellomar route watch", failure);
  if (!connection_) return false;
  PulseConnection::Lock lock(*connection_);
  pa_context* context = connection_->context();
  // Replaces the connection's own state callback: it has no waiter any more once ready.
  pa_context_set_state_callback(
      context,
      [](pa_context* c, void* self) {
        auto* watch = static_cast<PulseRouteWatch*>(self);
        watch->connection_->signal();  // a question waiting for an answer gives up now
        if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(c))) watch->note(true);
      },
      this);
  pa_context_set_subscribe_callback(
      context,
      [](pa_context*, pa_subscription_event_type_t, uint32_t, void* self) {
        static_cast<PulseRouteWatch*>(self)->note(false);
      },
      this);
  auto mask =
      static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SERVER | PA_SUBSCRIPTION_MASK_SINK |
                                          PA_SUBSCRIPTION_MASK_SOURCE | PA_SUBSCRIPTION_MASK_CARD);
  if (pa_operation* op = pa_context_subscribe(context, mask, nullptr, nullptr))
    pa_operation_unref(op);
  return true;
}

// Nothing when the defaults or the source list cannot be read; a failed sink question only leaves
// the port empty.
std::optional<Route> PulseRouteWatch::current() {
  auto defaults = serverDefaults(*connection_);
  auto all = sources(*connection_);
  if (!defaults || !all) return std::nullopt;
  Route route{defaults->sink, {}, defaults->source, {}};
  if (!defaults->sink.empty())
    if (auto output = sink(*connection_, defaults->sink)) route.sinkPort = output->port;
  if (auto mic = chooseMicrophone(defaults->source, *all)) route.microphone = mic->name;
  return route;
}

void PulseRouteWatch::run() {
  // The route found on the first connection is no change; a server that is missing at
  // first and appears later is one.
  std::optional<Route> known;
  // `quiet` swallows one report: the first route read after a first attempt that succeeded. If
  // that attempt fails, the route found later is reported.
  bool firstAttempt = true, quiet = false;
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (!connection_ || lost_) {
      bool hadConnection = connection_ != nullptr;
      lost_ = false;
      lock.unlock();
      disconnect();
      if (hadConnection) {
        known.reset();
        // Called without the mutex, on this thread. It must not destroy the watch, whose
        // destructor joins this very thread.
        changed_();
      }
      bool connected = connect();
      quiet = firstAttempt && connected;
      firstAttempt = false;
      lock.lock();
      if (!connected) {
        wake_.wait_for(lock, std::chrono::duration<double>(reconnectSeconds),
                       [this] { return stopping_; });
        continue;
      }
      // Forces a first reading, since the server sends no event for what was already there.
      dirty_ = true;
    }
    wake_.wait(lock, [this] { return stopping_ || dirty_ || lost_; });
    if (stopping_ || lost_ || !dirty_) continue;
    // Cleared before the reading, so an event that arrives during it causes another one.
    dirty_ = false;
    lock.unlock();
    std::optional<Route> route = current();
    if (route && route != known) {
      known = route;
      if (!quiet) changed_();
      quiet = false;
    }
    lock.lock();
  }
  lock.unlock();
  disconnect();
}

void PulseRouteWatch::disconnect() {
  if (!connection_) return;
  {
    // No callback of the old connection may run once it is gone.
    PulseConnection::Lock pulse(*connection_);
    pa_context_set_subscribe_callback(connection_->context(), nullptr, nullptr);
    pa_context_set_state_callback(connection_->context(), nullptr, nullptr);
  }
  // Outside the lock's scope, because ending the connection stops the loop's thread.
  connection_.reset();
}

RouteWatchFactory pulseRouteWatches() {
  return [](std::function<void()> changed) {
    return std::make_unique<PulseRouteWatch>(std::move(changed));
  };
}

}  // namespace pellomar
