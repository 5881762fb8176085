// What start-up does about the virtual microphone, decided from what the audio server is and
// what it already has. PipeWire loads the device itself from its config fragment; a plain
// PulseAudio server has no such fragment, so pellomar makes the same pair there: a null sink
// to play into and a source remapped from its monitor for recorders.
#pragma once

#include <string>
#include <string_view>

namespace pellomar {

enum class AudioServerKind {
  pipewire,    // PipeWire through its pulse server
  pulseaudio,  // a plain PulseAudio daemon
};

// From pa_server_info's server_name: PipeWire's pulse server names itself "PulseAudio (on
// PipeWire 0.3.65)", a PulseAudio daemon "pulseaudio".
AudioServerKind audioServerKind(std::string_view serverName);

enum class VirtualMicPlan {
  ready,         // both sides are there: nothing to do
  loadPair,      // load the null sink, then the source on its monitor
  loadSource,    // the sink is left from an earlier start; only the source is missing
  notInstalled,  // say the device is not installed (mic/install makes it)
};

VirtualMicPlan virtualMicPlan(AudioServerKind server, bool sinkPresent, bool sourcePresent);

// The module arguments that make the pair: mono 32-bit float at virtualMicRate, named as the
// PipeWire fragment names them.
std::string nullSinkArguments();
std::string remapSourceArguments();

}  // namespace pellomar
