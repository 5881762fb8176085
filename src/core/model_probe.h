// The seam for checking a model in isolation: sherpa-onnx ends the process on a malformed
// model, so the platform loads each one first in a short-lived child process.
#pragma once

#include <optional>
#include <string>

#include "core/models.h"

namespace pellomar {

enum class ModelKind { vad, speaker, recognizer };

class ModelProbe {
 public:
  virtual ~ModelProbe() = default;
  // Loads the model of `kind` from `models` away from this process and runs it once as the
  // pipeline will. Returns why it failed, or nothing when it passed or when it could not be
  // tried (the in-process load then reports what it can).
  virtual std::optional<std::string> probe(ModelKind kind, const Models& models) const = 0;
};

}  // namespace pellomar
