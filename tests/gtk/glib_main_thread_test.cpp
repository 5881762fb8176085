// The desktop app's main thread and timers on a GLib main loop, without a display.
#include "gtk/glib_main_thread.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace pellomar {
namespace {

// Runs the default main context until `done` or a generous limit.
void runUntil(const std::function<bool()>& done) {
  gint64 limit = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
  while (!done() && g_get_monotonic_time() < limit) g_main_context_iteration(nullptr, TRUE);
}

TEST(GlibMainThread, WorkRunsOnTheLoopInPostingOrder) {
  GlibMainThread main;
  std::vector<int> ran;
  bool inline_ = true;
  main.post([&] { ran.push_back(0); });
  inline_ = ran.empty();
  // From other threads, each in its own order; and work posting more work.
  std::vector<std::thread> threads;
  for (int t = 1; t <= 4; ++t)
    threads.emplace_back([&main, &ran, t] {
      for (int k = 0; k < 100; ++k) main.post([&ran, t, k] { ran.push_back(t * 1000 + k); });
    });
  for (auto& t : threads) t.join();
  main.post([&] { main.post([&] { ran.push_back(-1); }); });
  runUntil([&] { return ran.size() == 402; });
  EXPECT_TRUE(inline_);
  ASSERT_EQ(ran.size(), 402u);
  EXPECT_EQ(ran.front(), 0);
  EXPECT_EQ(ran.back(), -1);
  std::vector<int> next(5, 0);
  for (size_t k = 1; k + 1 < ran.size(); ++k) {
    int t = ran[k] / 1000, n = ran[k] % 1000;
    EXPECT_EQ(n, next[t]++) << "thread " << t;
  }
}

TEST(GlibMainThread, NothingRunsAfterItIsGone) {
  bool ran = false;
  {
    GlibMainThread main;
    main.post([&] { ran = true; });
  }
  for (int k = 0; k < 5; ++k) g_main_context_iteration(nullptr, FALSE);
  EXPECT_FALSE(ran);
}

TEST(GlibTimers, RunOnceInTimeOrderAndCancel) {
  GlibTimers timers;
  std::vector<std::string> ran;
  timers.after(0.05, [&] { ran.push_back("late"); });
  Timers::Id dropped = timers.after(0.01, [&] { ran.push_back("dropped"); });
  timers.after(0, [&] {
    ran.push_back("now");
    timers.after(0, [&] { ran.push_back("chained"); });
  });
  EXPECT_TRUE(ran.empty());  // never inline
  timers.cancel(dropped);
  runUntil([&] { return ran.size() == 3; });
  EXPECT_EQ(ran, (std::vector<std::string>{"now", "chained", "late"}));
  timers.cancel(dropped);  // twice: nothing
}

}  // namespace
}  // namespace pellomar
