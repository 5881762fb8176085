// The audio server's part of the engine's services, set up once on the main thread as a program
// starts: the virtual microphone's device made where pellomar makes it (plain PulseAudio), the
// feeders into it, capture and route watching.
#pragma once

#include "core/model_probe.h"
#include "engine/capture.h"
#include "engine/mic_feed.h"
#include "engine/route_watch.h"
#include "engine/virtual_mic_config.h"
#include "pulse/virtual_mic_device.h"

namespace pellomar {

struct PulseServices {
  VirtualMicDevice::Prepared device;  // what making the device found
  MicFeedFactory micFeeds;            // built whether or not the device is there
  CaptureFactory captures;
  RouteWatchFactory routes;
};

// Waits for the server's answers, so never on the pipeline queue or an audio thread. `probe`
// checks the speaker model each feeder loads.
PulseServices pulseServices(const VirtualMicConfig& mic, const ModelProbe* probe);

}  // namespace pellomar
