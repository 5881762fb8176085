// The model probe on Linux: pellomar-model-check loads the model and runs it once in a child
// process, so a model that makes sherpa-onnx end its process, or crashes on its first input,
// takes down only the child.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/model_probe.h"

namespace pellomar {

class ChildModelProbe final : public ModelProbe {
 public:
  explicit ChildModelProbe(std::filesystem::path checker) : checker_(std::move(checker)) {}

  // The checker beside the program (a build tree) or in libexec/pellomar (an install).
  static std::optional<std::filesystem::path> findChecker(
      const std::filesystem::path& programFolder);

  // The probe with the checker found next to the running program, if there is one.
  static std::optional<ChildModelProbe> forThisProgram();

  std::optional<std::string> probe(ModelKind kind, const Models& models) const override;

 private:
  std::filesystem::path checker_;
};

}  // namespace pellomar
