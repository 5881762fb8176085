// The debug line written each time capture starts.
#pragma once

#include <optional>
#include <string>

#include "engine/capture.h"

namespace pellomar {

// "mic: " + the format's description + ", echo cancellation true|false, output " + the output
// device's name, or "?" without one.
std::string captureDebugLine(const CaptureFormat& format, bool echoCancelling,
                             const std::optional<std::string>& outputName);

}  // namespace pellomar
