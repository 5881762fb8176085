#include "common/record_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/files.h"

namespace pellomar {

RecordLock::RecordLock(const std::filesystem::path& path) {
  for (;;) {
    // Read-only is enough for flock, and opens a record its writer may only read.
    fd_ = openRegularFile(path, O_RDONLY | O_CREAT, 0600);
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat locked {
    }, named{};
    if (::fstat(fd_, &locked) == 0 && ::lstat(path.c_str(), &named) == 0 &&
        named.st_dev == locked.st_dev && named.st_ino == locked.st_ino)
      return;
    // Replaced while we waited: the lock on the old file guards nothing any more.
    ::close(fd_);
    fd_ = -1;
  }
}

RecordLock::~RecordLock() {
  // Closing the only descriptor releases the lock.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace pellomar
