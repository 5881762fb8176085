// The capture callback's cost per buffer, as the engine runs it while listening: two
// conversions and the hand-over to the pipeline queue and the virtual-microphone feeder, with
// the stand-in models loaded. Not a Google Benchmark: the callback is timed one buffer at a
// time at the pace of a microphone, so the queues behind it work as they do live.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "core/load_audio.h"
#include "engine/engine.h"
#include "engine/run_loop.h"
#include "engine/virtual_mic.h"
#include "support/hand_capture.h"

using namespace pellomar;
using Clock = std::chrono::steady_clock;

namespace {

// Takes what the feeder plays and drops it.
struct NullDevice : OutputDevice {
  bool start(Pull) override { return true; }
  void stop() override {}
};

}  // namespace

int main() {
  RunLoop loop;
  testing::HandCapture* capture = nullptr;
  auto store = std::filesystem::temp_directory_path() / "pellomar-bench-live-capture";
  std::filesystem::create_directories(store);
  std::filesystem::remove(store / "voiceprint.json");
  EngineConfig config;
  Engine engine(
      config, store,
      {.main = loop,
       .log = {},
       .probe = nullptr,
       .micFeeds =
           [&](const std::string& speaker, std::optional<std::filesystem::path>) {
             return std::make_shared<VirtualMic>(speaker, nullptr, config.mic, std::nullopt,
                                                 std::make_unique<NullDevice>());
           },
       .captures =
           [&] {
             auto c = std::make_unique<testing::HandCapture>(CaptureFormat{48000, 2, "bench"});
             capture = c.get();
             return c;
           },
       .routes = {}});
  bool ready = false;
  engine.setOnEvent([&](const EngineEvent& e) { ready |= e.index() == 5; });
  engine.load(PELLOMAR_TEST_MODELS);
  loop.runUntil([&] { return ready; });
  engine.start();
  loop.drain();

  // The conversation, as a 48 kHz stereo microphone would deliver it.
  Samples speech = loadAudio(PELLOMAR_TEST_AUDIO "/conversation.wav");
  constexpr size_t frames = 4096;
  std::vector<float> stereo(speech.size() * 3 * 2);
  for (size_t i = 0; i < speech.size() * 3; ++i) stereo[2 * i] = stereo[2 * i + 1] = speech[i / 3];
  const size_t buffers = std::min<size_t>(stereo.size() / (2 * frames), 400);
  std::vector<double> micros;
  auto next = Clock::now();
  for (size_t b = 0; b < buffers; ++b) {
    AudioBuffer buffer{std::span<const float>(stereo.data() + b * 2 * frames, 2 * frames), 2};
    auto began = Clock::now();
    capture->onBuffers(buffer);
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - began).count());
    loop.drain();
    next += std::chrono::microseconds(frames * 1000000 / 48000);
    std::this_thread::sleep_until(next);
  }
  engine.stop();
  std::sort(micros.begin(), micros.end());
  double sum = 0;
  for (double m : micros) sum += m;
  std::printf("capture callback, %zu buffers of %zu frames (48 kHz stereo, %.1f ms each):\n",
              micros.size(), frames, frames * 1000.0 / 48000);
  std::printf("  mean %.0f us, median %.0f us, 99th percentile %.0f us, max %.0f us\n",
              sum / micros.size(), micros[micros.size() / 2], micros[micros.size() * 99 / 100],
              micros.back());
  return 0;
}
