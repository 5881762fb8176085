// The gated samples waiting for the virtual microphone: a fixed circular store written on the
// feeder's queue and read on the audio server's real-time thread.
#pragma once

#include <cstddef>
#include <mutex>
#include <span>
#include <vector>

namespace pellomar {

class Ring {
 public:
  // 2 s at 48 kHz, allocated once; never resized.
  static constexpr size_t capacity = 96000;
  // At most 2/3 s waits unread, so the device never lags the gate by more than that.
  static constexpr size_t maxLag = 32000;
  // Tries for the lock before a read gives up; the writer holds it for a copy of microseconds.
  static constexpr int readTries = 64;

  Ring();
  Ring(const Ring&) = delete;
  Ring& operator=(const Ring&) = delete;

  // Appends the samples; when more than maxLag are then unread, only the newest maxLag stay.
  void write(std::span<const float> samples);
  // Appends samples that are all silence, leaving out as many as the ring held beyond `lead`
  // at its lowest since the last write: a delay gained while the writer was late (the
  // reader found the ring empty and played silence of its own) is given back in the next
  // pause instead of being kept for good.
  void writeSilence(std::span<const float> silence, size_t lead);
  // Fills `into` with the oldest unread samples and zeros where there are none. Allocates
  // nothing and never waits: if the writer holds the lock through a few tries, it is silence.
  void read(std::span<float> into);
  // Forgets every unread sample.
  void clear();
  // Number of unread samples.
  size_t count() const;

 private:
  void append(std::span<const float> samples);  // with the lock held

  mutable std::mutex lock_;
  std::vector<float> data_;
  size_t readAt_ = 0;
  size_t count_ = 0;
  size_t lowest_ = 0;  // the fewest unread samples since the last write
};

}  // namespace pellomar
