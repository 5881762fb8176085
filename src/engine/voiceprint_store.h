// voiceprint.json in the data folder: the owner's voiceprint between runs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/voiceprint.h"

namespace pellomar {

class VoiceprintStore {
 public:
  explicit VoiceprintStore(std::filesystem::path file) : file_(std::move(file)) {}

  // The stored voiceprint; nothing when there is none, when it does not decode, when it has
  // learned seconds without the candidates behind them, which cannot be continued, or when it
  // cannot stand for a voice of a speaker model with embeddings of `dimension` numbers.
  std::optional<Voiceprint> load(int dimension) const;
  // Replaces the file whole; returns whether the new content is in place, and otherwise puts
  // the reason in `why` when given. An unencodable record (a non-finite number) is not
  // written: the file keeps its last good content, and a failed write is retried by the next
  // save.
  bool save(const Voiceprint& voiceprint, std::string* why = nullptr) const;
  // Returns whether no file is left (a missing one counts as removed), and otherwise puts
  // the reason in `why` when given.
  bool remove(std::string* why = nullptr) const;

 private:
  std::filesystem::path file_;
};

}  // namespace pellomar
