// Everything the desktop app takes from its environment as settings, read once in its main
// (the tests' hooks are read beside it, in test_hooks.h).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "desktop/window_plan.h"
#include "engine/engine_config.h"
#include "engine/environment.h"

namespace pellomar {

struct DesktopConfig {
  EngineConfig engine;
  std::optional<std::filesystem::path> root;  // PELLOMAR_ROOT
  WindowPlan window;                          // PELLOMAR_WINDOW
  std::vector<std::filesystem::path> feed;    // PELLOMAR_FEED
  bool debug = false;                         // PELLOMAR_DEBUG
  bool demo = false;                      // PELLOMAR_DEMO: the stand-in models, a throwaway folder
  std::filesystem::path autostartFolder;  // $XDG_CONFIG_HOME/autostart
  std::filesystem::path pipewireFolder;   // $XDG_CONFIG_HOME/pipewire/pipewire.conf.d
  std::filesystem::path logFile;          // $XDG_STATE_HOME/pellomar/pellomar.log
  std::string searchPath;                 // PATH, for the command the page shows
  std::string dateLocale;                 // LC_ALL, LC_TIME or LANG: inbox.md's dates
};

DesktopConfig desktopConfig(const Environment& environment);

// PELLOMAR_FEED's files: the value split at every ",", empty pieces dropped, nothing trimmed.
std::vector<std::filesystem::path> feedFiles(const std::optional<std::string>& value);

}  // namespace pellomar
