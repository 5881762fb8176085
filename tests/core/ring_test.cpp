#include "core/ring.h"

#include <gtest/gtest.h>

#include <numeric>

#include "core/samples.h"

namespace pellomar {
namespace {

// 1, 2, 3, ... so every sample is told apart from silence and from every other.
Samples counting(size_t n, float from = 1.0f) {
  Samples s(n);
  std::iota(s.begin(), s.end(), from);
  return s;
}

Samples readN(Ring& ring, size_t n) {
  Samples out(n, -1.0f);
  ring.read(out);
  return out;
}

TEST(Ring, KeepsOnlyTheNewestMaxLagSamples) {
  // One write of 40000, many small writes, one write longer than the whole store and one
  // many times longer (a stalled feeder catching up), which must not be copied in whole.
  for (size_t chunk : {size_t(40000), size_t(480), size_t(100000), 10 * Ring::capacity}) {
    SCOPED_TRACE(chunk);
    Ring ring;
    size_t total = chunk == 480 ? 40000 : chunk;
    Samples all = counting(total);
    for (size_t at = 0; at < total; at += chunk)
      ring.write(std::span(all).subspan(at, std::min(chunk, total - at)));
    EXPECT_EQ(ring.count(), Ring::maxLag);
    Samples newest(all.end() - Ring::maxLag, all.end());
    EXPECT_EQ(readN(ring, Ring::maxLag), newest);
  }
}

TEST(Ring, ReadsSilenceWhereNothingIsUnread) {
  Ring ring;
  ring.write(counting(60));
  Samples expected = counting(60);
  expected.resize(100, 0.0f);
  EXPECT_EQ(readN(ring, 100), expected);
  EXPECT_EQ(ring.count(), 0u);
  EXPECT_EQ(readN(ring, 10), Samples(10, 0.0f));
}

TEST(Ring, WrapsAroundTheEndOfItsStorage) {
  // Write and read in steps that do not divide the storage, so both cross its end many times.
  Ring ring;
  float next = 1.0f, expected = 1.0f;
  for (int round = 0; round < 40; ++round) {
    ring.write(counting(7001, next));
    next += 7001;
    ring.write(counting(9000, next));
    next += 9000;
    Samples got = readN(ring, 16001);
    for (float s : got) ASSERT_EQ(s, expected++);
  }
  EXPECT_GT(next, 3.0f * Ring::capacity);
  EXPECT_EQ(ring.count(), 0u);
}

TEST(Ring, ClearForgetsWhatWasUnread) {
  Ring ring;
  ring.write(counting(5000));
  readN(ring, 1000);
  ring.clear();
  EXPECT_EQ(ring.count(), 0u);
  EXPECT_EQ(readN(ring, 480), Samples(480, 0.0f));
  ring.write(counting(10, 7.0f));
  EXPECT_EQ(readN(ring, 10), counting(10, 7.0f));
}

}  // namespace
}  // namespace pellomar
