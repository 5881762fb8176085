// How one speech pipeline is built and how it decides: filled once by the program, then
// handed down unchanged.
#pragma once

#include <optional>
#include <string>

#include "core/owner_check.h"

namespace pellomar {

struct PipelineConfig {
  int threads = 2;          // ONNX Runtime threads of the speaker and speech models
  float minSilence = 0.5f;  // seconds of non-speech that close a segment
  OwnerCheckSettings ownerCheck;

  // Why the record cannot be used, in words for the user; nothing when it can.
  std::optional<std::string> validate() const;
  std::string toString() const;
};

}  // namespace pellomar
