// Where the running program lives, so a build tree and an install find their files alike.
#pragma once

#include <filesystem>
#include <optional>

namespace pellomar {

// The folder of the running executable; nothing when the system will not say.
std::optional<std::filesystem::path> runningProgramFolder();

}  // namespace pellomar
