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

TEST(Ring, SilenceGivesBackWhatTheRingHeldBeyondItsLead) {
  // The ring's lowest fill since the last write, against a lead of 100: silence shorter than
  // the excess is left out whole, longer silence only by the excess, and a ring that ran
  // empty or held no more than the lead keeps every sample.
  struct Case {
    size_t written, read, silence, expected;
  };
  for (const Case& c : {Case{1000, 500, 300, 500}, Case{1000, 750, 300, 400},
                        Case{1000, 900, 300, 400}, Case{300, 400, 300, 300}}) {
    SCOPED_TRACE(testing::Message() << c.written << " " << c.read << " " << c.silence);
    Ring ring;
    ring.write(counting(c.written));
    readN(ring, c.read);
    ring.writeSilence(Samples(c.silence, 0.0f), 100);
    EXPECT_EQ(ring.count(), c.expected);
  }
}

TEST(Ring, SilenceLeavesTheUnreadSamplesAndTheirOrderAlone) {
  Ring ring;
  ring.write(counting(1000));
  readN(ring, 400);  // 600 unread at the lowest: 500 beyond the lead
  ring.writeSilence(Samples(800, 0.0f), 100);
  Samples expected = counting(600, 401.0f);
  expected.resize(900, 0.0f);
  EXPECT_EQ(readN(ring, 900), expected);
  // Fresh sound after the pause is kept whole, however much the ring holds.
  ring.write(counting(700));
  ring.write(counting(700, 701.0f));
  EXPECT_EQ(ring.count(), 1400u);
}

}  // namespace
}  // namespace pellomar
