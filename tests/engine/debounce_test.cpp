// The restart debounce on a main thread whose clock the test moves, and the run loop's timers.
#include "engine/debounce.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/run_loop.h"

namespace pellomar {
namespace {

using std::chrono::milliseconds;

// Delayed work runs only when the test moves the clock past it, in deadline order.
class ManualMainThread : public MainThread {
 public:
  void post(std::function<void()> work) override { postAfter(milliseconds(0), std::move(work)); }
  void postAfter(milliseconds delay, std::function<void()> work) override {
    timers_.emplace(std::pair(now_ + delay.count(), count_++), std::move(work));
  }
  void advanceTo(int64_t ms) {
    while (!timers_.empty() && timers_.begin()->first.first <= ms) {
      auto work = std::move(timers_.begin()->second);
      now_ = timers_.begin()->first.first;
      timers_.erase(timers_.begin());
      work();
    }
    now_ = ms;
  }
  int64_t now() const { return now_; }

 private:
  int64_t now_ = 0;
  uint64_t count_ = 0;
  std::map<std::pair<int64_t, uint64_t>, std::function<void()>> timers_;
};

TEST(Debounce, RunsOnceHalfASecondAfterTheLastOfABurst) {
  struct Case {
    const char* name;
    std::vector<int64_t> requests;  // in ms
    std::vector<int64_t> runs;
  };
  const Case cases[] = {
      {"one change", {0}, {500}},
      {"two changes 0.3 s apart", {0, 300}, {800}},
      {"a burst", {0, 100, 200, 250, 400}, {900}},
      {"two changes farther apart than the delay", {0, 600}, {500, 1100}},
      {"a change just before the work would run", {0, 499}, {999}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ManualMainThread main;
    std::vector<int64_t> runs;
    Debounce debounce(main, milliseconds(500), [&] { runs.push_back(main.now()); });
    for (int64_t at : c.requests) {
      main.advanceTo(at);
      debounce.schedule();
    }
    main.advanceTo(10000);
    EXPECT_EQ(runs, c.runs);
  }
}

TEST(Debounce, NothingRunsOnceItIsGone) {
  ManualMainThread main;
  int runs = 0;
  {
    Debounce debounce(main, milliseconds(500), [&] { ++runs; });
    debounce.schedule();
  }
  main.advanceTo(1000);
  EXPECT_EQ(runs, 0);
}

TEST(RunLoop, DelayedWorkRunsInDeadlineOrderAfterWorkPostedBeforeItWasDue) {
  RunLoop loop;
  std::vector<int> order;
  loop.postAfter(milliseconds(40), [&] { order.push_back(3); });
  loop.postAfter(milliseconds(20), [&] { order.push_back(2); });
  loop.post([&] { order.push_back(1); });
  // runUntil sleeps until the next timer, not until something is posted.
  EXPECT_TRUE(loop.runUntil([&] { return order.size() == 3; }, milliseconds(5000)));
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));

  // drain runs only what is due.
  loop.postAfter(milliseconds(60000), [&] { order.push_back(4); });
  loop.drain();
  EXPECT_EQ(order.size(), 3u);
  EXPECT_FALSE(loop.runUntil([] { return false; }, milliseconds(10)));
}

}  // namespace
}  // namespace pellomar
