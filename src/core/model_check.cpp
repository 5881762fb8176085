#include "core/model_check.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <tuple>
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

// A file already probed with this size and time stamp is not probed again in this process.
using Stamp = std::tuple<std::string, std::uintmax_t, fs::file_time_type>;
std::mutex probedMutex;
std::set<Stamp> probed;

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
  std::vector<Stamp> stamps;
  for (const auto& f : files)
    if (auto s = stampOf(f)) stamps.push_back(*s);
  {
    std::lock_guard lock(probedMutex);
    bool all = stamps.size() == files.size();
    for (const auto& s : stamps) all = all && probed.count(s);
    if (all) return;
  }
  if (auto why = probe->probe(kind, models)) throw ModelError(named + ": " + *why);
  std::lock_guard lock(probedMutex);
  probed.insert(stamps.begin(), stamps.end());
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
