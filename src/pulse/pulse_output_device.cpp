/*
 * Plays the samples that `pull` produces into a named sink, over a connection opened by start()
 * and closed by stop(). The server drives the flow: each request for data reaches write() on the
 * loop's thread, which has `pull_` fill the server's buffer directly. State changes arrive on that
 * thread too, waking the wait in start() and setting the atomic `lost_`. The calling thread takes
 * the loop's lock before it touches the stream.
 */
#include "pulse/pulse_output_device.h"

#include <algorithm>

#include "engine/virtual_mic.h"
#include "pulse/pulse_queries.h"

namespace pellomar {

PulseOutputDevice::PulseOutputDevice(int rate, std::string sinkName)
    : rate_(rate), sinkName_(std::move(sinkName)) {}

PulseOutputDevice::~PulseOutputDevice() { stop(); }

bool PulseOutputDevice::start(Pull pull) {
  // Starting again while a stream exists keeps the first `pull`; the new one is ignored.
  if (stream_) return true;
  connection_ = PulseConnection::open("pellomar microphone", failure_);
  if (!connection_) return false;
  // sink() takes the loop's lock itself, so this comes before the Lock below.
  if (!sink(*connection_, sinkName_)) {
    failure_ = "the audio server has no sink " + sinkName_;
    connection_.reset();
    return false;
  }
  pull_ = std::move(pull);

  bool started = false;
  {
    PulseConnection::Lock lock(*connection_);
    pa_sample_spec sampleFormat{PA_SAMPLE_FLOAT32LE, static_cast<uint32_t>(rate_), 1};
    pa_channel_map map;
    pa_channel_map_init_mono(&map);
    stream_ = pa_stream_new(connection_->context(), "pellomar Microphone", &sampleFormat, &map);
    if (stream_) {
      pa_stream_set_state_callback(stream_, &PulseOutputDevice::stateChanged, this);
      pa_stream_set_write_callback(stream_, &PulseOutputDevice::write, this);
      // Cuts to whole frames before multiplying, so a size never splits a sample: at 48000 Hz,
      // 0.0225 s is 1080 frames or 4320 bytes, and 0.045 s is 8640 bytes.
      auto bytes = [this](double seconds) {
        return static_cast<uint32_t>(seconds * rate_) * static_cast<uint32_t>(sizeof(float));
      };
      pa_buffer_attr attr{.maxlength = static_cast<uint32_t>(-1),
                          .tlength = bytes(bufferSeconds),
                          .prebuf = static_cast<uint32_t>(-1),
                          .minreq = bytes(requestSeconds),
                          .fragsize = static_cast<uint32_t>(-1)};
      // Full volume, so the owner's voice arrives exactly as gated (a server that restores a
      // stream's last volume, as PipeWire's session manager does, may keep that instead);
      // never moved to another sink, where the gated voice would be heard aloud. Early requests:
      // the server's cycle follows the request size rather than a quarter of the whole buffer.
      pa_cvolume volume;
      pa_cvolume_set(&volume, 1, PA_VOLUME_NORM);
      auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_DONT_MOVE | PA_STREAM_EARLY_REQUESTS |
                                                  PA_STREAM_START_UNMUTED);
      // Success here only means that the request went out; the stream is usable once
      // stateChanged() has reported it ready.
      if (pa_stream_connect_playback(stream_, sinkName_.c_str(), &attr, flags, &volume, nullptr) ==
          0)
        started =
            connection_->waitUntil([&] { return pa_stream_get_state(stream_) == PA_STREAM_READY; });
      if (!started) failure_ = connection_->lastError();
    } else {
      failure_ = connection_->lastError();
    }
  }
  // Outside the lock's scope, because stop() destroys the loop which that lock still has to
  // release. The error text was copied earlier for the same reason: it comes from the connection.
  if (!started) stop();
  return started;
}

void PulseOutputDevice::stateChanged(pa_stream* stream, void* data) {
  auto* self = static_cast<PulseOutputDevice*>(data);
  auto state = pa_stream_get_state(stream);
  if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) self->lost_.store(true);
  self->connection_->signal();
}

void PulseOutputDevice::write(pa_stream* stream, size_t bytes, void* data) {
  auto* self = static_cast<PulseOutputDevice*>(data);
  // The server's own buffers: nothing is allocated here.
  while (bytes >= sizeof(float)) {
    void* buffer = nullptr;
    size_t size = bytes;
    if (pa_stream_begin_write(stream, &buffer, &size) < 0 || !buffer) return;
    // The region may be smaller than asked, hence the loop: with 4320 bytes wanted and 4096 given,
    // 1024 samples go out, then 56 more for the remaining 224 bytes.
    size = std::min(size, bytes) / sizeof(float) * sizeof(float);
    if (size == 0) {
      pa_stream_cancel_write(stream);
      return;
    }
    // Runs with the loop's lock held, so a slow `pull` delays every other callback and any thread
    // waiting for a Lock.
    self->pull_(std::span<float>(static_cast<float*>(buffer), size / sizeof(float)));
    if (pa_stream_write(stream, buffer, size, nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
    bytes -= size;
  }
}

void PulseOutputDevice::stop() {
  if (!connection_) return;
  if (stream_) {
    // Callbacks run under the loop's lock, so once it is ours none is running, and with the
    // stream gone none comes again.
    PulseConnection::Lock lock(*connection_);
    pa_stream_set_write_callback(stream_, nullptr, nullptr);
    // Cleared before disconnecting, so that a deliberate close is not recorded as a lost stream.
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
    stream_ = nullptr;
  }
  connection_.reset();
  pull_ = nullptr;
  lost_.store(false);
}

std::optional<uint64_t> PulseOutputDevice::latencyMicroseconds() const {
  if (!stream_) return std::nullopt;
  PulseConnection::Lock lock(*connection_);
  // Lives on this stack frame, which is safe only because await() cancels an unanswered operation
  // before the function returns.
  struct Update {
    const PulseConnection& connection;
    bool done = false;
  } update{*connection_};
  pa_operation* op = pa_stream_update_timing_info(
      stream_,
      [](pa_stream*, int, void* data) {
        auto* u = static_cast<Update*>(data);
        u->done = true;
        u->connection.signal();
      },
      &update);
  if (!connection_->await(op, update.done)) return std::nullopt;
  pa_usec_t usec = 0;
  int negative = 0;
  if (pa_stream_get_latency(stream_, &usec, &negative) < 0) return std::nullopt;
  // The sign comes separately from the magnitude: 300 with `negative` set is reported as 0.
  return negative ? 0 : usec;
}

MicFeedFactory pulseMicFeeds(VirtualMicConfig config, const ModelProbe* probe) {
  // Each call copies `config` and makes a new device, which connects only when started. `probe` is
  // kept as a plain pointer, so it must outlive the factory's use.
  return [config = std::move(config), probe](const std::string& speakerModel,
                                             std::optional<std::filesystem::path> debugLog) {
    return std::make_shared<VirtualMic>(speakerModel, probe, config, std::move(debugLog),
                                        std::make_unique<PulseOutputDevice>(config.outputRate));
  };
}

}  // namespace pellomar
