// A file of records held open under an exclusive lock while records are appended: appenders take
// turns, so no record starts inside another, and what one appends can be taken back while it
// holds the lock.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string_view>

namespace pellomar {

class LockedAppend {
 public:
  // Opens the regular file at `path` (never through a link), creating it with `mode` when
  // `create`, and waits for its lock; see ok() and error().
  LockedAppend(const std::filesystem::path& path, int mode, bool create = true);
  ~LockedAppend();
  LockedAppend(const LockedAppend&) = delete;
  LockedAppend& operator=(const LockedAppend&) = delete;

  bool ok() const { return fd_ >= 0; }
  int error() const { return error_; }  // errno of the last step that failed, or 0
  bool empty() const { return size_ == 0; }

  // Appends the bytes in one write; `onFreshLine` puts a line feed first when the file does not
  // end in one, so a record torn by an earlier writer never swallows this one. A write that
  // cannot finish is taken back. Returns whether every byte was appended.
  bool append(std::string_view bytes, bool onFreshLine = true);
  // Takes the last append back: the file is as it was when opened.
  void takeBack();
  // Cuts the file to its first `size` bytes, which become where appends start.
  bool cutTo(off_t size);

 private:
  int fd_ = -1;
  int error_ = 0;
  off_t size_ = 0;  // when opened
};

}  // namespace pellomar
