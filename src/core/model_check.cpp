#include "core/model_check.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include "core/model_error.h"
#include "core/model_stamp.h"

namespace pellomar {
namespace {

namespace fs = std::filesystem;

void requireReadable(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) throw ModelError(path + ": no such file");
  if (!fs::is_regular_file(path, ec)) throw ModelError(path + ": not a regular file");
  std::ifstream in(path, std::ios::binary);
  char byte;
  if (!in || !in.read(&byte, 1)) throw ModelError(path + ": cannot be read or is empty");
}

// A model already probed as this kind, with all its files at these sizes and time stamps, is
// not probed again in this process. The kind counts: a good VAD file is not a speaker model.
std::mutex passedMutex;
std::set<ModelStamp> passed;

void probeOnce(const ModelProbe* probe, ModelKind kind, const Models& models,
               const std::string& named) {
  if (!probe) return;
  std::optional<ModelStamp> stamp = stampModel(kind, models);
  {
    std::lock_guard lock(passedMutex);
    if (stamp && passed.count(*stamp)) return;
  }
  if (auto why = probe->probe(kind, models)) throw ModelError(named + ": " + *why);
  std::lock_guard lock(passedMutex);
  if (stamp) passed.insert(std::move(*stamp));
}

}  // namespace

void checkModels(const Models& models, const ModelProbe* probe) {
  requireReadable(models.vad);
  requireReadable(models.speaker);
  for (const auto& f : modelFiles(ModelKind::recognizer, models)) requireReadable(f);
  probeOnce(probe, ModelKind::vad, models, models.vad);
  probeOnce(probe, ModelKind::speaker, models, models.speaker);
  probeOnce(probe, ModelKind::recognizer, models, models.asrDir);
}

void checkSpeakerModel(const std::string& path, const ModelProbe* probe) {
  requireReadable(path);
  Models models{fs::path()};
  models.speaker = path;
  probeOnce(probe, ModelKind::speaker, models, path);
}

}  // namespace pellomar
