// The virtual microphone's playback side on the audio server: a mono float stream at the
// engine's output rate into the virtual device's input sink, whose write callback fills whatever
// the server asks for through `pull`.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/model_probe.h"
#include "engine/mic_feed.h"
#include "engine/output_device.h"
#include "engine/virtual_mic_config.h"
#include "pulse/pulse_connection.h"
#include "pulse/virtual_mic_device.h"

namespace pellomar {

class PulseOutputDevice final : public OutputDevice {
 public:
  // in seconds: what the server asks for at a time, which its cycle follows (rounded down to
  // a power of two): over 1024 frames at 48 kHz, so the graph need not wake more often for us.
  static constexpr double requestSeconds = 0.0225;
  // in seconds: how far ahead of the device the server keeps our samples: two requests, so a
  // late cycle finds the next one there. A gate that waits a second gains nothing from less.
  static constexpr double bufferSeconds = 2 * requestSeconds;

  // `rate`, in Hz, is the stream's: the samples `pull` fills come at it.
  explicit PulseOutputDevice(int rate = virtualMicRate,
                             std::string sinkName = VirtualMicDevice::inputSinkName);
  ~PulseOutputDevice() override;
  PulseOutputDevice(const PulseOutputDevice&) = delete;
  PulseOutputDevice& operator=(const PulseOutputDevice&) = delete;

  // False, with nothing left running, when there is no server, no such sink, or the stream
  // does not start; failure() then says why.
  bool start(Pull pull) override;
  // Closes the stream; once it returns, `pull` is not running and is never called again.
  void stop() override;

  // Once the stream failed or the server ended it (its sink or the server went away).
  bool lost() const override { return lost_.load(); }

  int rate() const { return rate_; }
  const std::string& failure() const { return failure_; }
  // While started: the server's view of how long a pulled sample takes to reach the sink,
  // in microseconds; nothing when it cannot tell.
  std::optional<uint64_t> latencyMicroseconds() const;

 private:
  static void write(pa_stream* stream, size_t bytes, void* self);
  static void stateChanged(pa_stream* stream, void* self);

  const int rate_;
  const std::string sinkName_;
  std::unique_ptr<PulseConnection> connection_;
  pa_stream* stream_ = nullptr;
  Pull pull_;  // set before the stream exists, cleared after it is gone
  std::string failure_;
  std::atomic<bool> lost_{false};
};

// Builds the owner-only virtual microphone's feeder for each model load, playing into the
// server's virtual device. Built whether or not the device is there now: it is looked up each
// time listening starts, so a device installed later is fed from the next start on, and a fed
// file plays at its own speed either way.
MicFeedFactory pulseMicFeeds(VirtualMicConfig config, const ModelProbe* probe);

}  // namespace pellomar
