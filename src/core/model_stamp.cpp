/*
 * Lists a model's files and takes each one's size and modification time from the file system,
 * without reading the contents.
 */
#include "core/model_stamp.h"

#include <filesystem>

namespace pellomar {

std::vector<std::string> modelFiles(ModelKind kind, const Models& models) {
  switch (kind) {
    case ModelKind::vad:
      return {models.vad};
    case ModelKind::speaker:
      return {models.speaker};
    case ModelKind::recognizer:
      return {models.encoder(), models.decoder(), models.joiner(), models.tokens()};
  }
  // Reached only by a value outside the three kinds.
  return {};
}

std::optional<ModelStamp> stampModel(ModelKind kind, const Models& models) {
  namespace fs = std::filesystem;
  ModelStamp stamp{kind, {}};
  for (const std::string& path : modelFiles(kind, models)) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    // One file that cannot be examined voids the whole stamp; a partial stamp would let changes to
    // that file go unnoticed.
    if (ec) return std::nullopt;
    auto time = fs::last_write_time(path, ec);
    if (ec) return std::nullopt;
    stamp.files.push_back({path, size, static_cast<std::int64_t>(time.time_since_epoch().count())});
  }
  return stamp;
}

}  // namespace pellomar
