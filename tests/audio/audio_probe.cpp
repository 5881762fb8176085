// Drives the Linux audio layer against whatever audio server the environment names, for the
// end-to-end audio tests. Prints one JSON object with what happened.
//
//   audio-probe connect              whether capture reaches the server
//   audio-probe installed            whether the virtual microphone is there
//   audio-probe prepare [pulseaudio] makes sure the virtual microphone is there, as the app
//                                    does at start; "pulseaudio" takes the server for a
//                                    plain PulseAudio one
//   audio-probe route                outputReachesMic() and outputName()
//   audio-probe play SIGNAL          plays raw mono float samples through the virtual
//                                    microphone's output device, fed from a Ring
//   audio-probe capture OUT SECONDS [full] [voice]
//                                    records the microphone into OUT (raw interleaved floats)
//                                    until 0.1 s of exact silence follows sound, or for all
//                                    SECONDS with "full"; through echo cancellation with
//                                    "voice"
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "core/ring.h"
#include "pulse/pulse_capture.h"
#include "pulse/pulse_output_device.h"
#include "pulse/virtual_mic_device.h"

namespace {

using namespace pellomar;
using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

int print(const json& j) {
  std::cout << j.dump() << std::endl;
  return 0;
}

json optionalText(const std::optional<std::string>& text) {
  return text ? json(*text) : json(nullptr);
}

int connectOnly() {
  PulseCapture capture;
  bool connected = false;
  capture.connect([&](bool c) { connected = c; });
  return print({{"connected", connected}});
}

int route() {
  // Asked before anything else, as the engine asks a capture made for a restart.
  PulseCapture capture;
  return print(
      {{"reachesMic", capture.outputReachesMic()}, {"output", optionalText(capture.outputName())}});
}

int play(const char* signalFile) {
  std::ifstream in(signalFile, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> signal(bytes.size() / sizeof(float));
  std::memcpy(signal.data(), bytes.data(), signal.size() * sizeof(float));

  Ring ring;
  std::atomic<size_t> pulls{0}, largestPull{0};
  PulseOutputDevice device;
  bool started = device.start([&](std::span<float> into) {
    ring.read(into);
    pulls.fetch_add(1);
    if (into.size() > largestPull.load()) largestPull.store(into.size());
  });
  if (!started) return print({{"started", false}, {"failure", device.failure()}});

  // Fed as the feeder does, a piece at a time, never more than the ring keeps.
  constexpr size_t piece = 4800;
  std::optional<uint64_t> latency;
  size_t at = 0;
  auto deadline = Clock::now() + std::chrono::seconds(10) +
                  std::chrono::milliseconds(signal.size() * 1000 / device.rate());
  while ((at < signal.size() || ring.count() > 0) && Clock::now() < deadline) {
    if (at < signal.size() && ring.count() < 2 * piece) {
      size_t n = std::min(piece, signal.size() - at);
      ring.write(std::span(signal).subspan(at, n));
      at += n;
    }
    if (!latency && at > 0) latency = device.latencyMicroseconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // What the server still holds reaches the sink before the stream closes.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  device.stop();
  size_t pullsAtStop = pulls.load();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return print({{"started", true},
                {"fed", at},
                {"left", ring.count()},
                {"latencyMicroseconds", latency ? json(*latency) : json(nullptr)},
                {"largestPull", largestPull.load()},
                {"pullsAfterStop", pulls.load() - pullsAtStop}});
}

int capture(const char* outFile, double seconds, bool full, bool voice) {
  PulseCapture capture;
  bool connected = false;
  capture.connect([&](bool c) { connected = c; });
  if (!connected) return print({{"connected", false}});
  bool echoCancelling = voice && capture.startEchoCancelling();
  CaptureFormat format = capture.format();
  json result{{"connected", true},
              {"echoCancelling", echoCancelling},
              {"rate", format.rate},
              {"channels", format.channels},
              {"description", format.description}};

  // Room for the whole run, allocated before the first buffer arrives.
  const size_t channels = static_cast<size_t>(format.channels);
  std::vector<float> frames(static_cast<size_t>((seconds + 1) * format.rate) * channels);
  std::atomic<size_t> filled{0};  // samples
  std::atomic<size_t> buffers{0}, smallest{SIZE_MAX}, largest{0};
  std::atomic<bool> callAfterRemove{false}, removed{false};
  capture.setOnBuffers([&](const AudioBuffer& b) {
    if (removed.load()) callAfterRemove.store(true);
    if (b.channels != format.channels) return;
    size_t at = filled.load(std::memory_order_relaxed);
    size_t n = std::min(b.interleaved.size(), frames.size() - at);
    std::copy_n(b.interleaved.begin(), n, frames.begin() + at);
    filled.store(at + n, std::memory_order_release);
    buffers.fetch_add(1);
    smallest.store(std::min(smallest.load(), b.frames()));
    largest.store(std::max(largest.load(), b.frames()));
  });
  if (auto failure = capture.start()) {
    result["failure"] = *failure;
    return print(result);
  }
  result["source"] = capture.microphone() ? capture.microphone()->name : "";

  // Sound, then 0.1 s of exact silence, ends the run early.
  const size_t quiet = static_cast<size_t>(format.rate / 10) * channels;
  auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
  size_t scanned = 0, zeros = 0;
  bool sound = false;
  while (Clock::now() < deadline && (full || !(sound && zeros >= quiet))) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    size_t end = filled.load(std::memory_order_acquire);
    for (; scanned < end && !(sound && zeros >= quiet); ++scanned) {
      if (frames[scanned] != 0.0f) {
        sound = true;
        zeros = 0;
      } else {
        ++zeros;
      }
    }
  }
  capture.clearOnBuffers();
  removed.store(true);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  capture.stop();

  std::ofstream out(outFile, std::ios::binary);
  out.write(reinterpret_cast<const char*>(frames.data()),
            static_cast<std::streamsize>(filled.load() * sizeof(float)));
  result["frames"] = filled.load() / channels;
  result["buffers"] = buffers.load();
  result["smallestBuffer"] = buffers.load() ? smallest.load() : 0;
  result["largestBuffer"] = largest.load();
  result["callAfterRemoveTap"] = callAfterRemove.load();
  return print(result);
}

}  // namespace

int main(int argc, char** argv) {
  std::string command = argc > 1 ? argv[1] : "";
  if (command == "connect" && argc == 2) return connectOnly();
  if (command == "installed" && argc == 2)
    return print({{"installed", VirtualMicDevice::installed()}});
  if (command == "prepare" && (argc == 2 || (argc == 3 && argv[2] == std::string("pulseaudio")))) {
    auto prepared = VirtualMicDevice::prepare({.treatAsPlainPulseAudio = argc == 3});
    return print({{"present", prepared.present},
                  {"loaded", prepared.loaded},
                  {"failure", prepared.failure}});
  }
  if (command == "route" && argc == 2) return route();
  if (command == "play" && argc == 3) return play(argv[2]);
  if (command == "capture" && argc >= 4) {
    bool full = false, voice = false, known = true;
    for (int i = 4; i < argc; ++i) {
      std::string flag = argv[i];
      full |= flag == "full";
      voice |= flag == "voice";
      known &= flag == "full" || flag == "voice";
    }
    if (known) return capture(argv[2], std::stod(argv[3]), full, voice);
  }
  std::cerr
      << "usage: audio-probe connect|installed|prepare [pulseaudio]|route|play SIGNAL|capture "
         "OUT SECONDS "
         "[full] [voice]\n";
  return 2;
}
