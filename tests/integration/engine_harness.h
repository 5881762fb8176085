// An engine on a scratch data folder, with its events collected on a test-owned main loop.
#pragma once

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/run_loop.h"
#include "test_paths.h"

namespace pellomar::testing {

// Names of event cases, for readable sequences in failure messages.
inline std::string caseName(const EngineEvent& e) {
  static const char* names[] = {"level", "speech",    "heard", "enrollProgress", "enrolled",
                                "ready", "listening", "error", "strict",         "recording"};
  return names[e.index()];
}

// A feeder that records what the engine hands it. Calls come from several threads.
struct RecordingMicFeed : MicFeed {
  std::mutex mutex;
  std::vector<std::optional<Embedding>> references;
  size_t pushes = 0, modelSamples = 0, outputSamples = 0;
  size_t notFinite = 0;  // pushed samples that are not numbers, at either rate
  int starts = 0, stops = 0;

  void push(std::span<const float> model, std::span<const float> output) override {
    std::lock_guard lock(mutex);
    ++pushes;
    modelSamples += model.size();
    outputSamples += output.size();
    for (auto samples : {model, output})
      for (float x : samples) notFinite += !std::isfinite(x);
  }
  void setReference(std::optional<Embedding> centroid) override {
    std::lock_guard lock(mutex);
    references.push_back(std::move(centroid));
  }
  void start() override {
    std::lock_guard lock(mutex);
    ++starts;
  }
  void stop() override {
    std::lock_guard lock(mutex);
    ++stops;
  }
};

// The events of one kind, in order.
template <typename Case>
std::vector<Case> eventsOf(const std::vector<EngineEvent>& events) {
  std::vector<Case> out;
  for (const auto& e : events)
    if (const auto* c = std::get_if<Case>(&e)) out.push_back(*c);
  return out;
}

struct EngineHarness {
  ScratchDir store;
  RunLoop loop;
  std::vector<EngineEvent> events;
  std::mutex logMutex;
  std::vector<std::string> logged;  // what the engine reported, in order
  std::unique_ptr<Engine> engine;

  explicit EngineHarness(MicFeedFactory micFeeds = {}, CaptureFactory captures = {},
                         EngineConfig config = {}, RouteWatchFactory routes = {}) {
    auto log = [this](LogLevel, std::string_view message) {
      std::lock_guard lock(logMutex);
      logged.emplace_back(message);
    };
    engine = std::make_unique<Engine>(config, store.path,
                                      EngineServices{.main = loop,
                                                     .log = log,
                                                     .probe = testProbe(),
                                                     .micFeeds = std::move(micFeeds),
                                                     .captures = std::move(captures),
                                                     .routes = std::move(routes)});
    engine->setOnEvent([this](const EngineEvent& e) { events.push_back(e); });
  }

  // Waits until the queued pipeline work is done and its events are in.
  void settle() {
    bool idle = false;
    engine->whenIdle([&] { idle = true; });
    ASSERT_TRUE(loop.runUntil([&] { return idle; }, std::chrono::seconds(120)));
  }

  // Loads the stand-in models and expects them to be ready.
  void load() {
    engine->load(testModels());
    settle();
    ASSERT_FALSE(events.empty());
    ASSERT_TRUE(std::holds_alternative<engine_event::Ready>(events.back()))
        << caseName(events.back());
  }

  // The case names in order, without the level events.
  std::vector<std::string> sequence() const {
    std::vector<std::string> out;
    for (const auto& e : events)
      if (!std::holds_alternative<engine_event::Level>(e)) out.push_back(caseName(e));
    return out;
  }

  template <typename Case>
  std::vector<Case> all() const {
    return eventsOf<Case>(events);
  }

  std::filesystem::path file(const char* name) const { return store.path / name; }
};

// Writes 16 kHz mono float samples as a WAV file.
inline void writeWav(const std::filesystem::path& path, const Samples& samples) {
  SF_INFO info{};
  info.samplerate = 16000;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(f, nullptr);
  sf_writef_float(f, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(f);
}

}  // namespace pellomar::testing
