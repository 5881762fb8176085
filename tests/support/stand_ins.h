// What may sit where a data file belongs and must never be read or written as one: a link to
// a file outside the data folder, a link to /dev/zero (it never ends) and a FIFO (opening it
// waits for a writer). The FIFO comes last: a reader that still opens it blocks there.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace pellomar::testing {

struct StandIn {
  const char* name;
  // Puts the stand-in at `at`; a link to a file points at `elsewhere`.
  bool (*place)(const std::filesystem::path& at, const std::filesystem::path& elsewhere);
};

inline std::vector<StandIn> standIns() {
  return {
      {"link to a file elsewhere",
       [](const std::filesystem::path& at, const std::filesystem::path& elsewhere) {
         return ::symlink(elsewhere.c_str(), at.c_str()) == 0;
       }},
      {"link to /dev/zero",
       [](const std::filesystem::path& at, const std::filesystem::path&) {
         return ::symlink("/dev/zero", at.c_str()) == 0;
       }},
      {"FIFO", [](const std::filesystem::path& at,
                  const std::filesystem::path&) { return ::mkfifo(at.c_str(), 0600) == 0; }},
  };
}

}  // namespace pellomar::testing
