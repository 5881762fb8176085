// pellomar-listen's standard output, written from the main thread and, for debug lines, the
// pipeline queue. The first write that fails is said once on standard error; nothing is written
// after it.
#pragma once

#include <atomic>
#include <mutex>
#include <string_view>

namespace pellomar::listen {

class Output {
 public:
  void write(std::string_view text);
  bool failed() const { return failed_; }

 private:
  std::mutex mutex_;
  std::atomic<bool> failed_{false};
};

}  // namespace pellomar::listen
