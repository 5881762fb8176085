// pellomar-mcp: read-only access to the owner's voice inbox for agent hosts, over stdio.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string_view>

#include "common/data_folder.h"
#include "common/version.h"
#include "mcp/server.h"

namespace {

constexpr const char* usage =
    "usage: pellomar-mcp\n"
    "\n"
    "The Model Context Protocol server of the owner's voice inbox. An agent host starts it\n"
    "with no arguments and speaks MCP to it over standard input and output. It offers two\n"
    "read-only tools, get_inbox and search_inbox, on inbox.jsonl in the data folder,\n"
    "$XDG_DATA_HOME/pellomar or ~/.local/share/pellomar, and records each connecting agent\n"
    "in agents.json there. A host's configuration needs only the program's full path:\n"
    "\n"
    "  {\"mcpServers\": {\"pellomar\": {\"command\": \"/usr/bin/pellomar-mcp\"}}}\n"
    "\n"
    "  -h, --help     this text\n"
    "  --version      the version\n";

// What a lone --help or --version asks for; anything else is the server's to ignore, as it
// always was for hosts that pass arguments.
int printed(std::string_view argument) {
  if (argument == "-h" || argument == "--help") {
    std::fputs(usage, stdout);
  } else if (argument == "--version") {
    std::printf("pellomar-mcp %.*s\n", static_cast<int>(pellomar::version().size()),
                pellomar::version().data());
  } else {
    return -1;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2)
    if (int status = printed(argv[1]); status >= 0) return status;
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
