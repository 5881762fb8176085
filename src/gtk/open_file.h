// Opening a file with the desktop's default application for its type, as a file manager would.
#pragma once

#include <filesystem>
#include <optional>

#include "common/error.h"

namespace pellomar {

std::optional<Error> openWithDefaultApplication(const std::filesystem::path& file);

}  // namespace pellomar
