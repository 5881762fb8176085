// How the owner-only virtual microphone is fed.
#pragma once

#include <optional>
#include <string>

namespace pellomar {

// The virtual device's own rate in Hz: the server makes the device at it (as
// mic/pellomar-microphone.conf does on PipeWire), and pellomar plays into it at it.
inline constexpr int virtualMicRate = 48000;

struct VirtualMicConfig {
  std::optional<float> threshold;   // the live gate's owner threshold; absent: the gate's own
  int outputRate = virtualMicRate;  // Hz of the stream played into the virtual device
  // The live gate's low-latency mode: little delay, owner onsets cut, visitors passed longer.
  bool lowLatency = false;

  // Why the record cannot be used, in words for the user; nothing when it can.
  std::optional<std::string> validate() const;
  std::string toString() const;
};

}  // namespace pellomar
