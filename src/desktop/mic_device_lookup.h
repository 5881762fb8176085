// Whether the virtual microphone device is present in the audio system.
#pragma once

namespace pellomar {

class MicDeviceLookup {
 public:
  virtual ~MicDeviceLookup() = default;
  virtual bool present() const = 0;
  // Whether a copy of the device's fragment is in place for the audio server to load at its
  // next start: installed, and not there yet only because the server has not restarted.
  virtual bool awaitingRestart() const { return false; }
};

// Until the audio server is asked, the device counts as absent.
class NoMicDevice final : public MicDeviceLookup {
 public:
  bool present() const override { return false; }
};

}  // namespace pellomar
