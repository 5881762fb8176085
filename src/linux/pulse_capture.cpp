/*
 * Records the chosen microphone through PulseAudio and passes the samples to the installed tap. A
 * start connects, settles on a source, opens a float32 stream on it and waits until that is ready;
 * from then on read() runs as the stream's callback and calls the tap. The stream and, once there
 * is a connection, the tap are changed under the connection's lock, because the callback uses
 * both.
 */
#include "linux/pulse_capture.h"

#include "linux/microphone_choice.h"
#include "linux/output_route.h"
#include "linux/pulse_queries.h"

namespace pellomar {
namespace {

// Gives, for example, "float32 2 ch 44100 Hz from Desk Mic", with the source's name standing in
// for an empty description.
std::string describe(const SourceDevice& s) {
  std::string text = "float32 " + std::to_string(s.format.channels) + " ch " +
                     std::to_string(s.format.rate) + " Hz";
  return text + " from " + (s.description.empty() ? s.name : s.description);
}

}  // namespace

PulseCapture::~PulseCapture() { stop(); }

// Keeps a connection that is still ready and otherwise opens a new one, leaving the reason in
// failure_ when that does not work.
bool PulseCapture::connect() {
  if (connection_) {
    PulseConnection::Lock lock(*connection_);
    if (connection_->ready()) return true;
  }
  // The lock's scope has ended by here, since the connection it refers to is about to be replaced.
  // The stream has to go first: it belongs to the old connection, and stop() locks that one.
  if (stream_) stop();
  connection_ = PulseConnection::open("pellomar", failure_);
  return connection_ != nullptr;
}

// The answer is given before this returns, on the caller's thread.
void PulseCapture::requestAccess(std::function<void(bool granted)> answer) { answer(connect()); }

void PulseCapture::pickMicrophone() {
  // Set even when no microphone is found, so a start() after format() reports the reason kept in
  // noMicrophone_ instead of choosing again.
  chosen_ = true;
  microphone_.reset();
  if (!connect()) {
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

// Chooses afresh at each call, and the next start() records from that same choice, so the format
// told here is the one its stream asks for.
CaptureFormat PulseCapture::format() {
  pickMicrophone();
  if (!microphone_) return {48000, 1, "no microphone"};
  return {static_cast<double>(microphone_->format.rate), microphone_->format.channels,
          describe(*microphone_)};
}

// Asks over the existing connection and never opens one, so there is no answer before the first
// connect().
std::optional<SinkDevice> PulseCapture::defaultSink() const {
  if (!connection_) return std::nullopt;
  auto defaults = serverDefaults(*connection_);
  if (!defaults || defaults->sink.empty()) return std::nullopt;
  return sink(*connection_, defaults->sink);
}

bool PulseCapture::outputReachesMic() const {
  auto output = defaultSink();
  // An output that cannot be determined counts as reaching the microphone.
  return !output || routeReachesMic(*output);
}

std::optional<std::string> PulseCapture::outputName() const {
  auto output = defaultSink();
  if (!output) return std::nullopt;
  return output->description.empty() ? output->name : output->description;
}

void PulseCapture::installTap(Buffers buffers) {
  if (!connection_) {
    tap_ = std::move(buffers);
    return;
  }
  PulseConnection::Lock lock(*connection_);
  tap_ = std::move(buffers);
}

void PulseCapture::removeTap() {
  // Buffers are delivered under the loop's lock: holding it means none is being delivered.
  Buffers old;
  // The old tap is swapped out and not cleared in place, so it is destroyed on return, after the
  // lock is released.
  if (connection_) {
    PulseConnection::Lock lock(*connection_);
    old.swap(tap_);
  } else {
    old.swap(tap_);
  }
}

std::optional<std::string> PulseCapture::start() {
  if (stream_) return std::nullopt;
  if (!connect()) return failure_;
  if (!chosen_) pickMicrophone();
  chosen_ = false;  // the next start chooses afresh unless format() is asked first
  if (!microphone_) return noMicrophone_;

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
  if (!stream_) return connection_->lastError();
  channels_ = sampleFormat.channels;
  // The state callback only signals the connection, at each change of state, which is when the
  // condition given to waitUntil() below can turn true.
  pa_stream_set_state_callback(
      stream_, [](pa_stream*, void* c) { static_cast<PulseConnection*>(c)->signal(); },
      connection_.get());
  pa_stream_set_read_callback(stream_, &PulseCapture::read, this);
  // The value -1 leaves a setting to the server. The fragment size is in bytes: with two channels
  // a float32 frame takes 8, so it is bufferFrames times 8.
  pa_buffer_attr attr{
      .maxlength = static_cast<uint32_t>(-1),
      .tlength = static_cast<uint32_t>(-1),
      .prebuf = static_cast<uint32_t>(-1),
      .minreq = static_cast<uint32_t>(-1),
      .fragsize = static_cast<uint32_t>(bufferFrames * pa_frame_size(&sampleFormat))};
  // Never moved: should the microphone go away, the server must not hand us another source,
  // which could be a monitor or our own device.
  auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_DONT_MOVE | PA_STREAM_ADJUST_LATENCY);
  std::optional<std::string> failure;
  if (pa_stream_connect_record(stream_, microphone_->name.c_str(), &attr, flags) < 0 ||
      !connection_->waitUntil([&] { return pa_stream_get_state(stream_) == PA_STREAM_READY; }))
    failure = connection_->lastError();
  if (!failure) return std::nullopt;
  // The error text has been taken by now, ahead of these teardown calls. The callbacks are cleared
  // before the disconnect so that none runs for a stream being given up, and the null stream_ lets
  // a later start() try again.
  pa_stream_set_read_callback(stream_, nullptr, nullptr);
  pa_stream_set_state_callback(stream_, nullptr, nullptr);
  pa_stream_disconnect(stream_);
  pa_stream_unref(stream_);
  stream_ = nullptr;
  return failure;
}

void PulseCapture::read(pa_stream* stream, size_t, void* data) {
  auto* self = static_cast<PulseCapture*>(data);
  const size_t frameSamples = static_cast<size_t>(self->channels_);
  // The server's own buffers, handed on as they are: nothing is allocated here.
  while (pa_stream_readable_size(stream) > 0) {
    const void* bytes = nullptr;
    size_t size = 0;
    // An empty peek leaves no fragment to drop, so this returns without one.
    if (pa_stream_peek(stream, &bytes, &size) < 0 || size == 0) return;
    // No bytes with a size is a hole in the stream: nothing to deliver.
    size_t samples = size / sizeof(float) / frameSamples * frameSamples;
    // Only whole frames are passed on: 28 bytes at two channels are 7 floats, of which 6 are
    // delivered. The span points into the stream's own fragment, so the tap must not keep it past
    // the call.
    if (bytes && samples > 0 && self->tap_)
      self->tap_(
          AudioBuffer{std::span(static_cast<const float*>(bytes), samples), self->channels_});
    // Holes are dropped as well, since peek returns the same fragment until it is dropped and the
    // loop would not end.
    pa_stream_drop(stream);
  }
}

// Does nothing without a stream, so it can be called twice. The connection and the tap stay for
// the next start().
void PulseCapture::stop() {
  if (!stream_) return;
  PulseConnection::Lock lock(*connection_);
  pa_stream_set_read_callback(stream_, nullptr, nullptr);
  pa_stream_set_state_callback(stream_, nullptr, nullptr);
  pa_stream_disconnect(stream_);
  pa_stream_unref(stream_);
  stream_ = nullptr;
}

CaptureFactory pulseCaptures() {
  return [] { return std::make_unique<PulseCapture>(); };
}

}  // namespace pellomar
