/*
 * Joins the capture format, the voice processing flag and the output device's name into one line
 * of text, without printing it.
 */
#include "app/capture_debug_line.h"

namespace pellomar {

std::string captureDebugLine(const CaptureFormat& format, bool voiceProcessing,
                             const std::optional<std::string>& outputName) {
  return "mic: " + format.description + ", voice processing " +
         (voiceProcessing ? "true" : "false") + ", output " + outputName.value_or("?");
}

}  // namespace pellomar
