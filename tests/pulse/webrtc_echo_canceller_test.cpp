#include "pulse/webrtc_echo_canceller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace pellomar {
namespace {

// Bursts of noise, as speech comes in bursts: 0.5 s on, 0.3 s off.
std::vector<float> bursts(size_t frames, int rate, unsigned seed) {
  std::mt19937 random(seed);
  std::normal_distribution<float> noise(0.0f, 0.15f);
  std::vector<float> s(frames);
  for (size_t i = 0; i < frames; ++i)
    s[i] = (i % static_cast<size_t>(0.8 * rate)) < static_cast<size_t>(0.5 * rate) ? noise(random)
                                                                                   : 0.0f;
  return s;
}

double energy(const std::vector<float>& s, size_t from) {
  double e = 0;
  for (size_t i = from; i < s.size(); ++i) e += double(s[i]) * s[i];
  return e;
}

// Runs `mic` through the canceller against `reference`, step by step; returns what came out.
std::vector<float> cancel(EchoCanceller& canceller, const std::vector<float>& reference,
                          std::vector<float> mic) {
  const size_t step = canceller.stepFrames();
  for (size_t at = 0; at + step <= mic.size(); at += step) {
    canceller.reference(std::span(reference).subspan(at, step));
    canceller.process(std::span(mic).subspan(at, step));
  }
  return mic;
}

TEST(WebrtcEchoCanceller, RemovesADelayedCopyOfTheReferenceAndKeepsTheNearVoice) {
  for (int rate : {48000, 44100, 16000}) {
    SCOPED_TRACE(rate);
    auto canceller = WebrtcEchoCanceller::create(rate);
    ASSERT_TRUE(canceller);
    EXPECT_EQ(canceller->stepFrames(), static_cast<size_t>(rate / 100));
    const size_t frames = static_cast<size_t>(10 * rate);
    std::vector<float> reference = bursts(frames, rate, 1);
    // The room: 40 ms to the microphone at half the level, and a weaker reflection after.
    std::vector<float> echo(frames, 0.0f);
    const size_t direct = static_cast<size_t>(0.040 * rate), reflected = direct + rate / 200;
    for (size_t i = reflected; i < frames; ++i)
      echo[i] = 0.5f * reference[i - direct] + 0.2f * reference[i - reflected];

    // After the first 4 s, time enough to adapt.
    const size_t from = static_cast<size_t>(4 * rate);
    double reduction =
        10 * std::log10(energy(echo, from) /
                        std::max(energy(cancel(*canceller, reference, echo), from), 1e-12));
    std::cout << rate << " Hz: echo reduced by " << reduction << " dB\n";
    EXPECT_GE(reduction, 10.0);

    // With the output silent, the owner's voice comes through nearly as it was (44.1 kHz is
    // processed at 32 kHz: the noise above 16 kHz goes).
    auto quiet = WebrtcEchoCanceller::create(rate);
    std::vector<float> voice = bursts(frames, rate, 2);
    std::vector<float> kept = cancel(*quiet, std::vector<float>(frames, 0.0f), voice);
    double loss = 10 * std::log10(energy(voice, from) / energy(kept, from));
    EXPECT_LT(std::abs(loss), 2.0);
  }
}

TEST(WebrtcEchoCanceller, RefusesRatesWithoutWhole10MsSteps) {
  EXPECT_FALSE(WebrtcEchoCanceller::create(22050));
  EXPECT_FALSE(WebrtcEchoCanceller::create(0));
}

}  // namespace
}  // namespace pellomar
