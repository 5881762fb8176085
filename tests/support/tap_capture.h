// A capture whose tap the caller drives by hand: always granted, never voice-processed, the
// output never reaching it. For measuring and checking what one capture buffer costs.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/capture.h"

namespace pellomar::testing {

struct TapCapture : Capture {
  CaptureFormat captureFormat;
  Buffers tap;

  explicit TapCapture(CaptureFormat format) : captureFormat(std::move(format)) {}
  void requestAccess(std::function<void(bool)> answer) override { answer(true); }
  CaptureFormat format() override { return captureFormat; }
  bool voiceProcessingEnabled() const override { return false; }
  bool enableVoiceProcessing() override { return false; }
  void disableVoiceProcessing() override {}
  bool outputReachesMic() override { return false; }
  std::optional<std::string> outputName() override { return std::nullopt; }
  void installTap(Buffers buffers) override { tap = std::move(buffers); }
  void removeTap() override { tap = nullptr; }
  std::optional<std::string> start() override { return std::nullopt; }
  void stop() override {}
};

}  // namespace pellomar::testing
