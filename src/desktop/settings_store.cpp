/*
 * Every getter reads the file afresh and every save reads it, sets one key and writes the whole
 * object back, so no state is held between calls but the path.
 */
#include "desktop/settings_store.h"

#include <nlohmann/json.hpp>

#include "common/files.h"

namespace pellomar {

using nlohmann::json;

namespace {

json readObject(const std::filesystem::path& file) {
  auto content = readFile(file);
  if (!content) return json::object();
  // With exceptions off, malformed text gives a discarded value, which is not an object and so
  // ends as the empty one below.
  json saved = json::parse(*content, nullptr, false);
  return saved.is_object() ? saved : json::object();
}

}  // namespace

std::optional<bool> SettingsStore::flag(const char* key) const {
  json saved = readObject(file_);
  auto it = saved.find(key);
  // A value of another type, such as "strict": 1, counts as not saved; get<bool>() would throw on
  // it.
  if (it == saved.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

std::optional<Error> SettingsStore::saveFlag(const char* key, bool on, const char* what) const {
  json saved = readObject(file_);
  saved[key] = on;
  if (replaceFile(file_, saved.dump() + "\n", 0600)) return std::nullopt;
  return Error{ErrorKind::other,
               std::string(what) + ": the choice could not be saved for the next start"};
}

std::optional<bool> SettingsStore::strict() const { return flag("strict"); }

std::optional<Error> SettingsStore::saveStrict(bool on) const {
  return saveFlag("strict", on, "strict mode");
}

std::optional<bool> SettingsStore::lowLatency() const { return flag("lowLatency"); }

std::optional<Error> SettingsStore::saveLowLatency(bool on) const {
  return saveFlag("lowLatency", on, "the low-latency microphone");
}

}  // namespace pellomar
