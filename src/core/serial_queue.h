// A serial work queue: one worker thread running submitted jobs one at a time, in order.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace pellomar {

class SerialQueue {
 public:
  SerialQueue();
  // Runs the jobs already queued, then stops the worker.
  ~SerialQueue();
  SerialQueue(const SerialQueue&) = delete;
  SerialQueue& operator=(const SerialQueue&) = delete;

  // Queues a job and returns at once.
  void async(std::function<void()> job);
  // Queues a job and waits until it has run. Never call from the queue's own thread.
  void sync(std::function<void()> job);

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace pellomar
