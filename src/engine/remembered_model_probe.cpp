/*
 * Puts a persistent memory in front of another model probe. A probe first stamps the model's files
 * and looks for an equal stamp among those that passed; only on a miss does the inner probe run,
 * and a pass is then stored in memory and on disk. Failures are not remembered, so a bad model is
 * checked again each time. The list is shared between threads under one mutex.
 */
#include "engine/remembered_model_probe.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "common/data_folder.h"
#include "common/files.h"

namespace pellomar {
namespace {

using nlohmann::json;

const char* kindName(ModelKind kind) {
  switch (kind) {
    case ModelKind::vad:
      return "vad";
    case ModelKind::speaker:
      return "speaker";
    case ModelKind::recognizer:
      return "recognizer";
  }
  return "";
}

std::optional<ModelKind> kindNamed(const std::string& name) {
  // Searching through kindName keeps reading and writing on the same set of names.
  for (ModelKind kind : {ModelKind::vad, ModelKind::speaker, ModelKind::recognizer})
    if (name == kindName(kind)) return kind;
  return std::nullopt;
}

// {"version":"1.13.4","passed":[{"kind":"vad","files":[["/path",1234,5678]]}]}
std::vector<ModelStamp> decode(const std::string& text, const std::string& version) {
  std::vector<ModelStamp> out;
  try {
    json doc = json::parse(text);
    // A different library version discards the whole memory, since a pass under one version says
    // nothing about another.
    if (doc.at("version").get<std::string>() != version) return {};
    for (const json& entry : doc.at("passed")) {
      auto kind = kindNamed(entry.at("kind").get<std::string>());
      if (!kind) return {};
      ModelStamp stamp{*kind, {}};
      for (const json& f : entry.at("files"))
        stamp.files.push_back({f.at(0).get<std::string>(), f.at(1).get<std::uintmax_t>(),
                               f.at(2).get<std::int64_t>()});
      out.push_back(std::move(stamp));
    }
  } catch (const json::exception&) {
    // Malformed text or a missing or wrongly typed field also drops the entries already read,
    // leaving an empty memory.
    return {};
  }
  return out;
}

std::string encode(const std::vector<ModelStamp>& passed, const std::string& version) {
  json entries = json::array();
  for (const ModelStamp& stamp : passed) {
    json files = json::array();
    for (const FileStamp& f : stamp.files) files.push_back({f.path, f.size, f.modified});
    entries.push_back({{"kind", kindName(stamp.kind)}, {"files", files}});
  }
  // A path that is not UTF-8 must not make the write throw.
  return json{{"version", version}, {"passed", entries}}.dump(-1, ' ', false,
                                                              json::error_handler_t::replace);
}

}  // namespace

// The inner probe is held by reference and must outlive this object.
RememberedModelProbe::RememberedModelProbe(const ModelProbe& inner, std::filesystem::path file,
                                           std::string version)
    : inner_(inner), file_(std::move(file)), version_(std::move(version)) {
  if (auto text = readFile(file_)) passed_ = decode(*text, version_);
}

std::optional<std::string> RememberedModelProbe::probe(ModelKind kind, const Models& models) const {
  std::optional<ModelStamp> stamp = stampModel(kind, models);
  if (stamp) {
    // The lock covers only the lookup, so a slow inner check does not block other threads. Two
    // threads may therefore check the same model at once; the later remember replaces the earlier
    // entry.
    std::lock_guard lock(mutex_);
    if (std::find(passed_.begin(), passed_.end(), *stamp) != passed_.end()) return std::nullopt;
  }
  auto why = inner_.probe(kind, models);
  // Without a stamp there is nothing to recognise the model by later, so its pass is not stored.
  if (!why && stamp) remember(std::move(*stamp));
  return why;
}

void RememberedModelProbe::remember(ModelStamp stamp) const {
  std::lock_guard lock(mutex_);
  // A file replaced in place leaves its old entry behind: drop entries for the same files.
  std::erase_if(passed_, [&](const ModelStamp& old) {
    // Only kind and paths are compared, not size or time: the same path with a new size replaces
    // its old entry.
    if (old.kind != stamp.kind || old.files.size() != stamp.files.size()) return false;
    for (size_t i = 0; i < old.files.size(); ++i)
      if (old.files[i].path != stamp.files[i].path) return false;
    return true;
  });
  passed_.push_back(std::move(stamp));
  if (passed_.size() > maxEntries)
    passed_.erase(passed_.begin(), passed_.end() - static_cast<std::ptrdiff_t>(maxEntries));
  // Only a cache: when the folder or the file cannot be written, the next start checks again.
  ensureDataFolder(file_.parent_path());
  // Written while the lock is still held, so an older list cannot overwrite a newer one from
  // another thread of this object.
  replaceFile(file_, encode(passed_, version_));
}

}  // namespace pellomar
