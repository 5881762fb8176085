// Microphone capture as the engine drives it. The platform layer implements it (on Linux,
// over the audio server's client library); tests substitute a fake.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/resampler.h"

namespace pellomar {

struct CaptureFormat {
  double rate = 0;
  int channels = 0;
  std::string description;  // for the debug line only
  // The most frames one buffer brings: the engine's room for converting them is made at start
  // for this many. A longer buffer is taken in pieces of this size.
  size_t maxFrames = 4096;
};

class Capture {
 public:
  using Buffers = std::function<void(const AudioBuffer&)>;

  virtual ~Capture() = default;

  // Reaches the audio server; the answer may come on any thread.
  virtual void connect(std::function<void(bool connected)> answer) = 0;

  // The format buffers arrive in once started.
  virtual CaptureFormat format() = 0;

  // Echo cancellation of the machine's own playback.
  virtual bool echoCancelling() const = 0;
  // Returns false when it cannot be switched on.
  virtual bool startEchoCancelling() = 0;
  virtual void stopEchoCancelling() = 0;

  // Whether the sound output can be heard by the microphone (not headphones, not Bluetooth).
  // Not const: an instance made for a restart may have to reach the audio server first.
  virtual bool outputReachesMic() = 0;
  // The output device's name, for the debug line.
  virtual std::optional<std::string> outputName() = 0;

  // Where buffers go, on the capture thread. After clearOnBuffers returns, no call is running
  // or will start.
  virtual void setOnBuffers(Buffers buffers) = 0;
  virtual void clearOnBuffers() = 0;

  // Returns the platform's description of the failure, or nothing once capture runs.
  virtual std::optional<std::string> start() = 0;
  virtual void stop() = 0;
};

// A fresh capture instance: one at the first start, another for each restart.
using CaptureFactory = std::function<std::unique_ptr<Capture>()>;

}  // namespace pellomar
