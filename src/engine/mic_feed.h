// What the engine needs from the virtual-microphone feeder: the gated owner's voice is played
// into the virtual device from the audio the engine hands over here.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/samples.h"

namespace pellomar {

class MicFeed {
 public:
  virtual ~MicFeed() = default;
  // One block of audio: `model` at 16 kHz for the gate, `output` the same audio at the output rate
  // for the device. Called on the capture thread, or on the pipeline queue while a file is fed:
  // it must neither allocate nor wait.
  virtual void push(std::span<const float> model, std::span<const float> output) = 0;
  // The owner's centroid to gate against, or nothing to let no voice through as the owner.
  virtual void setReference(std::optional<Embedding> centroid) = 0;
  virtual void start() = 0;
  virtual void stop() = 0;
};

// Builds a feeder for one model load; may return null, and then there is no virtual
// microphone (files are then fed without pausing for real time).
using MicFeedFactory = std::function<std::shared_ptr<MicFeed>(
    const std::string& speakerModel, std::optional<std::filesystem::path> debugLog)>;

}  // namespace pellomar
