/*
 * Keeps one boolean in a JSON object file, reading the file afresh on each call rather than
 * caching it.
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
  // Parsing with exceptions off turns broken text into a discarded value, which is not an object,
  // so damaged content reads as an empty one.
  json saved = json::parse(*content, nullptr, false);
  return saved.is_object() ? saved : json::object();
}

}  // namespace

std::optional<bool> SettingsStore::strict() const {
  json saved = readObject(file_);
  auto it = saved.find("strict");
  if (it == saved.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

std::optional<Error> SettingsStore::saveStrict(bool on) const {
  json saved = readObject(file_);
  saved["strict"] = on;
  if (replaceFile(file_, saved.dump() + "\n", 0600)) return std::nullopt;
  return Error{ErrorKind::other, "strict mode: the choice could not be saved for the next start"};
}

}  // namespace pellomar
