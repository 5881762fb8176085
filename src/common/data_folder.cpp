#include "common/data_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace pellomar {
namespace {

std::filesystem::path homeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/";
}

}  // namespace

std::filesystem::path dataFolder() {
  // XDG says a relative value is invalid and must be ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::filesystem::path base =
      (xdg && *xdg == '/') ? std::filesystem::path(xdg) : homeFolder() / ".local" / "share";
  return base / "pellomar";
}

std::filesystem::path cacheFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  std::filesystem::path base =
      (xdg && *xdg == '/') ? std::filesystem::path(xdg) : homeFolder() / ".cache";
  return base / "pellomar";
}

bool ensureDataFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return true;
  std::filesystem::create_directories(folder.parent_path(), ec);
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return std::filesystem::is_directory(folder, ec);
}

}  // namespace pellomar
