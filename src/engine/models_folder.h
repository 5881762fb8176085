// Where the speech models are found when nobody names a folder, and the command that fetches
// them when they are not there.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

// The user's models folder, Models in the data folder: where fetch-models puts them.
std::filesystem::path userModelsFolder(const std::filesystem::path& dataFolder);

// Whether a folder holds models. fetch-models puts a folder in place only once it is whole, so
// the voice-activity model stands for the rest; a damaged set is named by the load's error.
bool holdsModels(const std::filesystem::path& folder);

// The model files the folder lacks, by their paths inside it, the recognizer's four files as
// its folder when it lacks them all; empty when every file is there.
std::vector<std::string> missingModelFiles(const std::filesystem::path& folder);

// root/Models with a development root; otherwise the user's models folder when it holds
// models, else share/pellomar/Models beside the running program's bin folder, which is where an
// install puts them.
std::filesystem::path defaultModelsFolder(const std::optional<std::filesystem::path>& root,
                                          const std::filesystem::path& programFolder,
                                          const std::filesystem::path& userFolder);

// The exact command that fetches the models into the folder looked in first, for the owner
// to paste into a terminal:
//  - with a development root, ROOT/scripts/fetch-models ROOT/Models;
//  - beside the program (an install's bin/pellomar-fetch-models, or a build tree's link to
//    scripts/fetch-models), that file: by name when searchPath (PATH) finds that very file,
//    else by its real path;
//  - else pellomar-fetch-models.
std::string fetchModelsCommand(const std::optional<std::filesystem::path>& root,
                               const std::filesystem::path& programFolder,
                               std::string_view searchPath);

}  // namespace pellomar
