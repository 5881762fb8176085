// Whether what the machine plays can reach its microphone, from the default sink's route.
#pragma once

#include "pulse/sound_devices.h"

namespace pellomar {

// False for headphones, a headset or an earpiece, and for any Bluetooth device; true
// otherwise, unknown ports included.
bool routeReachesMic(const SinkDevice& sink);

}  // namespace pellomar
