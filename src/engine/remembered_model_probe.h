// A model probe that remembers across starts which models passed, in a small file in the
// user's cache folder, so only a new or changed model is checked again. A real recognizer
// takes seconds to load, and the check would otherwise load every model twice at each start.
#pragma once

#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/model_probe.h"
#include "core/model_stamp.h"

namespace pellomar {

class RememberedModelProbe final : public ModelProbe {
 public:
  // Remembers through `file`; entries made under another `version` of the model library do
  // not count. A file that cannot be read is an empty memory.
  RememberedModelProbe(const ModelProbe& inner, std::filesystem::path file, std::string version);

  std::optional<std::string> probe(ModelKind kind, const Models& models) const override;

  static constexpr size_t maxEntries = 32;  // the oldest are forgotten first

 private:
  void remember(ModelStamp stamp) const;

  const ModelProbe& inner_;
  const std::filesystem::path file_;
  const std::string version_;
  mutable std::mutex mutex_;
  mutable std::vector<ModelStamp> passed_;  // oldest first
};

}  // namespace pellomar
