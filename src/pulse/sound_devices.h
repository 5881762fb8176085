// What the audio server says about its sources and sinks: the little that choosing the
// microphone and telling the output's route need.
#pragma once

#include <pulse/pulseaudio.h>

#include <cstdint>
#include <optional>
#include <string>

namespace pellomar {

struct SourceDevice {
  std::string name;         // the server's unique name
  std::string description;  // the name people see
  uint32_t index = PA_INVALID_INDEX;
  pa_sample_spec format{};  // its own rate and channels
  pa_channel_map channelMap{};
  bool monitor = false;  // plays back what a sink outputs
  int priority = -1;     // the session manager's priority.session; -1 when it has none
};

struct SinkDevice {
  std::string name;
  std::string description;
  std::string monitor;          // the source that plays back what it outputs
  std::string port;             // the active port's name; empty when it has none
  std::optional<int> portType;  // the active port's PA_DEVICE_PORT_TYPE_..., when it has one
  std::string api;              // device.api, such as "alsa" or "bluez5"
  std::string bus;              // device.bus, such as "usb" or "bluetooth"
};

struct ServerDefaults {
  std::string sink;    // empty when there is none
  std::string source;  // empty when there is none
};

}  // namespace pellomar
