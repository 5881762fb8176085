/*
 * Finds the running executable's folder through Linux's /proc/self/exe link, giving nothing when
 * the link cannot be read.
 */
#include "system/program_folder.h"

#include <system_error>

namespace pellomar {

std::optional<std::filesystem::path> runningProgramFolder() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  return self.parent_path();
}

}  // namespace pellomar
