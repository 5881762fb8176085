// The echo canceller of the WebRTC audio processing library (the 0.3 interface Debian ships),
// on mono 10 ms steps at the microphone's rate.
#pragma once

#include <memory>
#include <vector>

#include "core/echo_canceller.h"

namespace webrtc {
class AudioProcessing;
}

namespace pellomar {

class WebrtcEchoCanceller final : public EchoCanceller {
 public:
  // Null when the library refuses the rate or cannot start.
  static std::unique_ptr<WebrtcEchoCanceller> create(int rate);
  ~WebrtcEchoCanceller() override;

  size_t stepFrames() const override { return step_; }
  void reference(std::span<const float> step) override;
  void process(std::span<float> step) override;

 private:
  WebrtcEchoCanceller(std::unique_ptr<webrtc::AudioProcessing> apm, int rate);

  std::unique_ptr<webrtc::AudioProcessing> apm_;
  int rate_;
  size_t step_;
  std::vector<float> reverseOut_;
};

}  // namespace pellomar
