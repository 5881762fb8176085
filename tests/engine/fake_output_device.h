// Test doubles for the virtual microphone: a playback device and an extractor whose scores
// are chosen by the test.
#pragma once

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "core/embedder.h"
#include "core/samples.h"
#include "engine/output_device.h"

namespace pellomar::testing {

// Pulls from the feeder like the audio server's IO thread would. By default the test runs
// each IO cycle itself with cycle(); a threaded device pulls 10 ms buffers on its own thread
// from start to stop and keeps everything it got.
class FakeOutputDevice : public OutputDevice {
 public:
  explicit FakeOutputDevice(bool threaded = false) : threaded_(threaded) {}
  // Ends its thread without counting a stop, so a test sees whether its owner stopped it.
  ~FakeOutputDevice() override {
    running_ = false;
    if (io_.joinable()) io_.join();
  }

  bool start(Pull pull) override {
    ++starts;
    if (!present) return false;
    pull_ = std::move(pull);
    if (threaded_) {
      running_ = true;
      io_ = std::thread([this] {
        Samples buffer(480);
        while (running_.load()) {
          pull_(buffer);
          played.insert(played.end(), buffer.begin(), buffer.end());
          std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
      });
    }
    return true;
  }

  void stop() override {
    if (!pull_) return;
    ++stops;
    if (stopsSeen) ++*stopsSeen;
    running_ = false;
    if (io_.joinable()) io_.join();
    pull_ = nullptr;
  }

  bool lost() const override { return pull_ && lostStream; }

  // One IO cycle of n samples; nothing while the device is stopped.
  Samples cycle(size_t n) {
    if (!pull_) return {};
    Samples out(n, -1.0f);
    pull_(out);
    return out;
  }

  bool present = true;
  bool lostStream = false;  // set by the test: the stream died while started
  int starts = 0, stops = 0;
  // Counts stops where the test can still look after the device is gone.
  std::shared_ptr<int> stopsSeen;
  // Threaded mode: what the IO thread read, in order. Read it only after stop().
  Samples played;

 private:
  const bool threaded_;
  Pull pull_;
  std::atomic<bool> running_{false};
  std::thread io_;
};

// Every embedding scores `score` against the centroid [1, 0].
class ConstantEmbedder : public Embedder {
 public:
  explicit ConstantEmbedder(float score) : score_(score) {}
  Embedding embed(std::span<const float>) const override {
    return {score_, std::sqrt(1.0f - score_ * score_)};
  }

 private:
  float score_;
};

// Scores 1 against [1, 0], but each embedding waits until the test lets it through, so a
// push can be caught in the middle of the gate.
class HeldEmbedder : public Embedder {
 public:
  Embedding embed(std::span<const float>) const override {
    std::unique_lock lock(mutex_);
    ++waiting_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
    return {1.0f, 0.0f};
  }
  // Blocks until an embedding is waiting.
  void awaitEmbedding() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_ > 0; });
  }
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  mutable int waiting_ = 0;
  bool open_ = false;
};

}  // namespace pellomar::testing
