// Anything that turns 16 kHz samples into text. The real one is Recognizer.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace pellomar {

class Transcriber {
 public:
  virtual ~Transcriber() = default;
  // The trimmed transcript, or nothing when recognition itself failed.
  virtual std::optional<std::string> transcribe(std::span<const float> samples) const = 0;
};

}  // namespace pellomar
