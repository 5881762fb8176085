#include "common/data_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace pellomar {

namespace fs = std::filesystem;

namespace {

// An empty value fails the test for a leading slash, so it falls back to the home folder like an
// unset one.
fs::path baseFolder(const Environment& environment, std::string_view variable,
                    const fs::path& inHome) {
  // XDG says a relative value is invalid and must be ignored.
  if (auto value = environment(variable); value && value->starts_with('/')) return *value;
  return homeFolder(environment) / inHome;
}

}  // namespace

fs::path homeFolder(const Environment& environment) {
  if (auto home = environment("HOME"); home && !home->empty()) return *home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  return "/";
}

fs::path dataHome(const Environment& environment) {
  return baseFolder(environment, "XDG_DATA_HOME", fs::path(".local") / "share");
}

fs::path configHome(const Environment& environment) {
  return baseFolder(environment, "XDG_CONFIG_HOME", ".config");
}

fs::path cacheHome(const Environment& environment) {
  return baseFolder(environment, "XDG_CACHE_HOME", ".cache");
}

fs::path stateHome(const Environment& environment) {
  return baseFolder(environment, "XDG_STATE_HOME", fs::path(".local") / "state");
}

fs::path dataFolder(const Environment& environment) { return dataHome(environment) / "pellomar"; }

fs::path cacheFolder(const Environment& environment) { return cacheHome(environment) / "pellomar"; }

fs::path stateFolder(const Environment& environment) { return stateHome(environment) / "pellomar"; }

bool ensureDataFolder(const fs::path& folder) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  // An error here is not checked, because mkdir then fails for want of the parent. Only the last
  // folder is made with mode 0700.
  fs::create_directories(folder.parent_path(), ec);
  // Another program may have created the folder since the first check, so EEXIST is accepted; the
  // final test rejects a plain file of that name.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return fs::is_directory(folder, ec);
}

}  // namespace pellomar
