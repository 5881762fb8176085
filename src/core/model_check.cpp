#include "core/model_check.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "core/model_error.h"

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
using Stamp = std::tuple<std::string, std::uintmax_t, fs::file_time_type>;
using Passed = std::pair<ModelKind, std::vector<Stamp>>;
std::mutex passedMutex;
std::set<Passed> passed;

std::optional<Stamp> stampOf(const std::string& path) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  if (ec) return std::nullopt;
  auto time = fs::last_write_time(path, ec);
  if (ec) return std::nullopt;
  return Stamp{path, size, time};
}

void probeOnce(const ModelProbe* probe, ModelKind kind, const Models& models,
               const std::vector<std::string>& files, const std::string& named) {
  if (!probe) return;
  std::optional<Passed> key = Passed{kind, {}};
  for (const auto& f : files) {
    auto s = stampOf(f);
    if (!s) {
      key.reset();
      break;
    }
    key->second.push_back(*s);
  }
  {
    std::lock_guard lock(passedMutex);
    if (key && passed.count(*key)) return;
  }
  if (auto why = probe->probe(kind, models)) throw ModelError(named + ": " + *why);
  std::lock_guard lock(passedMutex);
  if (key) passed.insert(std::move(*key));
}

}  // namespace

void checkModels(const Models& models, const ModelProbe* probe) {
  requireReadable(models.vad);
  requireReadable(models.speaker);
  for (const auto& f : {models.encoder(), models.decoder(), models.joiner(), models.tokens()})
    requireReadable(f);
  probeOnce(probe, ModelKind::vad, models, {models.vad}, models.vad);
  probeOnce(probe, ModelKind::speaker, models, {models.speaker}, models.speaker);
  probeOnce(probe, ModelKind::recognizer, models,
            {models.encoder(), models.decoder(), models.joiner(), models.tokens()}, models.asrDir);
}

void checkSpeakerModel(const std::string& path, const ModelProbe* probe) {
  requireReadable(path);
  Models models{fs::path()};
  models.speaker = path;
  probeOnce(probe, ModelKind::speaker, models, {path}, path);
}

}  // namespace pellomar
