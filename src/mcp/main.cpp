// pellomar-mcp: read-only access to the owner's voice inbox for agent hosts, over stdio.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>

#include "common/data_folder.h"
#include "mcp/server.h"

int main() {
  // Standard error must stay silent whatever happens, and a host that has gone away
  // should end us quietly instead of by a signal.
  if (int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC); null >= 0) {
    ::dup2(null, STDERR_FILENO);
    if (null != STDERR_FILENO) ::close(null);
  }
  std::signal(SIGPIPE, SIG_IGN);
  pellomar::mcp::Server server(pellomar::dataFolder());
  return pellomar::mcp::serve(server, STDIN_FILENO, STDOUT_FILENO) ? 0 : 1;
}
