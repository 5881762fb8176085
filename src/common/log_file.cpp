#include "common/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <system_error>
#include <utility>

namespace pellomar {

namespace fs = std::filesystem;

namespace {

std::string utcNow() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

int openLog(const fs::path& path) {
  return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

}  // namespace

LogFile::LogFile(fs::path path, std::string program, size_t limit)
    : path_(std::move(path)), program_(std::move(program)), limit_(limit) {
  writer_ = std::thread([this] { run(); });
}

LogFile::~LogFile() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  writer_.join();
  if (fd_ >= 0) ::close(fd_);
}

void LogFile::write(std::string_view kind, std::string_view message) {
  std::string line = utcNow() + " " + program_ + " " + std::string(kind) + ": ";
  for (char c : message) line += (c == '\n' || c == '\r') ? ' ' : c;
  line += '\n';
  {
    std::lock_guard lock(mutex_);
    if (pending_.size() + line.size() > backlogLimit) {
      ++dropped_;
      return;
    }
    pending_ += line;
  }
  wake_.notify_one();
}

void LogFile::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !pending_.empty() || dropped_ > 0; });
    std::string text = std::exchange(pending_, {});
    if (size_t dropped = std::exchange(dropped_, 0))
      text += utcNow() + " " + program_ + " warning: " + std::to_string(dropped) +
              " more lines were not kept\n";
    bool done = stopping_;
    lock.unlock();
    if (!text.empty()) append(text);
    lock.lock();
    if (done && pending_.empty()) return;
  }
}

void LogFile::append(const std::string& text) {
  std::string_view rest = text;
  // A backlog larger than both files keeps its newest lines.
  if (rest.size() > 2 * limit_) {
    rest.remove_prefix(rest.size() - 2 * limit_);
    size_t lf = rest.find('\n');
    rest.remove_prefix(lf == std::string_view::npos ? rest.size() : lf + 1);
  }
  if (fd_ < 0) {
    std::error_code ec;
    fs::create_directories(path_.parent_path(), ec);
    ::chmod(path_.parent_path().c_str(), 0700);
    fd_ = openLog(path_);
    if (fd_ < 0) return;  // nowhere to keep it: the line was shown where it happened anyway
  }
  // Another program writing the same log may have moved it aside: follow it to the new file.
  struct stat st {
  }, named{};
  if (::stat(path_.c_str(), &named) != 0 ||
      (::fstat(fd_, &st) == 0 && (st.st_ino != named.st_ino || st.st_dev != named.st_dev))) {
    ::close(fd_);
    fd_ = openLog(path_);
    if (fd_ < 0) return;
  }
  while (!rest.empty()) {
    if (::fstat(fd_, &st) != 0) return;
    const uint64_t size = static_cast<uint64_t>(st.st_size);
    const size_t room = size < limit_ ? static_cast<size_t>(limit_ - size) : 0;
    // The whole lines that fit.
    size_t take = rest.size();
    if (take > room) {
      size_t lf = room > 0 ? rest.rfind('\n', room - 1) : std::string_view::npos;
      take = lf == std::string_view::npos ? 0 : lf + 1;
    }
    if (take == 0) {
      if (size == 0) {
        // A line longer than the whole file is not kept.
        size_t lf = rest.find('\n');
        rest.remove_prefix(lf == std::string_view::npos ? rest.size() : lf + 1);
        continue;
      }
      ::close(fd_);
      fs::path old = path_;
      old += ".1";
      ::rename(path_.c_str(), old.c_str());
      fd_ = openLog(path_);
      if (fd_ < 0) return;
      continue;
    }
    std::string_view piece = rest.substr(0, take);
    rest.remove_prefix(take);
    while (!piece.empty()) {
      ssize_t n = ::write(fd_, piece.data(), piece.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      piece.remove_prefix(static_cast<size_t>(n));
    }
  }
}

}  // namespace pellomar
