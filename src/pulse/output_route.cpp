/*
 * Rules on a sink by its API and bus, then by its port type.
 */
#include "pulse/output_route.h"

namespace pellomar {

bool routeReachesMic(const SinkDevice& sink) {
  // Tested first, so a Bluetooth sink with no port type still gives false.
  if (sink.api.starts_with("bluez") || sink.bus == "bluetooth") return false;
  if (!sink.portType) return true;
  switch (*sink.portType) {
    case PA_DEVICE_PORT_TYPE_HEADPHONES:
    case PA_DEVICE_PORT_TYPE_HEADSET:
    case PA_DEVICE_PORT_TYPE_EARPIECE:
    case PA_DEVICE_PORT_TYPE_BLUETOOTH:
      return false;
    default:
      return true;
  }
}

}  // namespace pellomar
