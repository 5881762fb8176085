/*
 * Only builds the text, from values the caller has already read from the capture; writing it is
 * left to the caller.
 */
#include "engine/capture_debug_line.h"

namespace pellomar {

std::string captureDebugLine(const CaptureFormat& format, bool echoCancelling,
                             const std::optional<std::string>& outputName) {
  return "mic: " + format.description + ", echo cancellation " +
         (echoCancelling ? "true" : "false") + ", output " + outputName.value_or("?");
}

}  // namespace pellomar
