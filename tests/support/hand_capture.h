// A capture whose callback the caller drives by hand: always connected, never echo-cancelled, the
// output never reaching it. For measuring and checking what one capture buffer costs.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/capture.h"

namespace pellomar::testing {

struct HandCapture : Capture {
  CaptureFormat captureFormat;
  Buffers onBuffers;

  explicit HandCapture(CaptureFormat format) : captureFormat(std::move(format)) {}
  void connect(std::function<void(bool)> answer) override { answer(true); }
  CaptureFormat format() override { return captureFormat; }
  bool echoCancelling() const override { return false; }
  bool startEchoCancelling() override { return false; }
  void stopEchoCancelling() override {}
  bool outputReachesMic() override { return false; }
  std::optional<std::string> outputName() override { return std::nullopt; }
  void setOnBuffers(Buffers buffers) override { onBuffers = std::move(buffers); }
  void clearOnBuffers() override { onBuffers = nullptr; }
  std::optional<std::string> start() override { return std::nullopt; }
  void stop() override {}
};

}  // namespace pellomar::testing
