#include "pulse/webrtc_echo_canceller.h"

#include <webrtc/modules/audio_processing/include/audio_processing.h>

namespace pellomar {

std::unique_ptr<WebrtcEchoCanceller> WebrtcEchoCanceller::create(int rate) {
  if (rate < 8000 || rate > 192000 || rate % 100 != 0) return nullptr;
  webrtc::Config config;
  // Its own estimate of the echo's delay, since the monitor's lead over the microphone is
  // only roughly known; the longer filter for rooms with a long tail.
  config.Set<webrtc::DelayAgnostic>(new webrtc::DelayAgnostic(true));
  config.Set<webrtc::ExtendedFilter>(new webrtc::ExtendedFilter(true));
  std::unique_ptr<webrtc::AudioProcessing> apm(webrtc::AudioProcessing::Create(config));
  if (!apm) return nullptr;
  // Set up once here, so that no step reconfigures (and allocates) on the capture thread.
  webrtc::StreamConfig mono(rate, 1);
  webrtc::ProcessingConfig streams{{mono, mono, mono, mono}};
  if (apm->Initialize(streams) != webrtc::AudioProcessing::kNoError) return nullptr;
  if (apm->echo_cancellation()->enable_drift_compensation(false) !=
          webrtc::AudioProcessing::kNoError ||
      apm->echo_cancellation()->Enable(true) != webrtc::AudioProcessing::kNoError)
    return nullptr;
  return std::unique_ptr<WebrtcEchoCanceller>(new WebrtcEchoCanceller(std::move(apm), rate));
}

WebrtcEchoCanceller::WebrtcEchoCanceller(std::unique_ptr<webrtc::AudioProcessing> apm, int rate)
    : apm_(std::move(apm)),
      rate_(rate),
      step_(static_cast<size_t>(rate / 100)),
      reverseOut_(step_) {}

WebrtcEchoCanceller::~WebrtcEchoCanceller() = default;

void WebrtcEchoCanceller::reference(std::span<const float> step) {
  if (step.size() != step_) return;
  webrtc::StreamConfig mono(rate_, 1);
  const float* in[] = {step.data()};
  float* out[] = {reverseOut_.data()};  // unused: only the analysis matters
  apm_->ProcessReverseStream(in, mono, mono, out);
}

void WebrtcEchoCanceller::process(std::span<float> step) {
  if (step.size() != step_) return;
  webrtc::StreamConfig mono(rate_, 1);
  float* channel[] = {step.data()};
  // Required before every step; the delay-agnostic estimate takes over from it.
  apm_->set_stream_delay_ms(0);
  apm_->ProcessStream(channel, mono, mono, channel);
}

}  // namespace pellomar
