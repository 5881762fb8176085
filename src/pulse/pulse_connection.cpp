/*
 * Opens a client connection on libpulse's threaded main loop and turns its asynchronous answers
 * into blocking waits with a time limit. Callbacks on the loop's thread change some state and
 * signal; a caller holding the lock sleeps in waitUntil, which lets the lock go while it sleeps,
 * and checks its condition again at each wake. Opening the connection uses this same wait, and
 * await builds on it for single operations.
 */
#include "pulse/pulse_connection.h"

namespace pellomar {
namespace {

struct Timer {
  const PulseConnection* connection;
  bool expired = false;
};

}  // namespace

// Each early return drops `c`, whose destructor copes with whatever was made so far: a loop
// without a context, or no loop at all.
std::unique_ptr<PulseConnection> PulseConnection::open(const std::string& clientName,
                                                       std::string& failure) {
  std::unique_ptr<PulseConnection> c(new PulseConnection);
  c->loop_ = pa_threaded_mainloop_new();
  if (!c->loop_) {
    failure = "the audio client library could not start";
    return nullptr;
  }
  pa_threaded_mainloop_set_name(c->loop_, "pellomar-audio");
  pa_proplist* props = pa_proplist_new();
  pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "pellomar");
  pa_proplist_sets(props, PA_PROP_APPLICATION_ID, "pellomar");
  c->context_ = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(c->loop_),
                                             clientName.c_str(), props);
  pa_proplist_free(props);
  if (!c->context_) {
    failure = "the audio client library could not start";
    return nullptr;
  }
  pa_context_set_state_callback(
      c->context_, [](pa_context*, void* data) { static_cast<PulseConnection*>(data)->signal(); },
      c.get());
  if (pa_threaded_mainloop_start(c->loop_) < 0) {
    failure = "the audio client library could not start";
    return nullptr;
  }

  {
    // The lock is let go before a failed connection is torn down: ending the loop needs it.
    Lock lock(*c);
    if (pa_context_connect(c->context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
      failure = c->lastError();
    else if (!c->waitUntil([&] { return c->ready(); }))
      failure = PA_CONTEXT_IS_GOOD(pa_context_get_state(c->context_))
                    ? std::string("the audio server did not answer")
                    : c->lastError();
    else
      return c;
  }
  return nullptr;
}

PulseConnection::~PulseConnection() {
  // With the loop's thread ended no callback can run, so the context goes without the lock.
  if (loop_) pa_threaded_mainloop_stop(loop_);
  if (context_) {
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
  }
  if (loop_) pa_threaded_mainloop_free(loop_);
}

bool PulseConnection::ready() const { return pa_context_get_state(context_) == PA_CONTEXT_READY; }

bool PulseConnection::waitUntil(const std::function<bool()>& done) const {
  // The time event only sets a flag and signals, so a timeout wakes the wait below just as an
  // answer would. It points at this local, so it has to be freed before returning.
  Timer timer{this};
  pa_time_event* event = pa_context_rttime_new(
      context_, pa_rtclock_now() + static_cast<pa_usec_t>(answerSeconds * PA_USEC_PER_SEC),
      [](pa_mainloop_api*, pa_time_event*, const struct timeval*, void* data) {
        auto* t = static_cast<Timer*>(data);
        t->expired = true;
        t->connection->signal();
      },
      &timer);
  while (!done() && !timer.expired && PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)))
    pa_threaded_mainloop_wait(loop_);
  if (event) pa_threaded_mainloop_get_api(loop_)->time_free(event);
  // Asked afresh, so an answer that came in together with the timeout still counts.
  return done();
}

// Takes over the caller's reference to `operation` and releases it whether or not the answer came;
// a null one, for a request that could not be sent, fails at once.
bool PulseConnection::await(pa_operation* operation, const bool& done) const {
  if (!operation) return false;
  bool answered = waitUntil([&] { return done; });
  if (!answered) pa_operation_cancel(operation);
  pa_operation_unref(operation);
  return answered;
}

std::string PulseConnection::lastError() const { return pa_strerror(pa_context_errno(context_)); }

}  // namespace pellomar
