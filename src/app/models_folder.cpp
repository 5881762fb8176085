/*
 * Builds the default models folder from paths alone, without looking at the disk; a program in
 * /usr/bin gives /usr/share/pellomar/Models.
 */
#include "app/models_folder.h"

namespace pellomar {

std::filesystem::path defaultModelsFolder(const std::optional<std::filesystem::path>& root,
                                          const std::filesystem::path& programFolder) {
  if (root) return *root / "Models";
  return programFolder.parent_path() / "share" / "pellomar" / "Models";
}

}  // namespace pellomar
