// Starting and stopping capture against a fake platform capture: permission, the one retry
// without echo cancellation, and capture buffers reaching the pipeline and the feeder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <future>
#include <thread>

#include "engine_harness.h"

namespace pellomar {
namespace {

using engine_event::Error;
using engine_event::ErrorKind;
using engine_event::Level;
using engine_event::Listening;
using testing::EngineHarness;

struct FakeCapture : Capture {
  // What the test sets up.
  bool connects = true;
  bool reachesMic = true;
  bool failWithEchoCancelling = false;
  std::optional<std::string> failure;
  CaptureFormat captureFormat{48000, 2, "float32 2 ch 48000 Hz"};
  // What the engine did.
  bool cancelling = false;
  int enables = 0, starts = 0, stops = 0;
  Buffers onBuffers;

  void connect(std::function<void(bool)> answer) override { answer(connects); }
  CaptureFormat format() override { return captureFormat; }
  bool echoCancelling() const override { return cancelling; }
  bool startEchoCancelling() override {
    ++enables;
    cancelling = true;
    return true;
  }
  void stopEchoCancelling() override { cancelling = false; }
  bool outputReachesMic() override { return reachesMic; }
  std::optional<std::string> outputName() override { return "Speakers"; }
  void setOnBuffers(Buffers buffers) override { onBuffers = std::move(buffers); }
  void clearOnBuffers() override { onBuffers = nullptr; }
  std::optional<std::string> start() override {
    ++starts;
    if (failWithEchoCancelling && cancelling) return "echo cancellation unavailable";
    return failure;
  }
  void stop() override { ++stops; }
};

// A harness whose capture factory hands out fakes set up by `setUp`, remembering the last.
struct CaptureHarness : EngineHarness {
  FakeCapture* capture = nullptr;
  int made = 0;
  explicit CaptureHarness(std::function<void(FakeCapture&)> setUp, MicFeedFactory micFeeds = {},
                          EngineConfig config = {}, RouteWatchFactory routes = {})
      : EngineHarness(
            std::move(micFeeds),
            [this, setUp] {
              auto c = std::make_unique<FakeCapture>();
              setUp(*c);
              capture = c.get();
              ++made;
              return c;
            },
            config, std::move(routes)) {}
  void run() { loop.drain(); }
};

TEST(EngineCapture, StartAndStopSendListeningAndASecondStartDoesNothing) {
  CaptureHarness h([](FakeCapture&) {});
  h.engine->start();
  h.run();
  EXPECT_TRUE(h.engine->listening());
  ASSERT_TRUE(h.capture);
  EXPECT_TRUE(h.capture->onBuffers);
  h.engine->start();
  h.run();
  EXPECT_EQ(h.capture->starts, 1);
  h.engine->stop();
  h.run();
  EXPECT_FALSE(h.engine->listening());
  EXPECT_FALSE(h.capture->onBuffers);
  EXPECT_EQ(h.capture->stops, 1);
  EXPECT_EQ(h.sequence(), (std::vector<std::string>{"listening", "listening"}));
  auto listening = h.all<Listening>();
  EXPECT_TRUE(listening[0].on);
  EXPECT_FALSE(listening[1].on);
}

TEST(EngineCapture, FailuresAreReportedAndCaptureStaysOff) {
  struct Case {
    const char* name;
    std::function<void(FakeCapture&)> setUp;
    const char* error;
  };
  const Case cases[] = {
      {"denied", [](FakeCapture& c) { c.connects = false; }, "no access to the microphone"},
      {"start fails", [](FakeCapture& c) { c.failure = "device busy"; },
       "the microphone did not start: device busy"},
      {"no converter", [](FakeCapture& c) { c.captureFormat.rate = 0; },
       "the microphone did not start: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CaptureHarness h(c.setUp);
    h.engine->start();
    h.run();
    EXPECT_FALSE(h.engine->listening());
    auto errors = h.all<Error>();
    ASSERT_EQ(h.events.size(), 1u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text.rfind(c.error, 0), 0u) << errors[0].text;
    EXPECT_EQ(errors[0].kind, ErrorKind::microphone);
    EXPECT_FALSE(h.capture->onBuffers);
  }
  EngineHarness none;  // no capture on this system at all
  none.engine->start();
  none.loop.drain();
  ASSERT_EQ(none.all<Error>().size(), 1u);
  EXPECT_EQ(none.all<Error>()[0].kind, ErrorKind::microphone);
  EXPECT_FALSE(none.engine->listening());
}

TEST(EngineCapture, EchoCancellingOnlyWhenTheOutputReachesTheMicrophone) {
  struct Case {
    const char* name;
    bool reachesMic;
    bool plainMic;
    bool expected;
  };
  const Case cases[] = {
      {"speakers", true, false, true},
      {"headphones or Bluetooth", false, false, false},
      {"plain microphone asked for", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineConfig config;
    config.plainMic = c.plainMic;
    CaptureHarness h([&](FakeCapture& f) { f.reachesMic = c.reachesMic; }, {}, config);
    h.engine->start();
    h.run();
    EXPECT_TRUE(h.engine->listening());
    EXPECT_EQ(h.capture->cancelling, c.expected);
  }
}

TEST(EngineCapture, DebuggingReportsTheCaptureFormatAtEachStart) {
  for (bool debug : {false, true}) {
    EngineConfig config;
    config.debug = debug;
    CaptureHarness h([](FakeCapture&) {}, {}, config);
    h.engine->start();
    h.run();
    const std::vector<std::string> expected{
        "mic: float32 2 ch 48000 Hz, echo cancellation true, output Speakers"};
    EXPECT_EQ(h.logged, debug ? expected : std::vector<std::string>{});
  }
}

TEST(EngineCapture, StartFailingWithEchoCancellingIsRetriedOnceWithoutIt) {
  CaptureHarness h([](FakeCapture& c) { c.failWithEchoCancelling = true; });
  h.engine->start();
  h.run();
  EXPECT_TRUE(h.engine->listening());
  EXPECT_EQ(h.capture->starts, 2);
  EXPECT_FALSE(h.capture->cancelling);
  EXPECT_EQ(h.sequence(), (std::vector<std::string>{"listening"}));

  // Off for the engine's life: a restart on a fresh capture does not try it again.
  h.engine->restartCapture();
  h.run();
  EXPECT_EQ(h.made, 2);
  EXPECT_TRUE(h.engine->listening());
  EXPECT_EQ(h.capture->enables, 0);
  EXPECT_EQ(h.sequence(), (std::vector<std::string>{"listening", "listening", "listening"}));
}

// A route watch whose changes the test makes, from a thread of its own as the platform's are.
struct FakeRoutes {
  std::function<void()> changed;
  RouteWatchFactory factory() {
    return [this](std::function<void()> c) {
      changed = std::move(c);
      return std::make_unique<RouteWatch>();
    };
  }
  void change() { std::thread(changed).join(); }
};

TEST(EngineCapture, RouteChangesRestartCaptureOnceAfterTheLastOfABurst) {
  FakeRoutes routes;
  bool failing = false;
  CaptureHarness h(
      [&](FakeCapture& c) {
        c.failure = failing ? std::optional<std::string>("gone") : std::nullopt;
      },
      {}, {}, routes.factory());
  ASSERT_TRUE(routes.changed);

  // Not listening: a change restarts nothing.
  routes.change();
  h.loop.runUntil([] { return false; }, std::chrono::milliseconds(700));
  EXPECT_EQ(h.made, 0);

  h.engine->start();
  h.run();
  h.events.clear();
  // Several changes in a row: one restart, on a fresh capture, not before the debounce.
  for (int i = 0; i < 3; ++i) routes.change();
  h.run();
  EXPECT_EQ(h.made, 1);
  EXPECT_TRUE(h.loop.runUntil([&] { return h.made == 2; }, std::chrono::seconds(5)));
  h.loop.runUntil([] { return false; }, std::chrono::milliseconds(700));
  EXPECT_EQ(h.made, 2);
  EXPECT_TRUE(h.engine->listening());
  auto listening = h.all<Listening>();
  ASSERT_EQ(listening.size(), 2u);
  EXPECT_FALSE(listening[0].on);
  EXPECT_TRUE(listening[1].on);

  // A restart that fails (the server is gone) leaves capture off; the next change, once the
  // server is back, listens again.
  failing = true;
  routes.change();
  EXPECT_TRUE(h.loop.runUntil([&] { return h.made == 3; }, std::chrono::seconds(5)));
  h.run();
  EXPECT_FALSE(h.engine->listening());
  failing = false;
  routes.change();
  EXPECT_TRUE(h.loop.runUntil([&] { return h.made == 4; }, std::chrono::seconds(5)));
  h.run();
  EXPECT_TRUE(h.engine->listening());

  // After stop() a change restarts nothing.
  h.engine->stop();
  routes.change();
  h.loop.runUntil([] { return false; }, std::chrono::milliseconds(700));
  EXPECT_EQ(h.made, 4);
}

TEST(EngineCapture, BuffersReachThePipelineAndTheFeederOnceModelsAreLoaded) {
  auto mic = std::make_shared<testing::RecordingMicFeed>();
  CaptureHarness h([](FakeCapture&) {},
                   [&](const std::string&, std::optional<std::filesystem::path>) { return mic; });
  std::vector<float> stereo(2 * 4096, 0.25f);
  AudioBuffer buffer{stereo, 2};

  // Before the models: capture runs, blocks are dropped.
  h.engine->start();
  h.run();
  h.capture->onBuffers(buffer);
  h.settle();
  EXPECT_TRUE(h.all<Level>().empty());

  h.load();
  EXPECT_EQ(mic->starts, 1);  // capture was already running when the feeder arrived
  h.events.clear();
  for (int i = 0; i < 8; ++i) h.capture->onBuffers(buffer);
  h.settle();
  auto levels = h.all<Level>();
  ASSERT_EQ(levels.size(), 8u);
  EXPECT_NEAR(levels.back().rms, 0.25f, 0.01f);
  {
    std::lock_guard lock(mic->mutex);
    EXPECT_EQ(mic->pushes, 8u);
    // 8 × 4096 frames at 48 kHz: about a third at 16 kHz, the same count at 48 kHz, less
    // what the converters still hold back.
    EXPECT_NEAR(double(mic->modelSamples), 8 * 4096 / 3.0, 600);
    EXPECT_NEAR(double(mic->outputSamples), 8 * 4096, 1800);
  }
  h.engine->stop();
  h.run();
  EXPECT_EQ(mic->stops, 1);
}

TEST(EngineCapture, SamplesThatAreNotFiniteReachThePipelineAndTheFeederAsSilence) {
  auto mic = std::make_shared<testing::RecordingMicFeed>();
  CaptureHarness h([](FakeCapture&) {},
                   [&](const std::string&, std::optional<std::filesystem::path>) { return mic; });
  h.load();
  h.engine->start();
  h.run();
  h.events.clear();
  for (int i = 0; i < 8; ++i) {
    std::vector<float> stereo(2 * 4096, 0.25f);
    if (i % 2)
      for (size_t at : {100, 2000, 4000}) stereo[2 * at] = at == 2000 ? -INFINITY : NAN;
    h.capture->onBuffers(AudioBuffer{stereo, 2});
  }
  h.settle();
  auto levels = h.all<Level>();
  ASSERT_EQ(levels.size(), 8u);
  for (const Level& level : levels) EXPECT_NEAR(level.rms, 0.25f, 0.01f);
  std::lock_guard lock(mic->mutex);
  EXPECT_EQ(mic->pushes, 8u);
  EXPECT_EQ(mic->notFinite, 0u);
}

TEST(EngineCapture, BuffersFindingNoRoomBehindABusyPipelineAreDroppedAndSaidOnce) {
  CaptureHarness h([](FakeCapture&) {});
  h.load();
  h.engine->start();
  h.run();
  h.events.clear();
  // The pipeline queue is held inside a file being fed while the microphone goes on.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> held{false};
  h.engine->feedFile(testing::testAudio() / "silence.wav", [&](double, double) {
    if (!held.exchange(true)) released.wait();
  });
  while (!held.load()) std::this_thread::yield();
  const auto room = static_cast<size_t>(Engine::captureBacklogSeconds * 48000 / 4096);
  const size_t buffers = room + 40;
  std::vector<float> stereo(2 * 4096, 0.25f);
  for (size_t i = 0; i < buffers; ++i) h.capture->onBuffers(AudioBuffer{stereo, 2});
  release.set_value();
  h.settle();
  h.engine->stop();
  h.run();

  std::vector<std::string> drops;
  for (const std::string& line : h.logged)
    if (line.find("fell behind") != std::string::npos) drops.push_back(line);
  ASSERT_EQ(drops.size(), 1u);
  // What had room went through, nearly all the room promised; the rest (at least the 40 past
  // the room) was counted.
  size_t levels = 0;
  for (const Level& level : h.all<Level>()) levels += level.rms > 0.2f;
  const size_t dropped = buffers - levels;
  EXPECT_GE(dropped, 40u);
  EXPECT_GE(levels, room * 9 / 10);
  EXPECT_EQ(drops[0], "the speech pipeline fell behind the microphone: " + std::to_string(dropped) +
                          " capture buffers were dropped");
}

}  // namespace
}  // namespace pellomar
