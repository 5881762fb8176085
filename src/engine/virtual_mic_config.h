// How the owner-only virtual microphone is fed.
#pragma once

#include <optional>
#include <string>

namespace pellomar {

struct VirtualMicConfig {
  std::optional<float> threshold;  // the live gate's owner threshold; absent: the gate's own
  int outputRate = 48000;          // Hz of the stream played into the virtual device

  // Why the record cannot be used, in words for the user; nothing when it can.
  std::optional<std::string> validate() const;
  std::string toString() const;
};

}  // namespace pellomar
