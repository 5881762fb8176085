#include "common/locked_append.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "common/files.h"

namespace pellomar {

LockedAppend::LockedAppend(const std::filesystem::path& path, int mode, bool create) {
  for (;;) {
    // Read too: the last byte says whether the file ends on a fresh line.
    fd_ = openRegularFile(path, O_RDWR | O_APPEND | (create ? O_CREAT : 0), mode);
    if (fd_ < 0) {
      error_ = errno;
      return;
    }
    // The size seen under the lock is where this append starts: taking it back never cuts
    // another writer's record.
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat st {
    }, named{};
    if (::fstat(fd_, &st) != 0) {
      error_ = errno;
      ::close(fd_);
      fd_ = -1;
      return;
    }
    // A rewrite that held the lock may have put a new file in this one's place: appending to
    // the old one would lose the record.
    if (::lstat(path.c_str(), &named) == 0 && named.st_dev == st.st_dev &&
        named.st_ino == st.st_ino) {
      size_ = st.st_size;
      return;
    }
    ::close(fd_);
    fd_ = -1;
  }
}

LockedAppend::~LockedAppend() {
  if (fd_ >= 0) ::close(fd_);
}

bool LockedAppend::append(std::string_view bytes, bool onFreshLine) {
  if (fd_ < 0) return false;
  char last = '\n';
  if (onFreshLine && size_ > 0 && ::pread(fd_, &last, 1, size_ - 1) != 1) {
    error_ = errno;
    return false;
  }
  std::string record;
  if (last != '\n') record += '\n';
  record += bytes;
  errno = 0;
  if (writeAll(fd_, record)) return true;
  error_ = errno;
  takeBack();
  return false;
}

bool LockedAppend::cutTo(off_t size) {
  if (fd_ < 0) return false;
  int status;
  while ((status = ::ftruncate(fd_, size)) != 0 && errno == EINTR) {
  }
  if (status != 0) return false;
  size_ = size;
  return true;
}

void LockedAppend::takeBack() {
  if (fd_ < 0) return;
  while (::ftruncate(fd_, size_) != 0 && errno == EINTR) {
  }
}

}  // namespace pellomar
