#include "engine/virtual_mic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <regex>

#include "common/files.h"
#include "core/fake_voices.h"
#include "engine/environment.h"
#include "engine/fake_output_device.h"

namespace pellomar {
namespace {

using testing::ConstantEmbedder;
using testing::FakeEmbedder;
using testing::FakeOutputDevice;
using testing::HeldEmbedder;
using testing::ownerValue;

const Embedding owner{1.0f, 0.0f};

// A feeder on a fake device, with the device and the extractor kept in reach.
template <typename E = FakeEmbedder>
struct Feeder {
  explicit Feeder(std::unique_ptr<E> e = std::make_unique<E>(),
                  std::optional<std::filesystem::path> debugLog = std::nullopt,
                  const VirtualMicConfig& config = {}) {
    embedder = e.get();
    auto d = std::make_unique<FakeOutputDevice>();
    device = d.get();
    mic = std::make_unique<VirtualMic>(std::move(e), config, std::move(debugLog), std::move(d));
  }
  // `seconds` of owner audio, the 48 kHz copy carrying `level`, gated before it returns.
  void push(double seconds, float level = 0.5f) {
    auto n = static_cast<size_t>(seconds * 16000);
    mic->push(Samples(n, ownerValue), Samples(3 * n, level));
    mic->waitUntilIdle();
  }
  E* embedder;
  FakeOutputDevice* device;
  std::unique_ptr<VirtualMic> mic;
};

TEST(VirtualMic, PushesBeforeStartNeverReachTheGate) {
  Feeder f;
  f.push(3.0);
  EXPECT_EQ(f.mic->ring().count(), 0u);
  EXPECT_EQ(f.embedder->calls, 0);

  // After start the gate counts cells from where it left off: had the 3 s reached it, cells
  // would come out at once. It starts without a reference, so the first cell is silence.
  f.mic->start();
  f.push(0.999);
  EXPECT_EQ(f.mic->ring().count(), 0u);
  f.push(0.001);
  EXPECT_EQ(f.mic->ring().count(), 12000u);
  EXPECT_EQ(f.device->cycle(12000), Samples(12000, 0.0f));

  // With the owner's centroid the owner's voice comes through, once the ramp is past.
  f.mic->setReference(owner);
  f.push(2.0);
  Samples played = f.device->cycle(f.mic->ring().count());
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played.back(), 0.5f);
}

TEST(VirtualMic, StartsOnlyOnAPresentDeviceAndOnlyOnce) {
  Feeder f;
  f.device->present = false;
  f.mic->start();
  EXPECT_FALSE(f.mic->started());
  f.push(2.0);
  EXPECT_EQ(f.embedder->calls, 0);

  // The device shows up later: the next start works; a second start changes nothing.
  f.device->present = true;
  f.mic->start();
  f.mic->start();
  EXPECT_TRUE(f.mic->started());
  EXPECT_EQ(f.device->starts, 2);

  // Without any device the feeder simply stays stopped.
  VirtualMic none(std::make_unique<FakeEmbedder>(), {}, std::nullopt, nullptr);
  none.start();
  EXPECT_FALSE(none.started());
}

TEST(VirtualMic, AStartAfterTheDeviceLostItsStreamStartsItAgain) {
  Feeder f;
  f.mic->start();
  f.device->lostStream = true;
  f.mic->start();
  EXPECT_TRUE(f.mic->started());
  EXPECT_EQ(std::pair(f.device->stops, f.device->starts), std::pair(1, 2));
  f.device->lostStream = false;
  f.mic->start();
  EXPECT_EQ(f.device->starts, 2);
}

TEST(VirtualMic, StopEmptiesTheRingAndTheNextStartPlaysOnlyNewOutput) {
  Feeder f;
  f.mic->setReference(owner);
  f.mic->start();
  f.push(2.0);
  ASSERT_GT(f.mic->ring().count(), 0u);

  f.mic->stop();
  EXPECT_FALSE(f.mic->started());
  EXPECT_EQ(f.device->stops, 1);
  EXPECT_EQ(f.mic->ring().count(), 0u);
  f.push(1.0);  // dropped
  EXPECT_EQ(f.mic->ring().count(), 0u);

  f.mic->start();
  EXPECT_EQ(f.device->cycle(480), Samples(480, 0.0f));
  // The gate still holds the look-ahead from before the stop; it comes out first.
  f.push(0.25, 0.7f);
  Samples played = f.device->cycle(12000);
  EXPECT_EQ(played.back(), 0.5f);
  EXPECT_EQ(f.mic->ring().count(), 0u);
}

TEST(VirtualMic, DestroyingAStartedFeederStopsItsDevice) {
  auto stops = std::make_shared<int>(0);
  {
    Feeder f;
    f.device->stopsSeen = stops;
    f.mic->start();
    f.mic->push(Samples(16000, ownerValue), Samples(48000, 0.5f));
  }
  EXPECT_EQ(*stops, 1);
}

TEST(VirtualMic, StopAlsoDropsOutputStillBeingGated) {
  Feeder<HeldEmbedder> f;
  f.mic->setReference(owner);
  f.mic->start();
  // This push stops inside the gate, at its first embedding, while stop() runs.
  f.mic->push(Samples(16000, ownerValue), Samples(48000, 0.5f));
  f.embedder->awaitEmbedding();
  f.mic->stop();
  f.embedder->open();
  f.mic->waitUntilIdle();
  EXPECT_EQ(f.mic->ring().count(), 0u);
}

TEST(VirtualMic, TakesItsThresholdFromTheEnvironmentOnlyWhenItParses) {
  // Every cell scores 0.4: it passes at the usual 0.3 and fails at 0.45.
  struct Case {
    const char* value;  // nullptr: unset
    bool passes;
  };
  for (auto c :
       {Case{nullptr, true}, Case{"0.45", false}, Case{" 0.45", true}, Case{"loud", true}}) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    Environment environment = [&](std::string_view name) -> std::optional<std::string> {
      if (name == "PELLOMAR_MIC_THRESHOLD" && c.value) return c.value;
      return std::nullopt;
    };
    Feeder<ConstantEmbedder> f(std::make_unique<ConstantEmbedder>(0.4f), std::nullopt,
                               engineConfig(environment).mic);
    f.mic->setReference(owner);
    f.mic->start();
    f.push(2.0);
    Samples played = f.device->cycle(f.mic->ring().count());
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back(), c.passes ? 0.5f : 0.0f);
  }
}

