#include "engine/virtual_mic.h"

#include <algorithm>

#include "core/speaker_extractor.h"

namespace pellomar {
namespace {

// Slots of the push room, in seconds: a push takes as many as its longer part needs.
constexpr double slotSeconds = 0.01;

size_t slotSamples(double rate) { return static_cast<size_t>(rate * slotSeconds); }

}  // namespace

VirtualMic::VirtualMic(const std::string& speakerModel, const ModelProbe* probe,
                       const VirtualMicConfig& config,
                       std::optional<std::filesystem::path> debugLog,
                       std::unique_ptr<OutputDevice> device)
    : VirtualMic(std::make_unique<SpeakerExtractor>(speakerModel, 1, probe), config,
                 std::move(debugLog), std::move(device)) {}

VirtualMic::VirtualMic(std::unique_ptr<Embedder> extractor, const VirtualMicConfig& config,
                       std::optional<std::filesystem::path> debugLog,
                       std::unique_ptr<OutputDevice> device)
    : gate_(std::make_unique<LiveGate>(std::move(extractor), config.outputRate)),
      lead_(static_cast<size_t>(leadSeconds * config.outputRate)),
      device_(std::move(device)),
      pushed_(static_cast<size_t>(backlogSeconds / slotSeconds), slotSamples(sampleRate),
              slotSamples(config.outputRate)),
      queue_(SerialQueue::Lane{[this] { return pushed_.taken(); },
                               [this](uint64_t upTo) {
                                 while (auto block = pushed_.front(upTo)) {
                                   // Nothing will play it once the feeder is going away.
                                   if (!closing_.load()) play(block->first, block->second);
                                   pushed_.release();
                                 }
                               }}) {
  if (config.threshold) gate_->setThreshold(*config.threshold);
  // The newest score alone: averaging older ones passes visitors longer for little more of the
  // owner (bench-low_latency_gate).
  if (config.lowLatency) gate_->setLowLatency(LiveGate::LowLatency{.lookbackCells = 0});
  if (debugLog) {
    // Runs inside the gate's push, on the queue, like every other reader of the gate.
    debugLog_ = std::make_unique<MicDebugLog>(*debugLog, [this] {
      return MicDebugState{gate_->reference().has_value(), started_.load(), ring_.count()};
    });
    gate_->setOnDecision(
        [log = debugLog_.get()](int64_t, bool passed, float mean) { log->record(passed, mean); });
  }
}

void VirtualMic::play(std::span<const float> model, std::span<const float> output) {
  Samples gated = gate_->push(model, output);
  // A closed gate writes true silence: there the ring may give back a delay it gained.
  if (std::all_of(gated.begin(), gated.end(), [](float s) { return s == 0.0f; }))
    ring_.writeSilence(gated, lead_);
  else
    ring_.write(gated);
}

VirtualMic::~VirtualMic() {
  closing_.store(true);
  if (started_.exchange(false)) device_->stop();
}

void VirtualMic::push(std::span<const float> model, std::span<const float> output) {
  if (!started_.load()) return;
  if (pushed_.push(model, output))
    queue_.wake();
  else
    dropped_.fetch_add(1, std::memory_order_relaxed);
}

void VirtualMic::setReference(std::optional<Embedding> centroid) {
  queue_.async([this, centroid = std::move(centroid)] { gate_->setReference(centroid); });
}

void VirtualMic::start() {
  // A device whose stream died is started afresh rather than left playing nothing.
  if (started_.load() && device_->lost()) stop();
  if (started_.load() || !device_) return;
  if (device_->start([this](std::span<float> into) { ring_.read(into); })) started_.store(true);
}

void VirtualMic::stop() {
  if (started_.exchange(false)) device_->stop();
  ring_.clear();
  // A push already on its way when the device stopped may still write after the clear above;
  // emptying again behind it means the next start plays only newer output.
  queue_.async([this] { ring_.clear(); });
}

void VirtualMic::waitUntilIdle() {
  queue_.sync([] {});
}

}  // namespace pellomar
