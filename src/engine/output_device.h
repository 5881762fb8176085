// The playback side of the virtual microphone: a device that, while started, asks for the
// next samples from its own real-time thread. Each platform implements it once; on Linux a
// playback stream into the virtual device's sink whose write callback fills what the server
// asks for.
#pragma once

#include <functional>
#include <span>

namespace pellomar {

class OutputDevice {
 public:
  // Fills `into` with the next mono samples at the output rate. Runs on the device's IO thread: it
  // must neither block for long nor allocate.
  using Pull = std::function<void(std::span<float> into)>;

  virtual ~OutputDevice() = default;

  // Finds the virtual device and starts calling `pull` for every IO cycle. Returns false,
  // with nothing left running, when the device is not installed or does not start.
  virtual bool start(Pull pull) = 0;
  // Stops the IO cycles. Once it returns, `pull` is not running and is never called again.
  virtual void stop() = 0;
  // Any thread: whether a started device has lost its stream (the device or the server went
  // away), so that nothing plays until stop() and start() again.
  virtual bool lost() const { return false; }
};

}  // namespace pellomar
