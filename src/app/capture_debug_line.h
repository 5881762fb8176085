// The debug line written each time capture starts.
#pragma once

#include <optional>
#include <string>

#include "app/capture.h"

namespace pellomar {

// "mic: " + the format's description + ", voice processing true|false, output " + the output
// device's name, or "?" without one.
std::string captureDebugLine(const CaptureFormat& format, bool voiceProcessing,
                             const std::optional<std::string>& outputName);

}  // namespace pellomar
