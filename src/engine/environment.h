// The one place a program reads its PELLOMAR_* settings: into the config records, which are
// then handed down. Nothing below reads the environment.
#pragma once

#include <filesystem>
#include <optional>

#include "common/environment.h"
#include "engine/engine_config.h"

namespace pellomar {

// PELLOMAR_DEBUG and PELLOMAR_PLAIN_MIC count when set to anything, the empty text included;
// PELLOMAR_MIC_THRESHOLD when its whole value is one number (as decimalNumber reads it);
// PELLOMAR_STRICT=1 switches strict owner mode on and PELLOMAR_LOW_LATENCY=1 the virtual
// microphone's low-latency gate (any other value leaves either off). The rest keep their
// defaults.
EngineConfig engineConfig(const Environment& environment);

// PELLOMAR_ROOT, the development folder that replaces the installed assets.
std::optional<std::filesystem::path> developmentRoot(const Environment& environment);

}  // namespace pellomar
