/*
 * Works out each path from the program's own folder or the development root; the page, the MCP
 * program and the fragment are named without checking that they exist.
 */
#include "desktop/app_folders.h"

#include <system_error>

#include "engine/models_folder.h"

namespace pellomar {

namespace fs = std::filesystem;

AppFolders appFolders(const std::optional<fs::path>& root, const fs::path& programFolder,
                      const fs::path& dataFolder, std::string_view searchPath) {
  std::error_code ignored;
  // Made absolute once, so a later change of the working folder moves nothing.
  std::optional<fs::path> base;
  if (root) base = fs::absolute(*root, ignored);
  fs::path program = fs::absolute(programFolder, ignored);
  // The parent of the program's folder is the install prefix: /opt/p/bin gives
  // /opt/p/share/pellomar. A trailing slash would make the parent bin itself.
  fs::path share = program.parent_path() / "share" / "pellomar";
  AppFolders folders;
  folders.ui = base ? *base / "ui" / "dist" : share / "UI";
  folders.models = defaultModelsFolder(base, program, userModelsFolder(dataFolder));
  folders.fetchModels = fetchModelsCommand(base, program, searchPath);
  folders.mcp = program / "pellomar-mcp";
  folders.micFragment = share / "mic" / "pellomar-microphone.conf";
  return folders;
}

}  // namespace pellomar
