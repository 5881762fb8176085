#include "engine/virtual_mic_config.h"

#include <cmath>
#include <locale>
#include <sstream>

#include "core/samples.h"

namespace pellomar {

std::optional<std::string> VirtualMicConfig::validate() const {
  if (threshold && !std::isfinite(*threshold))
    return "the virtual microphone's threshold must be a finite number";
  // A fed file reaches the device by repeating each model sample, so the rates must divide.
  if (outputRate <= 0 || outputRate % sampleRate != 0)
    return "the virtual microphone's rate must be a multiple of " + std::to_string(sampleRate) +
           " Hz";
  return std::nullopt;
}

std::string VirtualMicConfig::toString() const {
  std::ostringstream s;
  s.imbue(std::locale::classic());
  s << "VirtualMicConfig(threshold=";
  if (threshold)
    s << *threshold;
  else
    s << "default";
  s << ", outputRate=" << outputRate << ", lowLatency=" << (lowLatency ? "true" : "false") << ")";
  return s.str();
}

}  // namespace pellomar
