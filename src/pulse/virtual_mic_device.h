// The virtual microphone as the audio server publishes it (mic/pellomar-microphone.conf on
// PipeWire, a pair of modules pellomar loads on plain PulseAudio): a source that other
// programs record from, fed through a sink of its own that only pellomar plays into. These
// names are the contract between the two.
#pragma once

#include <string>

namespace pellomar {

struct VirtualMicDeviceConfig {
  // Take PipeWire's pulse server for a plain PulseAudio one, so that the PulseAudio path runs
  // against it; only tests set it.
  bool treatAsPlainPulseAudio = false;
};

struct VirtualMicDevice {
  static constexpr const char* sourceName = "pellomar-microphone";
  static constexpr const char* inputSinkName = "pellomar-microphone-input";

  // Whether the server has the device, both its sides. False without a server. Asks the
  // server, waiting at most its answer time.
  static bool installed();

  struct Prepared {
    bool present = false;  // both sides are there now
    bool loaded = false;   // this call loaded modules for it
    std::string failure;   // which module failed to load and the server's reason; or empty
  };
  // Makes sure the device is there: on plain PulseAudio it loads what is missing, once per
  // server (the modules stay when pellomar quits, so a recorder set to the device never falls
  // back on the raw microphone); on PipeWire it only looks. Not present, with no failure,
  // means not installed, or no server.
  static Prepared prepare(const VirtualMicDeviceConfig& config = {});
};

}  // namespace pellomar
