// The virtual microphone as the audio server publishes it (mic/pellomar-microphone.conf): a
// source that other programs record from, fed through a sink of its own that only pellomar
// plays into. These names are the contract between the two.
#pragma once

namespace pellomar {

struct VirtualMicDevice {
  static constexpr const char* sourceName = "pellomar-microphone";
  static constexpr const char* inputSinkName = "pellomar-microphone-input";

  // Whether the server has the device, both its sides. False without a server. Asks the
  // server, waiting at most its answer time.
  static bool installed();
};

}  // namespace pellomar
