/*
 * Wraps POSIX file calls so that a caller learns of plain success or failure. Reading and
 * appending go through openRegularFile, which refuses links and special files, while replaceFile
 * builds a new file and renames it over the path. Both ways of writing end in the loop of
 * writeAll, which may have written part of its bytes when it fails, so its callers undo the rest.
 */
#include "common/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "common/locked_append.h"

namespace pellomar {

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // A write that takes nothing would loop for ever.
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

int openRegularFile(const std::filesystem::path& path, int flags, int mode) {
  // Without O_NONBLOCK, opening a FIFO would wait for its other end.
  int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) return -1;
  struct stat st {};
  int status = ::fcntl(fd, F_GETFL);
  // The type is checked on the open descriptor, not the path, so nothing can be swapped in between
  // check and use.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || status < 0 ||
      ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

int lockFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  int result;
  while ((result = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (result == 0) return fd;
  // close may change errno, by which the caller tells a lock held elsewhere.
  int error = errno;
  ::close(fd);
  errno = error;
  return -1;
}

std::optional<std::string> readFile(const std::filesystem::path& path, size_t limit) {
  int fd = openRegularFile(path, O_RDONLY);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && static_cast<uintmax_t>(st.st_size) <= limit;
  std::string content;
  if (ok) content.reserve(static_cast<size_t>(st.st_size));
  // The file may grow while it is read: the limit holds for what is read, too.
  char buffer[65536];
  while (ok) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    content.append(buffer, static_cast<size_t>(n));
    ok = content.size() <= limit;
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  return content;
}

bool replaceFile(const std::filesystem::path& path, std::string_view content, int mode) {
  std::string tmp = path.string() + ".XXXXXX";
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) return false;
  // Flushed before the rename, so a crash does not leave the path naming content that never
  // reached the disk.
  bool ok =
      ::fchmod(fd, static_cast<mode_t>(mode)) == 0 && writeAll(fd, content) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok && ::rename(tmp.c_str(), path.c_str()) == 0) return true;
  ::unlink(tmp.c_str());
  return false;
}

bool appendToFile(const std::filesystem::path& path, std::string_view bytes, int mode) {
  // Never through a link, which would land records outside the data folder.
  LockedAppend file(path, mode);
  // The bytes follow the file's last byte directly, with no line feed put between.
  return file.append(bytes, false);
}

}  // namespace pellomar
