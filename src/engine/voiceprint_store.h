// voiceprint.json in the data folder: the owner's voiceprint between runs.
//
// One writer per data folder at a time, or a voice forgotten in one program would be written
// back by another still holding it in memory. The writer holds an exclusive flock on the data
// folder for as long as the store lives. Nobody waits for it: the desktop app runs for days,
// so a pellomar-listen run beside it would never end, and a short pellomar-listen run must not
// hold up the app's start. A store that is not the writer reads the voice as usual and stores
// nothing; its first save says so. A store becomes the writer only where what it holds cannot
// be stale: when it loads the voice, or replaces it whole (an enrolment, a reset) after the
// other writer has gone. A voice learned on top of a file another writer has changed since is
// never stored.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/error.h"
#include "core/voiceprint.h"

namespace pellomar {

class VoiceprintStore {
 public:
  explicit VoiceprintStore(std::filesystem::path file);
  ~VoiceprintStore();
  VoiceprintStore(const VoiceprintStore&) = delete;
  VoiceprintStore& operator=(const VoiceprintStore&) = delete;

  // The stored voiceprint; nothing when there is none, when it does not decode, when it has
  // learned seconds without the candidates behind them, which cannot be continued, or when it
  // cannot stand for a voice of a speaker model with embeddings of `dimension` numbers.
  // Takes the writer's lock first when it is free.
  std::optional<Voiceprint> load(int dimension);
  // Replaces the file whole. An unencodable record (a non-finite number) is not written: the
  // file keeps its last good content, and a failed write is retried by the next save. Not the
  // writer, it writes nothing and says why.
  std::optional<Error> save(const Voiceprint& voiceprint);
  // A voice that replaces the stored one whatever it was: takes the lock when it is free, then
  // saves.
  std::optional<Error> replace(const Voiceprint& voiceprint);
  // Leaves no file (a missing one counts as removed); like replace(), it takes the lock first.
  std::optional<Error> remove();
  // Whether no other store on this data folder holds the lock.
  bool writer() const { return writer_; }

 private:
  // Takes the lock unless held; whether this store may write.
  bool claim();
  std::string busy() const;

  std::filesystem::path file_;
  int lock_ = -1;
  bool writer_ = false;
};

}  // namespace pellomar
