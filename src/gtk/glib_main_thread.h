// The main thread of the desktop app: work posted from any thread runs on the GLib main loop,
// in the order it was posted.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "desktop/timers.h"
#include "engine/main_thread.h"

namespace pellomar {

class GlibMainThread final : public MainThread {
 public:
  GlibMainThread();
  ~GlibMainThread() override;
  GlibMainThread(const GlibMainThread&) = delete;
  GlibMainThread& operator=(const GlibMainThread&) = delete;

  void post(std::function<void()> work) override;
  void postAfter(std::chrono::milliseconds delay, std::function<void()> work) override;

 private:
  struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> work;
    bool scheduled = false;
    bool closed = false;
  };
  static int drain(void* queue);

  // Shared with the idle source, which may outlive this object by one dispatch.
  std::shared_ptr<Queue> queue_;
};

// Timers as GLib timeout sources on the default main context.
class GlibTimers final : public Timers {
 public:
  ~GlibTimers() override;
  Id after(double seconds, std::function<void()> work) override;
  void cancel(Id id) override;

 private:
  struct Entry;
  static int fire(void* entry);
  Id next_ = 1;
  std::map<Id, unsigned> sources_;
};

}  // namespace pellomar
