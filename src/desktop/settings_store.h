// The owner's choices made on the page that the native side keeps: settings.json in the data
// folder, read at launch: strict owner mode and the virtual microphone's low-latency gate.
#pragma once

#include <filesystem>
#include <optional>

#include "common/error.h"

namespace pellomar {

class SettingsStore {
 public:
  explicit SettingsStore(std::filesystem::path file) : file_(std::move(file)) {}

  // The saved choice; nothing when none was saved or the file cannot be read.
  std::optional<bool> strict() const;
  // Replaces the choice, keeping any other key.
  std::optional<Error> saveStrict(bool on) const;
  std::optional<bool> lowLatency() const;
  std::optional<Error> saveLowLatency(bool on) const;

 private:
  std::optional<bool> flag(const char* key) const;
  std::optional<Error> saveFlag(const char* key, bool on, const char* what) const;

  std::filesystem::path file_;
};

}  // namespace pellomar
