// The log of warnings and errors a program keeps for when something went wrong, in the state
// folder: a bounded file, the one before it kept beside it as NAME.1. Lines go to a writer
// thread of its own, so no caller ever waits for the disk; a backlog past its bound is dropped
// and said in one line. It never holds what was said, only what went wrong.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace pellomar {

class LogFile {
 public:
  static constexpr size_t defaultLimit = size_t{1} << 20;
  static constexpr size_t backlogLimit = size_t{64} << 10;

  // `program` starts every line. The file (mode 0600) and its folder (0700) are made at the
  // first line; once the file would pass `limit` bytes it becomes NAME.1 and a new one starts.
  LogFile(std::filesystem::path path, std::string program, size_t limit = defaultLimit);
  // What is waiting is written first.
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // One line, "TIME PROGRAM KIND: MESSAGE", line breaks in the message made spaces.
  void write(std::string_view kind, std::string_view message);

  const std::filesystem::path& path() const { return path_; }

 private:
  void run();
  void append(const std::string& text);

  const std::filesystem::path path_;
  const std::string program_;
  const size_t limit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string pending_;
  size_t dropped_ = 0;
  bool stopping_ = false;
  int fd_ = -1;  // the writer thread's alone
  std::thread writer_;
};

}  // namespace pellomar
