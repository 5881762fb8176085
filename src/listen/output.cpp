#include "listen/output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pellomar::listen {

void Output::write(std::string_view text) {
  std::lock_guard lock(mutex_);
  if (failed_) return;
  // Flushed each time: a reader sees each line as it happens, and a full disk shows here.
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
    return;
  failed_ = true;
  std::fprintf(stderr, "pellomar-listen: could not write the output: %s\n", std::strerror(errno));
}

}  // namespace pellomar::listen
