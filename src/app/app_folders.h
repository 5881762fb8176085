// Where the desktop app finds its page, its models and the paths it shows the page, worked out
// once at launch from the running program's folder. An install and a build tree look alike:
//
//   bin/pellomar, bin/pellomar-mcp
//   share/pellomar/UI                               the page
//   share/pellomar/Models                           the speech models
//   share/pellomar/mic/pellomar-microphone.conf     the virtual microphone's server fragment
//
// A development root (PELLOMAR_ROOT) replaces the page with ROOT/ui/dist, where the page's
// build puts it, and the models with ROOT/Models.
#pragma once

#include <filesystem>
#include <optional>

namespace pellomar {

struct AppFolders {
  std::filesystem::path ui;
  std::filesystem::path models;
  std::filesystem::path mcp;
  std::filesystem::path micFragment;
};

AppFolders appFolders(const std::optional<std::filesystem::path>& root,
                      const std::filesystem::path& programFolder);

}  // namespace pellomar
