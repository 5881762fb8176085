// voiceprint.json in the data folder: the owner's voiceprint between runs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/error.h"
#include "core/voiceprint.h"

namespace pellomar {

class VoiceprintStore {
 public:
  explicit VoiceprintStore(std::filesystem::path file) : file_(std::move(file)) {}

  // The stored voiceprint; nothing when there is none, when it does not decode, when it has
  // learned seconds without the candidates behind them, which cannot be continued, or when it
  // cannot stand for a voice of a speaker model with embeddings of `dimension` numbers.
  std::optional<Voiceprint> load(int dimension) const;
  // Replaces the file whole. An unencodable record (a non-finite number) is not written: the
  // file keeps its last good content, and a failed write is retried by the next save.
  std::optional<Error> save(const Voiceprint& voiceprint) const;
  // Leaves no file (a missing one counts as removed).
  std::optional<Error> remove() const;

 private:
  std::filesystem::path file_;
};

}  // namespace pellomar
