// Where pellomar keeps its files, by the XDG base directory rules: the data folder
// $XDG_DATA_HOME/pellomar, else ~/.local/share/pellomar, and the cache and config folders
// alike. The one rule for the home folder and the base folders; the app, pellomar-listen and
// pellomar-mcp all go through it.
#pragma once

#include <filesystem>

#include "common/environment.h"

namespace pellomar {

// $HOME when it is set and not empty; else the home folder of the account the program runs
// as, from the password database; else "/".
std::filesystem::path homeFolder(const Environment& environment);

// The base folders. Each is its variable when that is an absolute path; unset, empty or
// relative (which XDG says to ignore), it is the folder inside the home folder that XDG names.
std::filesystem::path dataHome(const Environment& environment);    // XDG_DATA_HOME, ~/.local/share
std::filesystem::path configHome(const Environment& environment);  // XDG_CONFIG_HOME, ~/.config
std::filesystem::path cacheHome(const Environment& environment);   // XDG_CACHE_HOME, ~/.cache
std::filesystem::path stateHome(const Environment& environment);   // XDG_STATE_HOME, ~/.local/state

// The data folder's location, pellomar in the data home; nothing is created.
std::filesystem::path dataFolder(const Environment& environment = processEnvironment());

// Where pellomar keeps what it can always make again, pellomar in the cache home. Nothing is
// created.
std::filesystem::path cacheFolder(const Environment& environment = processEnvironment());

// Where pellomar keeps what is worth keeping but not the owner's data (its log), pellomar in the
// state home. Nothing is created.
std::filesystem::path stateFolder(const Environment& environment = processEnvironment());

// Creates the data folder (mode 0700) when missing; returns whether it exists afterwards.
bool ensureDataFolder(const std::filesystem::path& folder);

}  // namespace pellomar
