// An exclusive lock on a record file that is rewritten by replacing it (a new file renamed into
// its place), so that writers take turns at reading, changing and replacing it. The lock is on
// the file itself, not its folder: the folder's lock belongs to the voiceprint's writer, which
// holds it for as long as it runs.
#pragma once

#include <filesystem>

namespace pellomar {

class RecordLock {
 public:
  // Opens the regular file at `path` (never through a link), creating it empty when absent,
  // and waits for its lock. A writer that held the lock may have renamed a new file into place
  // meanwhile: the lock is taken again on whatever `path` names then.
  explicit RecordLock(const std::filesystem::path& path);
  ~RecordLock();
  RecordLock(const RecordLock&) = delete;
  RecordLock& operator=(const RecordLock&) = delete;

  // Whether the lock is held: not when something other than a regular file stands at `path`,
  // or the file cannot be opened or made.
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace pellomar
