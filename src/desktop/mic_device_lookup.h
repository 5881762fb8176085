// Whether the virtual microphone device is present in the audio system.
#pragma once

namespace pellomar {

class MicDeviceLookup {
 public:
  virtual ~MicDeviceLookup() = default;
  virtual bool present() const = 0;
};

// Until the audio server is asked, the device counts as absent.
class NoMicDevice final : public MicDeviceLookup {
 public:
  bool present() const override { return false; }
};

}  // namespace pellomar
