// The capture callback allocates nothing once it runs: every allocation and every release
// made on the capturing thread while the engine's capture callback runs is counted, with the
// stand-in models loaded, speech going through the pipeline and the virtual-microphone feeder
// gating it on its own queue. A program of its own, because it replaces the allocation functions of
// the whole process.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>
#include <thread>

#include "core/load_audio.h"
#include "engine/fake_output_device.h"
#include "engine/virtual_mic.h"
#include "engine_harness.h"
#include "support/hand_capture.h"

namespace {

// Only the thread inside the capture callback counts; the pipeline and the feeder allocate as they
// like.
thread_local bool counting = false;
std::atomic<size_t> cppAllocations{0}, cppReleases{0}, cAllocations{0}, cReleases{0};

}  // namespace

// The C allocation functions too (the resampling library allocates with these), except
// under a sanitizer, which owns them.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PELLOMAR_COUNT_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define PELLOMAR_COUNT_MALLOC 0
#endif
#endif
#ifndef PELLOMAR_COUNT_MALLOC
#define PELLOMAR_COUNT_MALLOC 1
#endif

#if PELLOMAR_COUNT_MALLOC
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);

void* malloc(size_t n) {
  if (counting) ++cAllocations;
  return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) {
  if (counting) ++cAllocations;
  return __libc_calloc(n, size);
}
void* realloc(void* p, size_t n) {
  if (counting) ++cAllocations;
  return __libc_realloc(p, n);
}
void* memalign(size_t alignment, size_t n) {
  if (counting) ++cAllocations;
  return __libc_memalign(alignment, n);
}
void* aligned_alloc(size_t alignment, size_t n) {
  if (counting) ++cAllocations;
  return __libc_memalign(alignment, n);
}
int posix_memalign(void** p, size_t alignment, size_t n) {
  if (counting) ++cAllocations;
  *p = __libc_memalign(alignment, n);
  return *p ? 0 : ENOMEM;
}
void free(void* p) {
  if (p && counting) ++cReleases;
  __libc_free(p);
}
}
#define PELLOMAR_RAW_MALLOC __libc_malloc
#define PELLOMAR_RAW_MEMALIGN __libc_memalign
#define PELLOMAR_RAW_FREE __libc_free
#else
#define PELLOMAR_RAW_MALLOC std::malloc
#define PELLOMAR_RAW_MEMALIGN(a, n) std::aligned_alloc(a, ((n) + (a)-1) / (a) * (a))
#define PELLOMAR_RAW_FREE std::free
#endif

