// Where the speech models are found when nobody names a folder.
#pragma once

#include <filesystem>

namespace pellomar {

// $PELLOMAR_ROOT/Models when that variable is set; otherwise share/pellomar/Models beside the
// running program's bin folder, which is where an install puts them.
std::filesystem::path defaultModelsFolder();

}  // namespace pellomar
