#include "app/voiceprint_store.h"

#include "common/files.h"
#include "core/voiceprint_json.h"

namespace pellomar {

std::optional<Voiceprint> VoiceprintStore::load() const {
  auto text = readFile(file_);
  if (!text) return std::nullopt;
  auto voiceprint = decodeVoiceprint(*text);
  if (voiceprint && voiceprint->learnedSeconds && !voiceprint->candidates) return std::nullopt;
  return voiceprint;
}

void VoiceprintStore::save(const Voiceprint& voiceprint) const {
  if (auto json = encodeVoiceprint(voiceprint)) replaceFile(file_, *json);
}

void VoiceprintStore::remove() const {
  std::error_code ignored;
  std::filesystem::remove(file_, ignored);
}

}  // namespace pellomar
