#include "pulse/pulse_capture.h"

#include <algorithm>

#include "engine/virtual_mic_config.h"
#include "pulse/microphone_choice.h"
#include "pulse/output_route.h"
#include "pulse/pulse_queries.h"
#include "pulse/webrtc_echo_canceller.h"

namespace pellomar {
namespace {

std::string describe(const SourceDevice& s) {
  std::string text = "float32 " + std::to_string(s.format.channels) + " ch " +
                     std::to_string(s.format.rate) + " Hz";
  return text + " from " + (s.description.empty() ? s.name : s.description);
}

// Ends a record stream; with the loop's lock held.
void close(pa_stream*& stream) {
  if (!stream) return;
  pa_stream_set_read_callback(stream, nullptr, nullptr);
  pa_stream_set_state_callback(stream, nullptr, nullptr);
  pa_stream_disconnect(stream);
  pa_stream_unref(stream);
  stream = nullptr;
}

}  // namespace

PulseCapture::~PulseCapture() { stop(); }

size_t PulseCapture::fragmentFrames(uint32_t rate) {
  return std::clamp<size_t>(static_cast<size_t>(rate * fragmentSeconds), 1, bufferFrames);
}

bool PulseCapture::ensureConnected() {
  if (connection_) {
    PulseConnection::Lock lock(*connection_);
    if (connection_->ready()) return true;
  }
  if (stream_) stop();
  connection_ = PulseConnection::open("pellomar", failure_);
  return connection_ != nullptr;
}

void PulseCapture::connect(std::function<void(bool connected)> answer) {
  answer(ensureConnected());
}

void PulseCapture::pickMicrophone() {
  chosen_ = true;
  microphone_.reset();
  if (!ensureConnected()) {
    noMicrophone_ = failure_;
    return;
  }
  auto defaults = serverDefaults(*connection_);
  auto all = sources(*connection_);
  if (!defaults || !all) {
    noMicrophone_ = "the audio server did not list its sources";
    return;
  }
  microphone_ = pellomar::chooseMicrophone(defaults->source, *all);
  if (!microphone_)
    noMicrophone_ = all->empty() ? "there is no microphone"
                                 : "there is no microphone, only outputs' monitors and "
                                   "pellomar's own virtual microphone";
}

CaptureFormat PulseCapture::format() {
  pickMicrophone();
  if (!microphone_) return {virtualMicRate, 1, "no microphone", maxBufferFrames};
  return {static_cast<double>(microphone_->format.rate), microphone_->format.channels,
          describe(*microphone_), maxBufferFrames};
}

std::optional<SinkDevice> PulseCapture::defaultSink() {
  // A capture made for a restart is asked before anything else has connected it.
  if (!ensureConnected()) return std::nullopt;
  auto defaults = serverDefaults(*connection_);
  if (!defaults || defaults->sink.empty()) return std::nullopt;
  return sink(*connection_, defaults->sink);
}

bool PulseCapture::outputReachesMic() {
  auto output = defaultSink();
  return !output || routeReachesMic(*output);
}

std::optional<std::string> PulseCapture::outputName() {
  auto output = defaultSink();
  if (!output) return std::nullopt;
  return output->description.empty() ? output->name : output->description;
}

void PulseCapture::setOnBuffers(Buffers buffers) {
  if (!connection_) {
    tap_ = std::move(buffers);
    return;
  }
  PulseConnection::Lock lock(*connection_);
  tap_ = std::move(buffers);
}

void PulseCapture::clearOnBuffers() {
  // Buffers are delivered under the loop's lock: holding it means none is being delivered.
  Buffers old;
  if (connection_) {
    PulseConnection::Lock lock(*connection_);
    old.swap(tap_);
  } else {
    old.swap(tap_);
  }
}

std::optional<std::string> PulseCapture::start() {
  if (stream_) return std::nullopt;
  if (!ensureConnected()) return failure_;
  if (!chosen_) pickMicrophone();
  chosen_ = false;  // the next start chooses afresh unless format() is asked first
  if (!microphone_) return noMicrophone_;
  // Afresh on every start, so no reference from before waits in the stage.
  if (echoCancelling_)
    if (auto failure = openEchoCancelling()) return "echo cancellation did not start: " + *failure;

  PulseConnection::Lock lock(*connection_);
  pa_sample_spec sampleFormat{PA_SAMPLE_FLOAT32LE, microphone_->format.rate,
                              microphone_->format.channels};
  // The source's own channel map, so the server passes its channels through unmixed.
  const pa_channel_map* map =
      pa_channel_map_valid(&microphone_->channelMap) &&
              microphone_->channelMap.channels == microphone_->format.channels
          ? &microphone_->channelMap
          : nullptr;
  stream_ = pa_stream_new(connection_->context(), "pellomar listening", &sampleFormat, map);
  if (!stream_) {
    std::string failure = connection_->lastError();
    close(monitor_);
    echo_.reset();
    return failure;
  }
  channels_ = sampleFormat.channels;
  pa_stream_set_state_callback(
      stream_, [](pa_stream*, void* c) { static_cast<PulseConnection*>(c)->signal(); },
      connection_.get());
  pa_stream_set_read_callback(stream_, &PulseCapture::read, this);
  pa_buffer_attr attr{.maxlength = static_cast<uint32_t>(-1),
                      .tlength = static_cast<uint32_t>(-1),
                      .prebuf = static_cast<uint32_t>(-1),
                      .minreq = static_cast<uint32_t>(-1),
                      .fragsize = static_cast<uint32_t>(fragmentFrames(sampleFormat.rate) *
                                                        pa_frame_size(&sampleFormat))};
  // Never moved: should the microphone go away, the server must not hand us another source,
  // which could be a monitor or our own device.
  auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_DONT_MOVE | PA_STREAM_ADJUST_LATENCY);
  std::optional<std::string> failure;
  if (pa_stream_connect_record(stream_, microphone_->name.c_str(), &attr, flags) < 0 ||
      !connection_->waitUntil([&] { return pa_stream_get_state(stream_) == PA_STREAM_READY; }))
    failure = connection_->lastError();
  if (!failure) return std::nullopt;
  close(stream_);
  close(monitor_);
  echo_.reset();
  return failure;
}