namespace {

void* allocate(size_t n) {
  if (counting) ++cppAllocations;
  if (void* p = PELLOMAR_RAW_MALLOC(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* allocateAligned(size_t n, std::align_val_t a) {
  if (counting) ++cppAllocations;
  if (void* p = PELLOMAR_RAW_MEMALIGN(static_cast<size_t>(a), n ? n : 1)) return p;
  throw std::bad_alloc();
}
void release(void* p) noexcept {
  if (p && counting) ++cppReleases;
  PELLOMAR_RAW_FREE(p);
}

}  // namespace

void* operator new(size_t n) { return allocate(n); }
void* operator new[](size_t n) { return allocate(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  try {
    return allocate(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void* operator new(size_t n, std::align_val_t a) { return allocateAligned(n, a); }
void* operator new[](size_t n, std::align_val_t a) { return allocateAligned(n, a); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, size_t) noexcept { release(p); }
void operator delete[](void* p, size_t) noexcept { release(p); }
void operator delete(void* p, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { release(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { release(p); }

namespace pellomar {
namespace {

using testing::EngineHarness;
using testing::FakeOutputDevice;

struct Counts {
  size_t cppAllocations, cppReleases, cAllocations, cReleases;
  bool operator==(const Counts&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Counts& c) {
  return out << "new " << c.cppAllocations << ", delete " << c.cppReleases << ", malloc "
             << c.cAllocations << ", free " << c.cReleases;
}
Counts counts() {
  return {cppAllocations.load(), cppReleases.load(), cAllocations.load(), cReleases.load()};
}

// Runs `f` with this thread's allocations counted, and returns what it allocated.
template <typename F>
Counts counted(F&& f) {
  Counts before = counts();
  counting = true;
  f();
  counting = false;
  Counts after = counts();
  return {after.cppAllocations - before.cppAllocations, after.cppReleases - before.cppReleases,
          after.cAllocations - before.cAllocations, after.cReleases - before.cReleases};
}

TEST(CaptureAllocation, TheCountsSeeAllocationsOnThisThreadOnly) {
  Counts made = counted([] {
    auto* p = new std::atomic<int>(1);
    delete p;
    void* q = std::malloc(16);
    std::free(q);
  });
  EXPECT_EQ(made.cppAllocations, 1u);
  EXPECT_EQ(made.cppReleases, 1u);
  if (PELLOMAR_COUNT_MALLOC) {
    EXPECT_GE(made.cAllocations, 1u);
    EXPECT_GE(made.cReleases, 1u);
  }
  // Another thread's allocations, made while this one counts, are not counted.
  std::atomic<int> stage{0};
  std::thread other([&] {
    while (stage.load() == 0) std::this_thread::yield();
    for (int i = 0; i < 100; ++i) delete new int(i);
    stage = 2;
  });
  made = counted([&] {
    stage = 1;
    while (stage.load() != 2) std::this_thread::yield();
  });
  other.join();
  EXPECT_EQ(made, (Counts{0, 0, 0, 0}));
}

TEST(CaptureAllocation, TheTapAllocatesNothingOnceRunning) {
  struct Case {
    const char* name;
    double rate;
    int channels;
    size_t maxFrames;
    // Frames of buffer b.
    size_t (*frames)(size_t b);
    size_t blocksPerBuffer;  // what the engine makes of each
    // The resampling library grows buffers of its own with realloc when a buffer leaves more
    // in them than any before: within the first few buffers when their length holds steady,
    // as the audio server's does, but now and then, rarely, when it keeps changing.
    bool steady;
  };
  const Case cases[] = {
      {"48 kHz stereo, 4096 frames", 48000, 2, 4096, [](size_t) { return size_t{4096}; }, 1, true},
      {"44.1 kHz mono, buffers of changing length", 44100, 1, 4096,
       [](size_t b) { return 441 * (1 + b % 9); }, 1, false},
      {"16 kHz mono: no conversion for the pipeline", 16000, 1, 4096,
       [](size_t) { return size_t{1600}; }, 1, true},
      {"buffers longer than the format promised", 48000, 1, 1024,
       [](size_t) { return size_t{4096}; }, 4, true},
  };
  const Samples speech = loadAudio(testing::testAudio() / "conversation.wav");
  constexpr size_t warmUp = 40, measured = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<VirtualMic> mic;
    EngineConfig config;
    testing::HandCapture* capture = nullptr;
    EngineHarness h(
        [&](const std::string& speaker, std::optional<std::filesystem::path>) {
          mic = std::make_shared<VirtualMic>(speaker, testing::testProbe(), config.mic,
                                             std::nullopt, std::make_unique<FakeOutputDevice>());
          return mic;
        },
        [&] {
          auto made = std::make_unique<testing::HandCapture>(
              CaptureFormat{c.rate, c.channels, "test", c.maxFrames});
          capture = made.get();
          return made;
        },
        config);
    h.engine->start();
    h.loop.drain();
    h.load();
    ASSERT_TRUE(capture && capture->onBuffers);
    ASSERT_TRUE(mic && mic->started());
    h.events.clear();

    // The conversation at the capture's rate (held samples: a plain, exact stretch).
    const double stretch = c.rate / 16000;
    size_t at = 0;
    Counts total{};
    for (size_t b = 0; b < warmUp + measured; ++b) {
      const size_t frames = c.frames(b);
      std::vector<float> interleaved(frames * c.channels);
      for (size_t i = 0; i < frames; ++i, ++at)
        for (int ch = 0; ch < c.channels; ++ch)
          interleaved[i * c.channels + ch] =
              speech[static_cast<size_t>(static_cast<double>(at) / stretch) % speech.size()];
      AudioBuffer buffer{interleaved, c.channels};
      Counts made = counted([&] { capture->onBuffers(buffer); });
      if (b >= warmUp) {
        total.cppAllocations += made.cppAllocations;
        total.cppReleases += made.cppReleases;
        total.cAllocations += made.cAllocations;
        total.cReleases += made.cReleases;
      }
      // Now and then the queues catch up, as they do at a microphone's pace.
      if (b % 16 == 15) {
        h.settle();
        mic->waitUntilIdle();
      }
    }
    h.settle();
    mic->waitUntilIdle();
    // Nothing of ours, ever; nothing of the library's either once buffers hold steady.
    EXPECT_EQ(total.cppAllocations, 0u);
    EXPECT_EQ(total.cppReleases, 0u);
    if (c.steady) {
      EXPECT_EQ(total.cAllocations, 0u);
      EXPECT_EQ(total.cReleases, 0u);
    }
    // Everything went through: a level per block, nothing dropped, gated audio in the ring.
    EXPECT_EQ(h.all<engine_event::Level>().size(), (warmUp + measured) * c.blocksPerBuffer);
    EXPECT_EQ(mic->dropped(), 0u);
    EXPECT_GT(mic->ring().count(), 0u);
    h.engine->stop();
    h.loop.drain();
  }
}

}  // namespace
}  // namespace pellomar
