// Not a Google Benchmark: what the inbox does when the disk fills and when the program is
// killed in the middle of a burst of packets. Prints, for a disk that fills up (a file size
// limit, as a small filesystem gives), how many packets were stored, refused with a reason (the
// page keeps those and sends them again) and lost; and, over kills at random moments, in how
// many runs inbox.jsonl and inbox.md agree once the next start has repaired inbox.md.
//
//   bench-inbox_faults [KILLS]
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "inbox/inbox.h"

namespace fs = std::filesystem;
using nlohmann::json;
using pellomar::Inbox;

namespace {

json packet(int n) {
  return {{"id", "p" + std::to_string(n)},
          {"ts", "2025-06-18T09:30:00.000Z"},
          {"importance", 2},
          {"category", "note"},
          {"summary", "Packet " + std::to_string(n) + " " + std::string(600, 'x')},
          {"raw_clean", std::string(300, 'y')},
          {"facts", json::array()},
          {"promises", json::array()},
          {"channel", "standard"}};
}

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// Packets in inbox.jsonl, and whole blocks in inbox.md (a torn last one does not count).
std::pair<int, int> counts(const fs::path& folder) {
  int lines = 0, blocks = 0;
  std::istringstream jsonl(read(folder / "inbox.jsonl"));
  for (std::string line; std::getline(jsonl, line);) lines += !line.empty();
  std::string md = read(folder / "inbox.md");
  for (size_t at = md.find("\n## "); at != std::string::npos; at = md.find("\n## ", at + 1))
    ++blocks;
  if (!md.empty() && !md.ends_with("\n\n")) --blocks;
  return {lines, blocks};
}

fs::path freshFolder(const fs::path& root, const std::string& name) {
  fs::path folder = root / name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

void fullDisk(const fs::path& root) {
  const int packets = 300;
  fs::path folder = freshFolder(root, "full");
  int stored = 0, refused = 0;
  pid_t child = fork();
  if (child == 0) {
    // A file may grow to 200 KiB: the disk is full for every write past it.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{200 * 1024, 200 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    Inbox inbox(folder, "en_US_POSIX");
    int refusedHere = 0;
    for (int n = 0; n < packets; ++n) refusedHere += inbox.add(packet(n)).has_value();
    _exit(refusedHere > 255 ? 255 : refusedHere);
  }
  int status = 0;
  waitpid(child, &status, 0);
  refused = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  auto [lines, blocks] = counts(folder);
  stored = lines;
  std::printf("a disk that fills up, %d packets of about 1 KiB:\n", packets);
  std::printf("  stored %d, refused with a reason %d, lost %d; inbox.md holds %d blocks\n", stored,
              refused, packets - stored - refused, blocks);
}

void kills(const fs::path& root, int runs) {
  std::mt19937 random(20261219);
  std::uniform_int_distribution<int> micros(200, 20000);
  int agree = 0, agreeBefore = 0;
  long packets = 0;
  for (int run = 0; run < runs; ++run) {
    fs::path folder = freshFolder(root, "kill");
    pid_t child = fork();
    if (child == 0) {
      Inbox inbox(folder, "en_US_POSIX");
      for (int n = 0;; ++n) inbox.add(packet(n));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(micros(random)));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    auto before = counts(folder);
    agreeBefore += before.first == before.second;
    Inbox(folder, "en_US_POSIX").repair();
    auto [lines, blocks] = counts(folder);
    agree += lines == blocks;
    packets += lines;
  }
  std::printf("killed with SIGKILL during a burst, %d runs (%ld packets in all):\n", runs, packets);
  std::printf(
      "  the two files agree in %d of %d right after the kill, in %d of %d after the "
      "next start\n",
      agreeBefore, runs, agree, runs);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::atoi(argv[1]) : 100;
  std::string pattern = (fs::temp_directory_path() / "pellomar-inbox-faults.XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  fs::path root = pattern;
  fullDisk(root);
  kills(root, runs);
  fs::remove_all(root);
  return 0;
}
