// The choices made from what the audio server reports, for routes and sources no private test
// server can fake cheaply (a headphone port, several microphones at once).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pulse/microphone_choice.h"
#include "pulse/output_route.h"

namespace pellomar {
namespace {

SinkDevice sink(std::optional<int> portType, std::string api = "", std::string bus = "") {
  SinkDevice s;
  s.portType = portType;
  s.api = std::move(api);
  s.bus = std::move(bus);
  return s;
}

TEST(OutputRoute, OnlyLoudspeakersReachTheMicrophone) {
  struct Case {
    const char* name;
    SinkDevice sink;
    bool reaches;
  };
  const Case cases[] = {
      {"speaker port", sink(PA_DEVICE_PORT_TYPE_SPEAKER), true},
      {"no port (a virtual sink)", sink(std::nullopt), true},
      {"unknown port", sink(PA_DEVICE_PORT_TYPE_UNKNOWN), true},
      {"HDMI", sink(PA_DEVICE_PORT_TYPE_HDMI), true},
      {"headphones", sink(PA_DEVICE_PORT_TYPE_HEADPHONES), false},
      {"headset", sink(PA_DEVICE_PORT_TYPE_HEADSET), false},
      {"earpiece", sink(PA_DEVICE_PORT_TYPE_EARPIECE), false},
      {"Bluetooth speaker on PipeWire", sink(std::nullopt, "bluez5", "bluetooth"), false},
      {"Bluetooth on PulseAudio", sink(PA_DEVICE_PORT_TYPE_SPEAKER, "bluez"), false},
      {"Bluetooth bus only", sink(std::nullopt, "", "bluetooth"), false},
      {"USB speaker", sink(PA_DEVICE_PORT_TYPE_SPEAKER, "alsa", "usb"), true},
  };
  for (const Case& c : cases) EXPECT_EQ(routeReachesMic(c.sink), c.reaches) << c.name;
}

SourceDevice mic(std::string name, int priority, bool monitor = false) {
  SourceDevice s;
  s.name = std::move(name);
  s.monitor = monitor;
  s.priority = priority;
  return s;
}

TEST(MicrophoneChoice, TheUsableDefaultElseTheBestUsableSource) {
  const std::vector<SourceDevice> sources = {mic("speaker.monitor", 3000, true),
                                             mic("pellomar-microphone", 2500),
                                             mic("webcam", 1500),
                                             mic("headset", 2000),
                                             mic("line-in", 2000),
                                             mic("no-priority", -1)};
  struct Case {
    const char* defaultSource;
    const char* chosen;
  };
  const Case cases[] = {
      {"webcam", "webcam"},                // the default, though others rank higher
      {"no-priority", "no-priority"},      // even one with no priority at all
      {"speaker.monitor", "headset"},      // a monitor: the best usable, first of equals
      {"pellomar-microphone", "headset"},  // our own device, however high it ranks
      {"", "headset"},                     // no default at all
      {"gone", "headset"},                 // a default that is not listed
  };
  for (const Case& c : cases) {
    auto chosen = chooseMicrophone(c.defaultSource, sources);
    ASSERT_TRUE(chosen) << c.defaultSource;
    EXPECT_EQ(chosen->name, c.chosen) << c.defaultSource;
  }
}

TEST(MicrophoneChoice, NothingWhenOnlyMonitorsAndOurOwnDeviceExist) {
  const std::vector<SourceDevice> sources = {mic("speaker.monitor", 1000, true),
                                             mic("pellomar-microphone", 0)};
  EXPECT_FALSE(chooseMicrophone("pellomar-microphone", sources));
  EXPECT_FALSE(chooseMicrophone("", {}));
}

}  // namespace
}  // namespace pellomar
