// Where the speech models are found when nobody names a folder.
#pragma once

#include <filesystem>
#include <optional>

namespace pellomar {

// root/Models with a development root; otherwise share/pellomar/Models beside the running
// program's bin folder, which is where an install puts them.
std::filesystem::path defaultModelsFolder(const std::optional<std::filesystem::path>& root,
                                          const std::filesystem::path& programFolder);

}  // namespace pellomar
