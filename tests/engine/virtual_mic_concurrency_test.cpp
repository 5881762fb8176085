// The feeder's three threads at once: the capture side pushing, the feeder's queue gating and
// writing the ring, the device's IO thread reading it. Run under ThreadSanitizer by
// tests/run-tsan.
#include <gtest/gtest.h>

#include <thread>

#include "core/fake_voices.h"
#include "engine/fake_output_device.h"
#include "engine/virtual_mic.h"

namespace pellomar {
namespace {

using testing::FakeEmbedder;
using testing::FakeOutputDevice;
using testing::ownerValue;

const Embedding owner{1.0f, 0.0f};

TEST(VirtualMicConcurrency, TheIoThreadGetsEveryGatedSampleOnceAndInOrder) {
  auto d = std::make_unique<FakeOutputDevice>(/*threaded=*/true);
  FakeOutputDevice* device = d.get();
  VirtualMic mic(std::make_unique<FakeEmbedder>(), {}, std::nullopt, std::move(d));
  mic.setReference(owner);
  mic.start();

  // 0.1 s blocks of owner audio; the 48 kHz copy counts 1, 2, 3, ... so a lost, repeated or
  // reordered sample shows. The producer waits while the ring is near full, so it is never
  // overrun and nothing may go missing.
  const int blocks = 80;
  std::thread capture([&] {
    float next = 1.0f;
    for (int b = 0; b < blocks; ++b) {
      Samples output(4800);
      for (float& s : output) s = next++;
      while (mic.ring().count() > Ring::maxLag - 12000) std::this_thread::yield();
      mic.push(Samples(1600, ownerValue), output);
      mic.waitUntilIdle();
    }
  });
  capture.join();
  while (mic.ring().count() > 0) std::this_thread::yield();
  mic.stop();

  // 8 s of audio: 32 cells scored, 29 decided. Every cell passes (cell 0 on its look-ahead),
  // so what comes out is the input, ramped up over the first 480 samples, with the device's
  // underrun zeros in between.
  Samples expected;
  for (size_t k = 1; k < 29 * 12000; ++k)
    expected.push_back(static_cast<float>(k + 1) *
                       (k < 480 ? static_cast<float>(k) / 480.0f : 1.0f));
  Samples got;
  for (float s : device->played)
    if (s != 0.0f) got.push_back(s);
  ASSERT_EQ(got.size(), expected.size());
  EXPECT_TRUE(got == expected);
}

TEST(VirtualMicConcurrency, StartStopAndReferenceChangesWhilePushing) {
  auto d = std::make_unique<FakeOutputDevice>(/*threaded=*/true);
  VirtualMic mic(std::make_unique<FakeEmbedder>(), {}, std::nullopt, std::move(d));
  mic.start();
  std::atomic<bool> done{false};
  std::thread capture([&] {
    while (!done.load()) {
      mic.push(Samples(1365, ownerValue), Samples(4096, 0.5f));
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
  });
  std::thread pipeline([&] {
    for (int i = 0; !done.load(); ++i) {
      mic.setReference(i % 2 ? std::optional(owner) : std::nullopt);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  for (int i = 0; i < 50; ++i) {
    mic.stop();
    mic.start();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  done = true;
  capture.join();
  pipeline.join();
  mic.waitUntilIdle();
  EXPECT_TRUE(mic.started());
  EXPECT_LE(mic.ring().count(), Ring::maxLag);
}

}  // namespace
}  // namespace pellomar
