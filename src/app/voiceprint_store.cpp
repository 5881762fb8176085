/*
 * Keeps one voiceprint in a JSON file. Failures to save or remove come back as false, with the
 * reason in `why` when the caller passes one.
 */
#include "app/voiceprint_store.h"

#include <cerrno>
#include <system_error>

#include "common/files.h"
#include "core/voiceprint_json.h"

namespace pellomar {

std::optional<Voiceprint> VoiceprintStore::load() const {
  auto text = readFile(file_);
  if (!text) return std::nullopt;
  auto voiceprint = decodeVoiceprint(*text);
  // A count of learned seconds without its candidates cannot be continued, so the record is
  // treated as absent.
  if (voiceprint && voiceprint->learnedSeconds && !voiceprint->candidates) return std::nullopt;
  return voiceprint;
}

bool VoiceprintStore::save(const Voiceprint& voiceprint, std::string* why) const {
  auto json = encodeVoiceprint(voiceprint);
  if (!json) {
    if (why) *why = "it holds a number that is not finite";
    return false;
  }
  // Cleared so that an older error is not reported as the cause.
  errno = 0;
  if (replaceFile(file_, *json)) return true;
  // replaceFile leaves errno from the step that failed.
  if (why)
    *why = file_.string() + ": " +
           (errno != 0 ? std::generic_category().message(errno) : "the file could not be written");
  return false;
}

bool VoiceprintStore::remove(std::string* why) const {
  std::error_code error;
  // A file that is already gone sets no error and counts as removed.
  std::filesystem::remove(file_, error);
  if (error && why) *why = file_.string() + ": " + error.message();
  return !error;
}

}  // namespace pellomar
