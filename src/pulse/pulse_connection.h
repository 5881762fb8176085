// One client connection to the audio server (PulseAudio, or PipeWire through pipewire-pulse)
// on libpulse's threaded main loop. The loop's thread runs every libpulse callback with the
// loop's lock held; any other thread holds a Lock while it talks to the server.
#pragma once

#include <pulse/pulseaudio.h>

#include <functional>
#include <memory>
#include <string>

namespace pellomar {

class PulseConnection {
 public:
  // in seconds: a question the server leaves unanswered this long counts as failed
  static constexpr double answerSeconds = 5.0;

  // Connects and waits until the connection is ready. Returns null, with the reason in
  // `failure`, when there is no server, it refuses, or it does not answer in time. Never
  // starts a server.
  static std::unique_ptr<PulseConnection> open(const std::string& clientName, std::string& failure);
  // Disconnects and ends the loop's thread. Streams on the connection must be gone first.
  ~PulseConnection();
  PulseConnection(const PulseConnection&) = delete;
  PulseConnection& operator=(const PulseConnection&) = delete;

  // Holds the loop's lock: no libpulse callback runs meanwhile. Never on the loop's thread.
  class Lock {
   public:
    explicit Lock(const PulseConnection& c) : loop_(c.loop_) { pa_threaded_mainloop_lock(loop_); }
    ~Lock() { pa_threaded_mainloop_unlock(loop_); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    pa_threaded_mainloop* loop_;
  };

  // The rest only with a Lock held.
  pa_context* context() const { return context_; }
  // Whether the connection still stands.
  bool ready() const;
  // Waits until `done()` holds. False when the connection broke first or the server took
  // longer than answerSeconds. Callbacks that change what `done` reads call signal().
  bool waitUntil(const std::function<bool()>& done) const;
  // Waits for an operation whose callback sets `done`; cancels it when that does not happen,
  // so its callback never runs later.
  bool await(pa_operation* operation, const bool& done) const;
  // Wakes waitUntil; for callbacks on the loop's thread.
  void signal() const { pa_threaded_mainloop_signal(loop_, 0); }
  // The server's text for the last failure.
  std::string lastError() const;

 private:
  PulseConnection() = default;

  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
};

}  // namespace pellomar
