// What identifies a model on disk: its kind and, for each of its files, the path, size and
// modification time. A model checked with one stamp need not be checked again while the stamp
// holds.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/model_probe.h"
#include "core/models.h"

namespace pellomar {

struct FileStamp {
  std::string path;
  std::uintmax_t size = 0;
  std::int64_t modified = 0;  // nanoseconds of the file clock

  auto operator<=>(const FileStamp&) const = default;
};

struct ModelStamp {
  ModelKind kind = ModelKind::vad;
  std::vector<FileStamp> files;

  auto operator<=>(const ModelStamp&) const = default;
};

// The files a model of `kind` is made of.
std::vector<std::string> modelFiles(ModelKind kind, const Models& models);

// Nothing when one of its files cannot be looked at.
std::optional<ModelStamp> stampModel(ModelKind kind, const Models& models);

}  // namespace pellomar
