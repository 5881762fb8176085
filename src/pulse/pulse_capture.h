// Microphone capture on the audio server: a record stream on the default source (never
// pellomar's own virtual microphone, never a monitor), 32-bit float at the source's own rate
// and channels, in fragments of fragmentSeconds. With echo cancellation on, the microphone
// goes through an echo canceller whose reference is a second record stream on the default
// sink's monitor, and buffers come out in whole 10 ms steps.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/echo_stage.h"
#include "engine/capture.h"
#include "pulse/pulse_connection.h"
#include "pulse/sound_devices.h"

namespace pellomar {

class PulseCapture final : public Capture {
 public:
  static constexpr size_t bufferFrames = 4096;
  // The microphone's fragment, in seconds. Long enough that the server's cycle can grow to 1024
  // frames at 48 kHz (every stream's wish is rounded down to a power of two), short enough to
  // add little to the virtual microphone's delay; a fragment fixed in frames would be 256 ms at
  // 16 kHz.
  static constexpr double fragmentSeconds = 0.024;
  // The echo reference's fragment, in seconds: two microphone fragments, so the server's cycle
  // stays at the 1024 frames at 48 kHz that the microphone allows. Not the microphone's own
  // size: fragments of that size come every cycle, and the server then holds the microphone
  // back and sends it in bursts of eight. The echo stage pairs the two by the reference's
  // arrival, whatever the fragments' phase; on the private server the canceller removes
  // 37.4-37.5 dB of echo with 48 ms, as with 10 ms, and 2-4 dB with 24 ms (linux-audio-e2e).
  static constexpr double referenceSeconds = 0.048;
  // Frames of one fragment at `rate`, at most bufferFrames.
  static size_t fragmentFrames(uint32_t rate);
  // What format() promises per buffer: room for a late buffer the server sends in one piece,
  // and for the echo stage's held-back steps on top of its own maximum.
  static constexpr size_t maxBufferFrames = 4 * bufferFrames;

  PulseCapture() = default;
  ~PulseCapture() override;
  PulseCapture(const PulseCapture&) = delete;
  PulseCapture& operator=(const PulseCapture&) = delete;

  // Linux asks no permission: access means a connection to the audio server. Answers on
  // the calling thread.
  void connect(std::function<void(bool connected)> answer) override;
  // The microphone chosen now, which start() then records; mono at the virtual microphone's
  // rate when there is none (start() then says why).
  CaptureFormat format() override;

  // Echo cancellation against the default sink's monitor. Enabling opens the monitor at
  // the microphone's rate (and start() opens it afresh); false when there is no microphone
  // or sink, the canceller refuses the rate or the monitor does not start.
  bool echoCancelling() const override { return echoCancelling_; }
  bool startEchoCancelling() override;
  void stopEchoCancelling() override;

  // From the default sink: false for headphones and Bluetooth; true when it cannot tell.
  // Connects first when nothing has yet.
  bool outputReachesMic() override;
  std::optional<std::string> outputName() override;

  // Buffers arrive on libpulse's thread. Both wait for a buffer being delivered.
  void setOnBuffers(Buffers buffers) override;
  void clearOnBuffers() override;

  std::optional<std::string> start() override;
  void stop() override;

  // The source being recorded, while started.
  const std::optional<SourceDevice>& microphone() const { return microphone_; }

 private:
  bool ensureConnected();
  void pickMicrophone();
  std::optional<SinkDevice> defaultSink();
  static void read(pa_stream* stream, size_t bytes, void* self);
  static void readMonitor(pa_stream* stream, size_t bytes, void* self);
  // A new canceller and monitor stream for the microphone chosen; the failure otherwise.
  std::optional<std::string> openEchoCancelling();
  void closeEchoCancelling();

  std::unique_ptr<PulseConnection> connection_;
  std::string failure_;  // why there is no connection
  std::optional<SourceDevice> microphone_;
  bool chosen_ = false;  // microphone_ (or its absence) holds what format() reported
  std::string noMicrophone_;
  pa_stream* stream_ = nullptr;
  int channels_ = 0;  // of the stream, for the loop's thread
  Buffers tap_;       // under the loop's lock once connected
  bool echoCancelling_ = false;
  pa_stream* monitor_ = nullptr;
  std::unique_ptr<EchoStage> echo_;  // under the loop's lock; with monitor_
};

// Makes the capture instances the engine asks for.
CaptureFactory pulseCaptures();

}  // namespace pellomar
