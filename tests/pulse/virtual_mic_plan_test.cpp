// What start-up does about the virtual microphone, for each kind of server and what it has.
#include "pulse/virtual_mic_plan.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

TEST(VirtualMicPlan, LoadsThePairOnlyOnPlainPulseAudioAndOnlyWhatIsMissing) {
  using enum AudioServerKind;
  using enum VirtualMicPlan;
  struct Case {
    AudioServerKind server;
    bool sink, source;
    VirtualMicPlan plan;
  };
  const Case cases[] = {
      {pipewire, true, true, ready},
      {pipewire, false, false, notInstalled},
      {pipewire, true, false, notInstalled},
      {pipewire, false, true, notInstalled},
      {pulseaudio, true, true, ready},
      {pulseaudio, false, false, loadPair},
      {pulseaudio, true, false, loadSource},
      // Someone else's source of that name: not one a sink of ours would feed.
      {pulseaudio, false, true, notInstalled},
  };
  for (const Case& c : cases)
    EXPECT_EQ(virtualMicPlan(c.server, c.sink, c.source), c.plan)
        << (c.server == pipewire ? "PipeWire" : "PulseAudio") << " sink " << c.sink << " source "
        << c.source;
}

TEST(VirtualMicPlan, ServerKindFromItsName) {
  EXPECT_EQ(audioServerKind("PulseAudio (on PipeWire 0.3.65)"), AudioServerKind::pipewire);
  EXPECT_EQ(audioServerKind("PulseAudio (on PipeWire 1.2.7)"), AudioServerKind::pipewire);
  EXPECT_EQ(audioServerKind("pulseaudio"), AudioServerKind::pulseaudio);
  EXPECT_EQ(audioServerKind(""), AudioServerKind::pulseaudio);
}

}  // namespace
}  // namespace pellomar
