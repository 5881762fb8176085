// The model probe a program loads its models through: pellomar-model-check in a child process,
// behind the memory of the models that passed at earlier starts (model-checks.json in the cache
// folder), so an unchanged model is not checked again.
#pragma once

#include <filesystem>
#include <optional>

#include "core/model_probe.h"
#include "engine/remembered_model_probe.h"
#include "system/child_model_probe.h"

namespace pellomar {

class ProgramModelProbe {
 public:
  explicit ProgramModelProbe(const std::filesystem::path& cacheFolder);
  ProgramModelProbe(const ProgramModelProbe&) = delete;
  ProgramModelProbe& operator=(const ProgramModelProbe&) = delete;

  // Null without the checker beside the program: models are then only checked for presence.
  const ModelProbe* get() const { return remembered_ ? &*remembered_ : nullptr; }

 private:
  std::optional<ChildModelProbe> child_;
  std::optional<RememberedModelProbe> remembered_;  // asks child_
};

}  // namespace pellomar
