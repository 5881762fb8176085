// Which source capture records: the default one, unless that is pellomar's own virtual
// microphone or a monitor of some output; then the best other real source.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "pulse/sound_devices.h"

namespace pellomar {

// Whether a source is a microphone capture may use.
bool usableMicrophone(const SourceDevice& source);

// The default source when usable, else the usable one with the highest priority (the
// server's order breaks ties); nothing when no source is usable.
std::optional<SourceDevice> chooseMicrophone(const std::string& defaultSource,
                                             std::span<const SourceDevice> sources);

}  // namespace pellomar
