// Where the desktop app finds its page, its models and the paths it shows the page, worked out
// once at launch from the running program's folder. An install and a build tree look alike:
//
//   bin/pellomar, bin/pellomar-mcp
//   share/pellomar/UI                               the page
//   share/pellomar/Models                           the speech models
//   share/pellomar/mic/pellomar-microphone.conf     the virtual microphone's server fragment
//
// The models are looked for in the user's folder (Models in the data folder, where
// fetch-models puts them) before the installed ones. A development root (PELLOMAR_ROOT)
// replaces the page with ROOT/ui/dist, where the page's build puts it, and the models with
// ROOT/Models.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pellomar {

struct AppFolders {
  std::filesystem::path ui;
  std::filesystem::path models;
  std::string fetchModels;  // the command that fetches the models, for the page to show
  std::filesystem::path mcp;
  std::filesystem::path micFragment;
};

// searchPath is PATH, which tells whether the fetch command can be given by its name.
AppFolders appFolders(const std::optional<std::filesystem::path>& root,
                      const std::filesystem::path& programFolder,
                      const std::filesystem::path& dataFolder, std::string_view searchPath);

}  // namespace pellomar
