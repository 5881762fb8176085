/*
 * Runs work on the GLib main loop through two kinds of source: one idle source that empties a
 * shared queue, and a timeout source for each delayed call. The queue sits behind a shared
 * pointer, so an idle source that fires after its owner is gone finds it closed and empty. The
 * timers keep a map from id to source without a lock, so they belong on the loop's thread.
 */
#include "gtk/glib_main_thread.h"

#include <glib.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace pellomar {

GlibMainThread::GlibMainThread() : queue_(std::make_shared<Queue>()) {}

GlibMainThread::~GlibMainThread() {
  std::lock_guard lock(queue_->mutex);
  queue_->closed = true;
  queue_->work.clear();
}

void GlibMainThread::post(std::function<void()> work) {
  bool wake = false;
  {
    std::lock_guard lock(queue_->mutex);
    if (queue_->closed) return;
    queue_->work.push_back(std::move(work));
    // The exchange returns the old flag: the first post after a drain sees false and adds the
    // source, a second one sees true and only queues.
    wake = !std::exchange(queue_->scheduled, true);
  }
  // One idle source drains the whole queue, so order never depends on how GLib sorts sources.
  if (wake)
    g_idle_add_full(G_PRIORITY_DEFAULT, &GlibMainThread::drain, new std::shared_ptr<Queue>(queue_),
                    [](gpointer data) { delete static_cast<std::shared_ptr<Queue>*>(data); });
}

void GlibMainThread::postAfter(std::chrono::milliseconds delay, std::function<void()> work) {
  struct Later {
    std::weak_ptr<Queue> queue;
    std::function<void()> work;
  };
  // The timeout holds the queue weakly: once this main thread is gone the work is dropped.
  auto* later = new Later{queue_, std::move(work)};
  g_timeout_add_full(
      G_PRIORITY_DEFAULT, static_cast<guint>(std::clamp<long long>(delay.count(), 0, 86400000)),
      [](gpointer data) -> gboolean {
        auto* l = static_cast<Later*>(data);
        if (auto queue = l->queue.lock()) {
          bool closed;
          {
            // Released again before the work runs, since the work may call post, which takes the
            // same mutex.
            std::lock_guard lock(queue->mutex);
            closed = queue->closed;
          }
          if (!closed) l->work();
        }
        return G_SOURCE_REMOVE;
      },
      later, [](gpointer data) { delete static_cast<Later*>(data); });
}

int GlibMainThread::drain(void* data) {
  Queue& queue = **static_cast<std::shared_ptr<Queue>*>(data);
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(queue.mutex);
    // The batch runs unlocked, so work may post more; with the flag cleared under the same lock,
    // that post adds a new source.
    batch.swap(queue.work);
    queue.scheduled = false;
  }
  for (auto& work : batch) work();
  return G_SOURCE_REMOVE;
}

struct GlibTimers::Entry {
  GlibTimers* owner;
  Id id;
  std::function<void()> work;
};

GlibTimers::~GlibTimers() {
  for (auto [id, source] : sources_) g_source_remove(source);
}

Timers::Id GlibTimers::after(double seconds, std::function<void()> work) {
  Id id = next_++;
  // So 0.25 gives 250 ms, while a negative, infinite or NaN delay gives 0.
  double ms = std::isfinite(seconds) ? std::clamp(seconds * 1000.0, 0.0, 86400000.0) : 0.0;
  auto* entry = new Entry{this, id, std::move(work)};
  unsigned source =
      g_timeout_add_full(G_PRIORITY_DEFAULT, static_cast<guint>(std::lround(ms)), &GlibTimers::fire,
                         entry, [](gpointer data) { delete static_cast<Entry*>(data); });
  sources_[id] = source;
  return id;
}

void GlibTimers::cancel(Id id) {
  auto it = sources_.find(id);
  if (it == sources_.end()) return;
  g_source_remove(it->second);
  sources_.erase(it);
}

int GlibTimers::fire(void* data) {
  auto* entry = static_cast<Entry*>(data);
  entry->owner->sources_.erase(entry->id);
  // Moved out: the work may schedule or cancel timers, and the entry dies with the source.
  auto work = std::move(entry->work);
  work();
  return G_SOURCE_REMOVE;
}

}  // namespace pellomar
