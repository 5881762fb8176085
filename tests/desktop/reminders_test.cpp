// Reminders: when "at" makes one due, and the scheduler that shows each once, keeps the pending
// ones across a restart and shows those that fell due while the app was closed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <regex>
#include <set>

#include "common/files.h"
#include "desktop/random_id.h"
#include "desktop/reminder_scheduler.h"
#include "desktop/reminder_time.h"
#include "support/temp_folder.h"

namespace pellomar {
namespace {

// 2025-06-18T09:30:00Z
constexpr double june18 = 1750239000.0;

TEST(ReminderTime, OnlyThePlainInternetForm) {
  struct Case {
    const char* text;
    std::optional<double> seconds;
  };
  const Case cases[] = {
      {"2025-06-18T09:30:00Z", june18},
      {"2025-06-18T11:30:00+02:00", june18},
      {"2025-06-18T04:00:00-05:30", june18},
      {"1970-01-01T00:00:00Z", 0.0},
      {"2024-02-29T00:00:00Z", 1709164800.0},
      // Fractional seconds, as packet times carry them, do not count.
      {"2025-06-18T09:30:00.000Z", std::nullopt},
      {"2025-06-18T09:30:00", std::nullopt},
      {"2025-06-18 09:30:00Z", std::nullopt},
      {"2025-06-18T09:30Z", std::nullopt},
      {"2025-06-18t09:30:00z", std::nullopt},
      {"2025-02-30T09:30:00Z", std::nullopt},
      {"2025-06-18T24:00:00Z", std::nullopt},
      {"2025-06-18T09:60:00Z", std::nullopt},
      {"2025-06-18T09:30:60Z", std::nullopt},
      {"2025-06-18T09:30:00+2:00", std::nullopt},
      {"2025-06-18T09:30:00+02:60", std::nullopt},
      {"2025-06-18T09:30:00+0200", std::nullopt},
      {"2025-06-18T09:30:00Z ", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseReminderTime(c.text), c.seconds) << c.text;

  // Due at that instant, never sooner than a second from now; no usable "at": at once.
  EXPECT_EQ(reminderDue("2025-06-18T09:30:10Z", june18), june18 + 10);
  EXPECT_EQ(reminderDue("2025-06-18T09:30:00Z", june18 + 3600), june18 + 3601);
  EXPECT_EQ(reminderDue("2025-06-18T09:30:00Z", june18 - 0.5), june18 + 0.5);
  EXPECT_EQ(reminderDue(std::nullopt, june18), std::nullopt);
  EXPECT_EQ(reminderDue("2025-06-18T09:30:10.500Z", june18), std::nullopt);
}

TEST(ReminderTime, IdsAreFreshUpperCaseUuids) {
  const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
  std::set<std::string> seen;
  for (int k = 0; k < 50; ++k) {
    std::string id = randomUuid();
    EXPECT_TRUE(std::regex_match(id, form)) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 50u);
}

// Timers that run when the test moves its clock.
struct FakeTimers : Timers {
  double now = june18;
  Id next = 1;
  std::map<Id, std::pair<double, std::function<void()>>> armed;
  std::vector<double> waits;

  Id after(double seconds, std::function<void()> work) override {
    waits.push_back(seconds);
    armed[next] = {now + seconds, std::move(work)};
    return next++;
  }
  void cancel(Id id) override { armed.erase(id); }
  // Moves the clock to `to`, running every timer due by then in time order.
  void advance(double to) {
    for (;;) {
      auto first = armed.end();
      for (auto it = armed.begin(); it != armed.end(); ++it)
        if (it->second.first <= to &&
            (first == armed.end() || it->second.first < first->second.first))
          first = it;
      if (first == armed.end()) break;
      now = std::max(now, first->second.first);
      auto work = std::move(first->second.second);
      armed.erase(first);
      work();
    }
    now = to;
  }
};

struct Scheduler {
  testing::TempFolder& folder;
  FakeTimers& timers;
  std::vector<std::string> shown;  // "id: body"
  ReminderScheduler scheduler;
  Scheduler(testing::TempFolder& f, FakeTimers& t)
      : folder(f),
        timers(t),
        scheduler(
            f / "reminders.json", t, [&t] { return t.now; },
            [this](const Reminder& r) { shown.push_back(r.id + ": " + r.body); }) {}
};

TEST(ReminderScheduler, EachIsShownOnceWhenDue) {
  testing::TempFolder folder;
  FakeTimers timers;
  Scheduler s(folder, timers);
  s.scheduler.schedule({"later", "call back"}, "2025-06-18T09:30:10Z");
  s.scheduler.schedule({"past", "was due"}, "2025-06-18T08:00:00Z");
  s.scheduler.schedule({"now", "no time"}, std::nullopt);
  s.scheduler.schedule({"fraction", "packet time"}, "2025-06-18T09:30:05.250Z");
  EXPECT_TRUE(s.shown.empty());  // never inside schedule itself
  timers.advance(june18);
  EXPECT_EQ(s.shown, (std::vector<std::string>{"now: no time", "fraction: packet time"}));
  timers.advance(june18 + 0.99);
  EXPECT_EQ(s.shown.size(), 2u);
  timers.advance(june18 + 1);  // one second for a time in the past
  EXPECT_EQ(s.shown.back(), "past: was due");
  timers.advance(june18 + 9.9);
  EXPECT_EQ(s.shown.size(), 3u);
  timers.advance(june18 + 100);
  EXPECT_EQ(s.shown, (std::vector<std::string>{"now: no time", "fraction: packet time",
                                               "past: was due", "later: call back"}));
  EXPECT_EQ(s.scheduler.pendingCount(), 0u);
}

TEST(ReminderScheduler, CancelAndReplace) {
  testing::TempFolder folder;
  FakeTimers timers;
  Scheduler s(folder, timers);
  s.scheduler.schedule({"a", "first"}, "2025-06-18T09:30:10Z");
  s.scheduler.schedule({"a", "second"}, "2025-06-18T09:30:20Z");  // replaces the pending one
  s.scheduler.schedule({"b", "dropped"}, "2025-06-18T09:30:05Z");
  s.scheduler.cancel("b");
  s.scheduler.cancel("never");
  timers.advance(june18 + 15);
  EXPECT_TRUE(s.shown.empty());
  timers.advance(june18 + 20);
  EXPECT_EQ(s.shown, (std::vector<std::string>{"a: second"}));
  s.scheduler.cancel("a");  // delivered already: nothing to do
  timers.advance(june18 + 100);
  EXPECT_EQ(s.shown.size(), 1u);
}

TEST(ReminderScheduler, PendingRemindersSurviveARestart) {
  testing::TempFolder folder;
  FakeTimers timers;
  {
    Scheduler s(folder, timers);
    s.scheduler.schedule({"soon", "tea"}, "2025-06-18T09:30:02Z");
    s.scheduler.schedule({"tomorrow", "meeting"}, "2025-06-19T09:30:00Z");
    s.scheduler.schedule({"once", "at once"}, std::nullopt);
  }  // closed before any was shown
  struct stat info;
  ASSERT_EQ(::stat((folder / "reminders.json").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_TRUE(timers.armed.empty());

  // Started again after the first fell due: it is shown at launch, the other waits.
  timers.advance(june18 + 60);
  Scheduler again(folder, timers);
  again.scheduler.restore();
  EXPECT_EQ(again.scheduler.pendingCount(), 2u);
  timers.advance(june18 + 60);
  EXPECT_EQ(again.shown, (std::vector<std::string>{"soon: tea"}));
  timers.advance(june18 + 86400);
  EXPECT_EQ(again.shown, (std::vector<std::string>{"soon: tea", "tomorrow: meeting"}));

  // Shown reminders are gone from the file.
  Scheduler third(folder, timers);
  third.scheduler.restore();
  EXPECT_EQ(third.scheduler.pendingCount(), 0u);
}

TEST(ReminderScheduler, LongWaitsReadTheWallClockAgain) {
  testing::TempFolder folder;
  FakeTimers timers;
  Scheduler s(folder, timers);
  s.scheduler.schedule({"hour", "stretch"}, "2025-06-18T10:30:00Z");
  for (double wait : timers.waits) EXPECT_LE(wait, ReminderScheduler::longestWait);
  // The clock jumps ahead (a suspended machine): the next check shows it.
  timers.now = june18 + 7200;
  timers.advance(june18 + 7200 + ReminderScheduler::longestWait);
  EXPECT_EQ(s.shown, (std::vector<std::string>{"hour: stretch"}));
}

TEST(ReminderScheduler, ADamagedFileHoldsNoReminders) {
  testing::TempFolder folder;
  FakeTimers timers;
  for (const char* text :
       {"{", "[]", R"({"pending": {}})", R"({"pending": [1, {"id": 2, "due": 3}, {"id": "x"}]})"}) {
    ASSERT_TRUE(replaceFile(folder / "reminders.json", text));
    Scheduler s(folder, timers);
    s.scheduler.restore();
    EXPECT_EQ(s.scheduler.pendingCount(), 0u) << text;
  }
  ASSERT_TRUE(replaceFile(folder / "reminders.json",
                          R"({"pending": [{"id": "ok", "due": 1750239001, "extra": 1},
                                          {"id": "ok", "due": 1750239005}, {"id": "nobody",
                                          "due": 1750239002, "body": 5}]})"));
  Scheduler s(folder, timers);
  s.scheduler.restore();
  timers.advance(june18 + 10);
  EXPECT_EQ(s.shown, (std::vector<std::string>{"ok: ", "nobody: "}));
}

}  // namespace
}  // namespace pellomar
