#include "pulse/microphone_choice.h"

#include "pulse/virtual_mic_device.h"

namespace pellomar {

bool usableMicrophone(const SourceDevice& source) {
  // Recording our own device would feed the gated voice back into itself, and a monitor
  // would take the machine's playback for the owner's voice.
  return !source.monitor && source.name != VirtualMicDevice::sourceName;
}

std::optional<SourceDevice> chooseMicrophone(const std::string& defaultSource,
                                             std::span<const SourceDevice> sources) {
  const SourceDevice* best = nullptr;
  for (const SourceDevice& s : sources) {
    if (!usableMicrophone(s)) continue;
    if (s.name == defaultSource) return s;
    if (!best || s.priority > best->priority) best = &s;
  }
  if (!best) return std::nullopt;
  return *best;
}

}  // namespace pellomar
