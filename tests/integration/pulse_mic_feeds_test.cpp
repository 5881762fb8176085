// The virtual microphone's feeder as the programs build it on the audio server: it exists
// whether or not the device does, so a fed file plays at its own speed either way.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "engine_harness.h"
#include "pulse/pulse_output_device.h"
#include "pulse/pulse_services.h"

namespace pellomar {
namespace {

using testing::EngineHarness;

TEST(PulseMicFeeds, WithoutTheDeviceTheFeederIsStillBuiltAndAFedFilePlaysAtItsOwnSpeed) {
  // No audio server at all, so certainly no virtual microphone.
  ::setenv("PULSE_SERVER", "unix:/nonexistent/pellomar-test/native", 1);
  EngineHarness h(pulseMicFeeds({}, testing::testProbe()));
  h.load();
  EXPECT_TRUE(h.engine->hasVirtualMic());

  Samples tone(16800);  // 1.05 s
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.1f * std::sin(0.05f * float(i));
  testing::writeWav(h.file("tone.wav"), tone);
  auto began = std::chrono::steady_clock::now();
  h.engine->feedFile(h.file("tone.wav"));
  h.settle();
  EXPECT_GE(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(1000));
  EXPECT_EQ(h.all<engine_event::Level>().size(), 12u);  // 11 blocks, then the silence
}

TEST(PulseServices, WithoutAServerNothingIsMadeAndEveryServiceIsStillThere) {
  ::setenv("PULSE_SERVER", "unix:/nonexistent/pellomar-test/native", 1);
  PulseServices audio = pulseServices({}, testing::testProbe());
  EXPECT_FALSE(audio.device.present);
  EXPECT_FALSE(audio.device.loaded);
  EXPECT_EQ(audio.device.failure, "");
  ASSERT_TRUE(audio.micFeeds && audio.captures && audio.routes);
  EngineHarness h(audio.micFeeds);
  h.load();
  EXPECT_TRUE(h.engine->hasVirtualMic());
}

}  // namespace
}  // namespace pellomar
