// The application side of the owner-only virtual microphone: gates every captured block on a
// queue of its own and keeps the result in a ring that the device's IO thread plays from.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "core/block_queue.h"
#include "core/embedder.h"
#include "core/live_gate.h"
#include "core/model_probe.h"
#include "core/ring.h"
#include "core/serial_queue.h"
#include "engine/mic_debug_log.h"
#include "engine/mic_feed.h"
#include "engine/output_device.h"
#include "engine/virtual_mic_config.h"

namespace pellomar {

class VirtualMic final : public MicFeed {
 public:
  // Builds the gate on the speaker model, checked through `probe` (ModelError when it cannot
  // be loaded), at the config's output rate and, when the config has one, its threshold.
  // With `debugLog`, writes a line there per second of decisions. `device` is where start()
  // plays; without one the feeder never starts. Nothing is started here.
  VirtualMic(const std::string& speakerModel, const ModelProbe* probe,
             const VirtualMicConfig& config, std::optional<std::filesystem::path> debugLog,
             std::unique_ptr<OutputDevice> device);
  // The same around any extractor.
  VirtualMic(std::unique_ptr<Embedder> extractor, const VirtualMicConfig& config,
             std::optional<std::filesystem::path> debugLog, std::unique_ptr<OutputDevice> device);
  // Stops the device first, so its IO thread never reads a ring that is gone, and skips the
  // gate work still queued.
  ~VirtualMic() override;
  VirtualMic(const VirtualMic&) = delete;
  VirtualMic& operator=(const VirtualMic&) = delete;

  // How far, in seconds, the gate may fall behind the pushes before they are dropped.
  static constexpr double backlogSeconds = 5.0;
  // in seconds: the least the ring keeps unread ahead of the device once a pause gave back
  // what it held beyond that; room for the gate's output to come this much later than the
  // latest so far without a gap.
  static constexpr double leadSeconds = 0.02;

  // Any thread, the capture thread too: neither allocates nor locks. Dropped while stopped,
  // and when the gate is backlogSeconds behind; otherwise copied into room made at
  // construction and gated on the feeder's queue.
  void push(std::span<const float> model, std::span<const float> output) override;
  // Any thread; takes effect on the feeder's queue, after the pushes made before it.
  void setReference(std::optional<Embedding> centroid) override;
  // Control thread. start() does nothing when started already (unless the device lost its
  // stream: then it starts it again) or when the device cannot start; stop() stops the device and
  // empties the ring. The gate keeps its state.
  void start() override;
  void stop() override;

  bool started() const { return started_.load(); }
  // Pushes dropped for want of room so far.
  uint64_t dropped() const { return dropped_.load(); }
  const Ring& ring() const { return ring_; }
  // Blocks until the work queued so far has run. Not from the feeder's own queue.
  void waitUntilIdle();

 private:
  // On the queue: gates the pushed block and writes the result into the ring.
  void play(std::span<const float> model, std::span<const float> output);

  std::unique_ptr<LiveGate> gate_;
  size_t lead_;  // leadSeconds in output samples
  Ring ring_;
  std::unique_ptr<MicDebugLog> debugLog_;
  std::unique_ptr<OutputDevice> device_;
  std::atomic<bool> started_{false};
  std::atomic<bool> closing_{false};
  // The pushes on their way to the gate.
  BlockQueue pushed_;
  std::atomic<uint64_t> dropped_{0};
  // Declared last: destroyed first, so its remaining jobs still find everything above.
  SerialQueue queue_;
};

}  // namespace pellomar
