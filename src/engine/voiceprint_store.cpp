#include "engine/voiceprint_store.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "common/files.h"
#include "core/voiceprint_json.h"

namespace pellomar {

namespace {

// A centroid that is empty, all zeros or of another model's size matches none of this model's
// embeddings, so every segment would be rejected for good; a candidate of another size would
// skew the election; a negative count would turn adaptation's blend around.
bool fitsTheModel(const Voiceprint& v, int dimension) {
  auto fits = [&](const Embedding& e) { return std::ssize(e) == dimension; };
  if (!fits(v.centroid) || v.windows < 0) return false;
  if (std::all_of(v.centroid.begin(), v.centroid.end(), [](float x) { return x == 0; }))
    return false;
  return !v.candidates || std::all_of(v.candidates->begin(), v.candidates->end(),
                                      [&](const Candidate& c) { return fits(c.e); });
}

}  // namespace

VoiceprintStore::VoiceprintStore(std::filesystem::path file) : file_(std::move(file)) {}

VoiceprintStore::~VoiceprintStore() {
  if (lock_ >= 0) ::close(lock_);
}

bool VoiceprintStore::claim() {
  if (lock_ >= 0) return true;
  lock_ = lockFolder(file_.parent_path());
  // A folder that cannot be opened cannot be written by anyone either: the write itself says
  // why it failed.
  writer_ = lock_ >= 0 || errno != EWOULDBLOCK;
  return writer_;
}

std::string VoiceprintStore::busy() const {
  return "another pellomar is using the voice in " + file_.parent_path().string();
}

std::optional<Voiceprint> VoiceprintStore::load(int dimension) {
  claim();
  auto text = readFile(file_);
  if (!text) return std::nullopt;
  auto voiceprint = decodeVoiceprint(*text);
  if (!voiceprint || !fitsTheModel(*voiceprint, dimension)) return std::nullopt;
  if (voiceprint->learnedSeconds && !voiceprint->candidates) return std::nullopt;
  return voiceprint;
}

std::optional<Error> VoiceprintStore::replace(const Voiceprint& voiceprint) {
  if (!claim()) return Error{ErrorKind::other, "could not store the voiceprint: " + busy()};
  return save(voiceprint);
}

std::optional<Error> VoiceprintStore::save(const Voiceprint& voiceprint) {
  // A folder that could not be opened before may be there now.
  if (lock_ < 0 && writer_) claim();
  if (!writer_) return Error{ErrorKind::other, busy() + ": what is learned now is not stored"};
  const std::string failed = "could not store the voiceprint: ";
  auto json = encodeVoiceprint(voiceprint);
  if (!json) return Error{ErrorKind::other, failed + "it holds a number that is not finite"};
  errno = 0;
  if (replaceFile(file_, *json)) return std::nullopt;
  // replaceFile leaves errno from the step that failed.
  return Error{ErrorKind::other, failed + file_.string() + ": " +
                                     (errno != 0 ? std::generic_category().message(errno)
                                                 : "the file could not be written")};
}

std::optional<Error> VoiceprintStore::remove() {
  if (!claim()) return Error{ErrorKind::other, "could not forget the stored voice: " + busy()};
  std::error_code error;
  std::filesystem::remove(file_, error);
  if (!error) return std::nullopt;
  return Error{ErrorKind::other,
               "could not forget the stored voice: " + file_.string() + ": " + error.message()};
}

}  // namespace pellomar
