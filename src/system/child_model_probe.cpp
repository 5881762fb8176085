/*
 * Checks a model by running a separate checker program on it and turning the way that child ends
 * into an answer: nothing when it passed or could not be started, otherwise a sentence saying what
 * went wrong. The checker is looked for relative to the running program's folder. The child's
 * stderr comes back through a pipe, read until it closes or time runs out, and only then is the
 * child reaped.
 */
#include "system/child_model_probe.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <vector>

#include "system/program_folder.h"

extern char** environ;

namespace pellomar {
namespace {

namespace fs = std::filesystem;

// The last non-empty line the child printed, which is where sherpa-onnx says what went wrong.
std::string lastLine(const std::string& text) {
  // For "a\nbad file\n\n", end is 9 (the last 'e') and the newline found before it is at 1, so
  // start is 2 and the result is "bad file".
  size_t end = text.find_last_not_of(" \t\r\n");
  if (end == std::string::npos) return {};
  size_t start = text.rfind('\n', end);
  start = start == std::string::npos ? 0 : start + 1;
  std::string line = text.substr(start, end - start + 1);
  if (line.size() > 300) line = line.substr(0, 300) + "...";
  return line;
}

}  // namespace

std::optional<fs::path> ChildModelProbe::findChecker(const fs::path& programFolder) {
  for (fs::path candidate :
       {programFolder / "pellomar-model-check",
        programFolder.parent_path() / "libexec" / "pellomar" / "pellomar-model-check"}) {
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

std::optional<ChildModelProbe> ChildModelProbe::forThisProgram() {
  auto folder = runningProgramFolder();
  if (!folder) return std::nullopt;
  auto checker = findChecker(*folder);
  if (!checker) return std::nullopt;
  return ChildModelProbe(*checker);
}

std::optional<std::string> ChildModelProbe::probe(ModelKind kind, const Models& models) const {
  std::vector<std::string> args{checker_.string()};
  switch (kind) {
    case ModelKind::vad:
      args.insert(args.end(), {"vad", models.vad});
      break;
    case ModelKind::speaker:
      args.insert(args.end(), {"speaker", models.speaker});
      break;
    case ModelKind::recognizer:
      args.insert(args.end(), {"recognizer", models.asrDir});
      break;
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int err[2];
  // Close-on-exec keeps both pipe ends out of the child, except for the copy dup2 makes on its
  // stderr. The parent closes its own write end after the spawn, or the read loop would never see
  // end of file.
  if (::pipe2(err, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  pid_t pid;
  int rc = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(err[1]);
  if (rc != 0) {
    ::close(err[0]);
    return std::nullopt;
  }

  // A real recognizer takes seconds to load; a probe that hangs is stopped after two minutes.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  std::string output;
  bool timedOut = false;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    pollfd p{err[0], POLLIN, 0};
    int n = ::poll(&p, 1, static_cast<int>(left.count()));
    if (n < 0 && errno == EINTR) continue;
    // A poll that runs out returns 0 and goes back to the deadline check, which is where timedOut
    // gets set.
    if (n <= 0) continue;
    char buf[4096];
    ssize_t got = ::read(err[0], buf, sizeof buf);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    // Past 64 KiB the text is dropped but still read, so a child that prints a lot does not block
    // on a full pipe.
    if (output.size() < (1 << 16)) output.append(buf, static_cast<size_t>(got));
  }
  ::close(err[0]);
  // The kill comes before the wait, which would otherwise block for as long as the child hangs.
  if (timedOut) ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }

  if (timedOut) return std::string("loading the model did not finish");
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return std::nullopt;
  std::string why = WIFSIGNALED(status) ? "the model is malformed (loading or running it crashed)"
                                        : "the model is malformed or not supported";
  if (auto line = lastLine(output); !line.empty()) why += " (" + line + ")";
  return why;
}

}  // namespace pellomar
