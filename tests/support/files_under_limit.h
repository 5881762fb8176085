// Runs a file operation in a child process whose files may not grow past a size, the way a
// full disk stops a write part way through.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>

namespace pellomar::testing {

// Whether `operation` returned true in a child whose file size limit is `limit` bytes.
template <class Operation>
bool underFileSizeLimit(size_t limit, Operation&& operation) {
  pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    // Ignored, the signal becomes a short write or EFBIG instead of ending the child.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit rl{static_cast<rlim_t>(limit), RLIM_INFINITY};
    if (::setrlimit(RLIMIT_FSIZE, &rl) != 0) ::_exit(2);
    ::_exit(operation() ? 1 : 0);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

}  // namespace pellomar::testing
