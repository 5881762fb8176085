/*
 * Bundles the virtual microphone's device with the three factories; the device is prepared first,
 * since braced initializers run in the order written.
 */
#include "pulse/pulse_services.h"

#include "pulse/pulse_capture.h"
#include "pulse/pulse_output_device.h"
#include "pulse/pulse_route_watch.h"

namespace pellomar {

PulseServices pulseServices(const VirtualMicConfig& mic, const ModelProbe* probe) {
  return {.device = VirtualMicDevice::prepare(),
          .micFeeds = pulseMicFeeds(mic, probe),
          .captures = pulseCaptures(),
          .routes = pulseRouteWatches()};
}

}  // namespace pellomar
