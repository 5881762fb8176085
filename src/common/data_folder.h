// Where pellomar keeps its files: $XDG_DATA_HOME/pellomar, else ~/.local/share/pellomar.
// The app and pellomar-mcp both call this one function.
#pragma once

#include <filesystem>

namespace pellomar {

// The data folder's location; nothing is created.
std::filesystem::path dataFolder();

// Where pellomar keeps what it can always make again: $XDG_CACHE_HOME/pellomar, else
// ~/.cache/pellomar. Nothing is created.
std::filesystem::path cacheFolder();

// Creates the data folder (mode 0700) when missing; returns whether it exists afterwards.
bool ensureDataFolder(const std::filesystem::path& folder);

}  // namespace pellomar