void PulseCapture::read(pa_stream* stream, size_t, void* data) {
  auto* self = static_cast<PulseCapture*>(data);
  const size_t frameSamples = static_cast<size_t>(self->channels_);
  // The server's own buffers, handed on as they are: nothing is allocated here.
  while (pa_stream_readable_size(stream) > 0) {
    const void* bytes = nullptr;
    size_t size = 0;
    if (pa_stream_peek(stream, &bytes, &size) < 0 || size == 0) return;
    // No bytes with a size is a hole in the stream: nothing to deliver.
    size_t samples = size / sizeof(float) / frameSamples * frameSamples;
    std::span data(static_cast<const float*>(bytes), bytes ? samples : 0);
    if (self->echo_) {
      // The stage takes a bounded number of frames at a time.
      const size_t piece = self->echo_->maxFrames() * frameSamples;
      for (size_t at = 0; at < data.size(); at += piece) {
        AudioBuffer cleaned = self->echo_->process(
            AudioBuffer{data.subspan(at, std::min(piece, data.size() - at)), self->channels_});
        if (cleaned.frames() > 0 && self->tap_) self->tap_(cleaned);
      }
    } else if (!data.empty() && self->tap_) {
      self->tap_(AudioBuffer{data, self->channels_});
    }
    pa_stream_drop(stream);
  }
}

void PulseCapture::readMonitor(pa_stream* stream, size_t, void* data) {
  auto* self = static_cast<PulseCapture*>(data);
  while (pa_stream_readable_size(stream) > 0) {
    const void* bytes = nullptr;
    size_t size = 0;
    if (pa_stream_peek(stream, &bytes, &size) < 0 || size == 0) return;
    // A hole is left out: the stage realigns should it grow past its tolerance.
    if (bytes && self->echo_)
      self->echo_->reference(std::span(static_cast<const float*>(bytes), size / sizeof(float)));
    pa_stream_drop(stream);
  }
}

std::optional<std::string> PulseCapture::openEchoCancelling() {
  closeEchoCancelling();
  auto output = defaultSink();
  if (!output || output->monitor.empty()) return "there is no output to take the echo from";
  const uint32_t rate = microphone_->format.rate;
  auto canceller = WebrtcEchoCanceller::create(static_cast<int>(rate));
  if (!canceller) return "the echo canceller does not take " + std::to_string(rate) + " Hz";
  // Every buffer the two streams need, made here: the callbacks allocate nothing.
  auto stage = std::make_unique<EchoStage>(std::move(canceller), rate, microphone_->format.channels,
                                           2 * bufferFrames);

  PulseConnection::Lock lock(*connection_);
  // Mono at the microphone's rate: the server mixes the sink's channels down.
  pa_sample_spec sampleFormat{PA_SAMPLE_FLOAT32LE, rate, 1};
  monitor_ =
      pa_stream_new(connection_->context(), "pellomar echo reference", &sampleFormat, nullptr);
  if (!monitor_) return connection_->lastError();
  echo_ = std::move(stage);
  pa_stream_set_state_callback(
      monitor_, [](pa_stream*, void* c) { static_cast<PulseConnection*>(c)->signal(); },
      connection_.get());
  pa_stream_set_read_callback(monitor_, &PulseCapture::readMonitor, this);
  pa_buffer_attr attr{.maxlength = static_cast<uint32_t>(-1),
                      .tlength = static_cast<uint32_t>(-1),
                      .prebuf = static_cast<uint32_t>(-1),
                      .minreq = static_cast<uint32_t>(-1),
                      .fragsize = static_cast<uint32_t>(
                          static_cast<size_t>(rate * referenceSeconds) * sizeof(float))};
  // Never moved: another source in its place would be cancelled from the microphone.
  auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_DONT_MOVE | PA_STREAM_ADJUST_LATENCY);
  if (pa_stream_connect_record(monitor_, output->monitor.c_str(), &attr, flags) < 0 ||
      !connection_->waitUntil([&] { return pa_stream_get_state(monitor_) == PA_STREAM_READY; })) {
    std::string failure = connection_->lastError();
    close(monitor_);
    echo_.reset();
    return failure;
  }
  return std::nullopt;
}

void PulseCapture::closeEchoCancelling() {
  if (!connection_ || (!monitor_ && !echo_)) return;
  PulseConnection::Lock lock(*connection_);
  close(monitor_);
  echo_.reset();
}

bool PulseCapture::startEchoCancelling() {
  if (echoCancelling_) return true;
  if (!ensureConnected()) return false;
  if (!chosen_) pickMicrophone();
  if (!microphone_ || openEchoCancelling()) return false;
  echoCancelling_ = true;
  return true;
}

void PulseCapture::stopEchoCancelling() {
  echoCancelling_ = false;
  closeEchoCancelling();
}

void PulseCapture::stop() {
  if (!connection_) return;
  PulseConnection::Lock lock(*connection_);
  close(stream_);
  close(monitor_);
  echo_.reset();
}

CaptureFactory pulseCaptures() {
  return [] { return std::make_unique<PulseCapture>(); };
}

}  // namespace pellomar
