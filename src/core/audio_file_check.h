// Whether a sound file can be read, found out without reading its samples, so a tool can
// name every bad file before it spends time on the models.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pellomar {

// Why the file cannot be read as sound, in words for the user ("there is no such file",
// "format not recognised"); nothing when it can.
std::optional<std::string> audioFileProblem(const std::filesystem::path& file);

}  // namespace pellomar