TEST(MicDebugLog, FormatsOneJsonObjectPerLine) {
  EXPECT_EQ(micDebugLine(1700000000.46, 3, 0.25f, {true, false, 12000}),
            "{\"t\":1700000000.5,\"passed\":3,\"mean\":0.250,\"ref\":true,\"device\":false,"
            "\"ring\":12000}\n");
  EXPECT_EQ(micDebugLine(1.0, 0, -1.0f, {}),
            "{\"t\":1.0,\"passed\":0,\"mean\":-1.000,\"ref\":false,\"device\":false,\"ring\":0}\n");
  // A mean no JSON reader would take is written as null, as in gate.jsonl.
  EXPECT_EQ(micDebugLine(2.0, 1, std::nanf(""), {}),
            "{\"t\":2.0,\"passed\":1,\"mean\":null,\"ref\":false,\"device\":false,\"ring\":0}\n");
}

TEST(VirtualMic, WritesOneDebugLinePerFourDecisions) {
  auto folder =
      std::filesystem::temp_directory_path() / ("pellomar-mic-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  auto file = folder / "mic.jsonl";
  std::filesystem::remove(file);
  auto lines = [&] {
    std::string text = readFile(file).value_or("");
    return std::count(text.begin(), text.end(), '\n');
  };

  Feeder f(std::make_unique<FakeEmbedder>(), file);
  f.mic->start();
  f.push(2.75);  // 11 cells scored, 8 decided: two lines, the file made by the first
  EXPECT_EQ(lines(), 2);
  f.push(0.75);  // 3 more decisions: counting restarted, so no line yet
  EXPECT_EQ(lines(), 2);
  f.mic->setReference(owner);
  f.push(0.25);  // the fourth
  ASSERT_EQ(lines(), 3);

  // The ring is written after the gate's push, so the first two lines see it empty; the
  // third sees it full, as nothing plays it. Its fourth cell passed, scored with the centroid.
  std::string tail = R"(,"passed":0,"mean":-1.000,"ref":false,"device":true,"ring":0\})";
  const std::regex expected(R"(\{"t":\d+\.\d)" + tail + "\n" + R"(\{"t":\d+\.\d)" + tail + "\n" +
                            R"(\{"t":\d+\.\d,"passed":1,"mean":-0.500,"ref":true,)" +
                            R"("device":true,"ring":32000\}\n)");
  EXPECT_TRUE(std::regex_match(*readFile(file), expected)) << *readFile(file);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace pellomar
