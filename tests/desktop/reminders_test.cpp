// Reminders: when "at" makes one due, and the scheduler that shows each once, keeps the pending
// ones across a restart and shows those that fell due while the app was closed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <thread>

#include "common/files.h"
#include "desktop/random_id.h"
#include "desktop/reminder_scheduler.h"
#include "desktop/reminder_store.h"
#include "desktop/reminder_time.h"
#include "support/temp_folder.h"

namespace pellomar {
namespace {

// 2025-06-18T09:30:00Z
constexpr double june18 = 1750239000.0;

// An offset is taken off the written time to get UTC: 11:30 at +02:00 and 04:00 at -05:30 both
// come to 09:30Z, the value of june18. The refused rows each break one thing, such as the
// separator, the seconds, the letter case, a calendar range or the form of the offset, so a
// lenient date parser would fail here.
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
  // An hour late: the floor is now plus one second, 3600 + 1 = 3601 after june18.
  EXPECT_EQ(reminderDue("2025-06-18T09:30:00Z", june18 + 3600), june18 + 3601);
  // Still ahead but by only half a second, so the same floor wins: -0.5 + 1 = 0.5 after june18.
  EXPECT_EQ(reminderDue("2025-06-18T09:30:00Z", june18 - 0.5), june18 + 0.5);
  EXPECT_EQ(reminderDue(std::nullopt, june18), std::nullopt);
  // A time that does not parse counts as no time at all, so this one is due at once and not ten
  // seconds later.
  EXPECT_EQ(reminderDue("2025-06-18T09:30:10.500Z", june18), std::nullopt);
}

TEST(ReminderTime, IdsAreFreshUpperCaseUuids) {
  // The fixed 4 is the UUID version for random ids, and the 8, 9, A or B that opens the fourth
  // group is the variant.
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
  // Work not yet run, by id, with the clock time at which it falls due. A test can check that it
  // is empty to see that a closed scheduler left nothing behind.
  std::map<Id, std::pair<double, std::function<void()>>> armed;
  // The seconds asked for in each call of after, kept even when the timer is cancelled or has run.
  std::vector<double> waits;

  // Only stores the work. Nothing runs until advance is called, so a test can look at the state
  // between arming a timer and its firing. Ids start at 1 and are not reused.
  Id after(double seconds, std::function<void()> work) override {
    waits.push_back(seconds);
    armed[next] = {now + seconds, std::move(work)};
    return next++;
  }
  void cancel(Id id) override { armed.erase(id); }
  // Moves the clock to `to`, running every timer due by then in time order.
  void advance(double to) {
    // The search starts afresh after each timer because the work it ran may have armed or
    // cancelled others. A timer armed by that work runs in this same call if it falls due by `to`.
    for (;;) {
      auto first = armed.end();
      // The map is in id order and the comparison is strict, so of two timers due at the same time
      // the one armed first runs first.
      for (auto it = armed.begin(); it != armed.end(); ++it)
        if (it->second.first <= to &&
            (first == armed.end() || it->second.first < first->second.first))
          first = it;
      if (first == armed.end()) break;
      // The clock stands at the timer's own due time while its work runs, which makes waits armed
      // from inside it count from there. If a test has already set the clock further on, the timer
      // is simply late and the clock does not go back.
      now = std::max(now, first->second.first);
      // The work is moved out and its entry erased before the call, since the work may itself
      // change the map through after or cancel.
      auto work = std::move(first->second.second);
      armed.erase(first);
      work();
    }
    now = to;
  }
};

// One run of the app over a folder and a clock that it does not own. Both must outlive it, and
// handing them to a second Scheduler is how the tests play a restart.
struct Scheduler {
  testing::TempFolder& folder;
  FakeTimers& timers;
  // Declared ahead of the scheduler, so that both lists exist before it is built and are destroyed
  // after it. Its callback writes to them through `this`, which also means that a Scheduler must
  // not be copied or moved.
  std::vector<std::string> shown;  // "id: body"
  std::vector<std::string> unforgotten;
  ReminderScheduler scheduler;
  Scheduler(testing::TempFolder& f, FakeTimers& t)
      : folder(f),
        timers(t),
        scheduler(
            f / "reminders.json", t, [&t] { return t.now; },
            [this](const Reminder& r, const std::optional<Error>& notForgotten) {
              shown.push_back(r.id + ": " + r.body);
              // An error here means the reminder was shown but its removal could not be written to
              // disk.
              if (notForgotten) unforgotten.push_back(notForgotten->text);
            }) {}
};

// All four are scheduled at june18. Two have no usable time and are due at once, in the order they
// were scheduled. The one an hour and a half late comes at +1 and the last at +10, so the order
// shown is by due time and not by order of scheduling.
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
  // The fraction reminder names a moment 5.25 seconds ahead, yet it is shown now because a time
  // with fractional seconds is not read.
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

// The id is the key: scheduling it again takes the place of the pending reminder with its time and
// body.
TEST(ReminderScheduler, CancelAndReplace) {
  testing::TempFolder folder;
  FakeTimers timers;
  Scheduler s(folder, timers);
  s.scheduler.schedule({"a", "first"}, "2025-06-18T09:30:10Z");
  s.scheduler.schedule({"a", "second"}, "2025-06-18T09:30:20Z");  // replaces the pending one
  s.scheduler.schedule({"b", "dropped"}, "2025-06-18T09:30:05Z");
  s.scheduler.cancel("b");
  s.scheduler.cancel("never");
  // At +15 both the first "a", due at +10, and "b", due at +5, would have been shown had they
  // still been pending.
  timers.advance(june18 + 15);
  EXPECT_TRUE(s.shown.empty());
  timers.advance(june18 + 20);
  EXPECT_EQ(s.shown, (std::vector<std::string>{"a: second"}));
  s.scheduler.cancel("a");  // delivered already: nothing to do
  timers.advance(june18 + 100);
  EXPECT_EQ(s.shown.size(), 1u);
}

// Leaving the inner block destroys the first scheduler, which stands for closing the app.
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
  // No timer has run, so the list can only be here because closing wrote it. Its mode lets the
  // owner alone read and write it, as the bodies are private text.
  ASSERT_EQ(::stat((folder / "reminders.json").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // Closing must cancel what it armed: a timer left behind would call into a destroyed scheduler.
  EXPECT_TRUE(timers.armed.empty());

  // Started again after the first fell due: it is shown at launch, the other waits.
  timers.advance(june18 + 60);
  Scheduler again(folder, timers);
  again.scheduler.restore();
  // Two and not three: a reminder without a time is not carried over a restart.
  EXPECT_EQ(again.scheduler.pendingCount(), 2u);
  // The clock stays where it is. restore only arms the overdue reminder, and it is shown when the
  // timers next run.
  timers.advance(june18 + 60);
  EXPECT_EQ(again.shown, (std::vector<std::string>{"soon: tea"}));
  timers.advance(june18 + 86400);
  EXPECT_EQ(again.shown, (std::vector<std::string>{"soon: tea", "tomorrow: meeting"}));

  // Shown reminders are gone from the file.
  Scheduler third(folder, timers);
  // The second scheduler is still open here, so the removals must have reached the disk when the
  // reminders were shown, without waiting for it to close.
  third.scheduler.restore();
  EXPECT_EQ(third.scheduler.pendingCount(), 0u);
}

// Timers may stand still while a machine sleeps, so a long wait has to be taken in pieces no
// longer than longestWait, with the wall clock read after each.
TEST(ReminderScheduler, LongWaitsReadTheWallClockAgain) {
  testing::TempFolder folder;
  FakeTimers timers;
  Scheduler s(folder, timers);
  s.scheduler.schedule({"hour", "stretch"}, "2025-06-18T10:30:00Z");
  for (double wait : timers.waits) EXPECT_LE(wait, ReminderScheduler::longestWait);
  // The clock jumps ahead (a suspended machine): the next check shows it.
  timers.now = june18 + 7200;
  // The piece armed before the jump runs with the clock already at +7200, past the due time of
  // +3600, so the reminder is shown then.
  timers.advance(june18 + 7200 + ReminderScheduler::longestWait);
  EXPECT_EQ(s.shown, (std::vector<std::string>{"hour: stretch"}));
}

// The four texts are cut short, not an object, an object with no array in "pending", and an array
// whose entries are a number, an id that is no string and an entry without "due". The same folder
// serves for all of them, each written over whatever the run before left.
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
  // Unknown keys are ignored, and a body that is missing or no string reads as empty. Of two
  // entries with one id the first counts: "ok" is shown at +1, ahead of "nobody" at +2. Had the
  // second counted, at +5, the order would be the other way round.
  EXPECT_EQ(s.shown, (std::vector<std::string>{"ok: ", "nobody: "}));
}

// What a kill -9 leaves: the data folder as the kernel holds it right now.
void copyFolder(const testing::TempFolder& from, const testing::TempFolder& to) {
  // The target must not hold files of the same names already, because copy throws on an existing
  // file.
  for (const auto& entry : std::filesystem::directory_iterator(from.path()))
    std::filesystem::copy(entry.path(), to.path() / entry.path().filename());
}

// A list as older versions wrote it: `n` reminders due a day after june18.
std::string oldList(int n) {
  // Built by hand with the keys in alphabetical order and a closing newline, byte for byte the
  // form the store writes. 1750325400 is june18 plus 86400.
  std::string text = "{\"pending\":[";
  for (int k = 0; k < n; ++k)
    text += std::string(k ? "," : "") + "{\"body\":\"old " + std::to_string(k) +
            "\",\"due\":1750325400.0,\"id\":\"old-" + std::to_string(k) + "\"}";
  return text + "]}\n";
}

TEST(ReminderScheduler, ASchedulingAppendsInsteadOfRewritingTheList) {
  testing::TempFolder folder;
  FakeTimers timers;
  ASSERT_TRUE(replaceFile(folder / "reminders.json", oldList(1000)));
  struct stat before;
  ASSERT_EQ(::stat((folder / "reminders.json").c_str(), &before), 0);
  Scheduler s(folder, timers);
  s.scheduler.restore();
  s.scheduler.schedule({"new", "buy milk"}, "2025-06-18T10:00:00Z");
  s.scheduler.cancel("old-7");
  // The thousand are not written again for one more, nor for one fewer.
  struct stat after;
  ASSERT_EQ(::stat((folder / "reminders.json").c_str(), &after), 0);
  // A file replaced by renaming another over it would have a new inode. The comparison of the
  // contents covers a rewrite in place.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_TRUE(readFile(folder / "reminders.json") == oldList(1000)) << "the list was written again";

  // Killed now, before any fold: both changes are there at the next start.
  testing::TempFolder killed;
  // The first scheduler stays open and its clock has not moved, so neither closing nor a timer has
  // folded anything. The copy holds the old list and the appended changes alone.
  copyFolder(folder, killed);
  FakeTimers later;
  Scheduler again(killed, later);
  again.scheduler.restore();
  // 1000 restored, one added and one cancelled.
  EXPECT_EQ(again.scheduler.pendingCount(), 1000u);
  later.advance(june18 + 1800);
  EXPECT_EQ(again.shown, (std::vector<std::string>{"new: buy milk"}));
}

// A fold renames the journal to the folding file, writes the new list, then removes the folding
// file, while new changes go to a fresh journal. Reading goes through list, folding and journal in
// that order. Applying the folding file to a list that already contains it must change nothing,
// because a stop between the last two steps leaves both.
TEST(ReminderScheduler, EveryStateAFoldCanBeCutInReadsTheSame) {
  const std::string list = R"({"pending":[{"body":"a","due":1750239100.0,"id":"a"},)"
                           R"({"body":"b","due":1750239200.0,"id":"b"}]})"
                           "\n";
  // The folding journal: b replaced, c added, a dropped.
  const std::string folding = R"({"set":{"body":"b2","due":1750239300.0,"id":"b"}})"
                              "\n"
                              R"({"set":{"body":"c","due":1750239400.0,"id":"c"}})"
                              "\n"
                              R"({"drop":"a"})"
                              "\n";
  const std::string folded = R"({"pending":[{"body":"b2","due":1750239300.0,"id":"b"},)"
                             R"({"body":"c","due":1750239400.0,"id":"c"}]})"
                             "\n";
  // The journal after it: c dropped, a back, and a last line torn by the kill.
  const std::string journal = R"({"drop":"c"})"
                              "\n"
                              R"({"set":{"body":"a2","due":1750239500.0,"id":"a"}})"
                              "\n"
                              R"({"set":{"body":"torn","du)";
  // What is on disk at one moment of the fold; nullopt means that the file is not there.
  struct Case {
    const char* moment;
    std::optional<std::string> list, folding, journal;
  };
  // In the third row the folding file is applied twice over: b becomes b2 again, c is set to the
  // same value and a is already gone. The journal then drops c and brings a back as a2, the same
  // end as in the first two rows.
  const Case cases[] = {
      {"before the fold", list, std::nullopt, folding + journal},
      {"journal renamed", list, folding, journal},
      {"list written", folded, folding, journal},
      {"folding removed", folded, std::nullopt, journal},
      {"journal renamed, no new change", list, folding, std::nullopt},
  };
  for (const Case& c : cases) {
    testing::TempFolder folder;
    FakeTimers timers;
    // Used only for the names of its two side files.
    ReminderStore names(folder / "reminders.json", timers);
    for (const auto& [path, text] :
         {std::pair{folder / "reminders.json", c.list}, std::pair{names.folding(), c.folding},
          std::pair{names.journal(), c.journal}})
      if (text) {
        ASSERT_TRUE(replaceFile(path, *text));
      }
    // With the journal, b2 at +300 and a2 at +500 remain. Without it, c at +400 is still there and
    // a stays dropped. The torn line has no effect in either case.
    std::vector<std::string> expected = c.journal ? std::vector<std::string>{"b: b2", "a: a2"}
                                                  : std::vector<std::string>{"b: b2", "c: c"};
    {
      Scheduler s(folder, timers);
      s.scheduler.restore();
      // Folded into the list at start, as older versions read it.
      EXPECT_FALSE(std::filesystem::exists(names.folding())) << c.moment;
      EXPECT_FALSE(std::filesystem::exists(names.journal())) << c.moment;
      timers.advance(june18 + 1000);
      EXPECT_EQ(s.shown, expected) << c.moment;
    }
    // Read after the scheduler has closed, when the shown reminders have been dropped and that is
    // folded in as well.
    EXPECT_EQ(readFile(folder / "reminders.json"), "{\"pending\":[]}\n") << c.moment;
  }
}

TEST(ReminderScheduler, AFoldKeepsTheListInItsFormat) {
  testing::TempFolder folder;
  FakeTimers timers;
  ReminderStore names(folder / "reminders.json", timers);
  Scheduler s(folder, timers);
  s.scheduler.schedule({"x", "caf\xc3\xa9 \"quoted\""}, "2025-06-18T09:40:00Z");
  s.scheduler.schedule({"y", "tea"}, "2025-06-18T09:35:00Z");
  // Scheduling by itself has written only to the journal.
  EXPECT_FALSE(std::filesystem::exists(folder / "reminders.json"));
  // A moment later the list is written whole, off the main thread.
  timers.advance(june18 + ReminderStore::foldDelay);
  // Removing the folding file is the last step, so its absence means that the list is complete.
  // The journal must already be renamed when advance returns, or this loop would end too early. It
  // gives the other thread up to 500 times 10 ms, 5 seconds, and then lets the checks below
  // decide.
  for (int k = 0; k < 500 && std::filesystem::exists(names.folding()); ++k)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(readFile(folder / "reminders.json"),
            R"({"pending":[{"body":"café \"quoted\"","due":1750239600.0,"id":"x"},)"
            R"({"body":"tea","due":1750239300.0,"id":"y"}]})"
            "\n");
  EXPECT_FALSE(std::filesystem::exists(names.journal()));
}

TEST(ReminderScheduler, AListTooBigToReadIsKeptAsideNotOverwritten) {
  testing::TempFolder folder;
  FakeTimers timers;
  // Padding of recordFileLimit bytes on top of a one-entry list puts the file just over the limit.
  std::string big = oldList(1);
  big.insert(big.size() - 3, ",\"pad\":\"" + std::string(recordFileLimit, 'x') + "\"");
  ASSERT_TRUE(replaceFile(folder / "reminders.json", big));
  {
    Scheduler s(folder, timers);
    s.scheduler.restore();
    // With the big file moved aside its name is free, so new reminders can be saved at once.
    s.scheduler.schedule({"new", "still works"}, "2025-06-18T10:00:00Z");
  }
  // Compared, not printed: it is 16 MiB.
  EXPECT_TRUE(readFile(folder / "reminders.json.unreadable", 2 * recordFileLimit) == big)
      << "the list too big to read is not kept aside whole";
  Scheduler again(folder, timers);
  again.scheduler.restore();
  // Only "new" is pending: the list set aside is not read at later starts.
  EXPECT_EQ(again.scheduler.pendingCount(), 1u);
}

// A reminder taken by schedule must not be lost because the list has grown past what the reader
// takes, so the size has to be judged as written, escapes included.
TEST(ReminderScheduler, WhatIsAcceptedAlwaysReadsBack) {
  testing::TempFolder folder;
  FakeTimers timers;
  // Bodies of control characters take six bytes each in the list.
  const std::string body(64 << 10, '\x01');
  size_t accepted = 0;
  {
    Scheduler s(folder, timers);
    for (int k = 0; k < 50; ++k)
      s.scheduler.schedule({"r" + std::to_string(k), body}, "2025-06-19T09:30:00Z");
    accepted = s.scheduler.pendingCount();
  }
  EXPECT_GT(accepted, 0u);
  Scheduler again(folder, timers);
  again.scheduler.restore();
  EXPECT_EQ(again.scheduler.pendingCount(), accepted);
}

// A drop that cannot be written leaves the reminder pending on disk; it is said, tried again at
// the next change, and a second cancel writes it rather than answering that nothing is pending.
TEST(ReminderScheduler, ADropNotWrittenIsSaidAndTriedAgain) {
  testing::TempFolder folder;
  FakeTimers timers;
  const auto journal = folder / "reminders.json.journal";
  {
    Scheduler s(folder, timers);
    // schedule and cancel return an error or nothing, so false is success throughout these tests.
    ASSERT_FALSE(s.scheduler.schedule({"cancelled", "dentist"}, "2025-06-19T09:30:00Z"));
    ASSERT_FALSE(s.scheduler.schedule({"shown", "tea"}, "2025-06-18T09:30:00Z"));
    // No drop can be appended now, nor the journal folded away.
    std::filesystem::remove(journal);
    // A directory under the journal's name makes opening it for writing fail even for root, which
    // taking away permissions would not.
    std::filesystem::create_directory(journal);
    // It has something in it, so that a rename onto it fails too.
    std::filesystem::create_directories(folder / "reminders.json.folding" / "in-the-way");

    auto first = s.scheduler.cancel("cancelled");
    ASSERT_TRUE(first);
    // rfind from position 0 asks whether the text starts with this. The rest is the reason for the
    // failure, which differs between systems.
    EXPECT_EQ(first->text.rfind("a cancelled reminder may come again after a restart: ", 0), 0u)
        << first->text;
    EXPECT_TRUE(s.scheduler.cancel("cancelled")) << "a second cancel claims what was not written";
    timers.advance(june18 + 1);  // one second for a time in the past
    EXPECT_EQ(s.shown, (std::vector<std::string>{"shown: tea"}));
    // Nobody called cancel here, so the failure to write the drop reaches the app together with
    // the reminder being shown.
    ASSERT_EQ(s.unforgotten.size(), 1u);
    EXPECT_EQ(s.unforgotten[0].rfind("the reminder \"tea\" may come again after a restart: ", 0),
              0u)
        << s.unforgotten[0];

    std::filesystem::remove(journal);  // room again
    std::filesystem::remove_all(folder / "reminders.json.folding");
    // The drop left over from the failed attempts is written this time, so there is no error.
    EXPECT_FALSE(s.scheduler.cancel("cancelled"));
    EXPECT_FALSE(s.scheduler.schedule({"next", "call back"}, "2025-06-19T10:00:00Z"));
  }
  Scheduler again(folder, timers);
  again.scheduler.restore();
  // Two days on is past both "cancelled", at +86400, and "next", at +88200, so either would have
  // been shown by now if it were still on disk.
  timers.advance(june18 + 2 * 86400);
  EXPECT_EQ(again.shown, (std::vector<std::string>{"next: call back"}));
}

// `piece` over and over, until at least `bytes`.
std::string repeated(const std::string& piece, size_t bytes) {
  // Whole pieces only, so the result can be longer than asked by up to one byte less than a piece.
  std::string text;
  while (text.size() < bytes) text += piece;
  return text;
}

TEST(ReminderStore, BodiesAreCutWhereACharacterStarts) {
  struct Case {
    std::string body;
    size_t kept;
  };
  // The expected sizes hold for a limit that is a multiple of 4. On a small scale, with a limit of
  // 8, "a" and three é make 7 bytes and the next é would take the 8th and 9th, so 7 are kept. "ab"
  // and one four-byte character make 6, and the next would end at 10, so 6 are kept.
  const size_t limit = ReminderStore::bodyLimit;
  const Case cases[] = {
      {"short", 5},
      {std::string(limit, 'a'), limit},
      {std::string(limit + 1, 'a'), limit},
      {"a" + repeated("\xc3\xa9", limit), limit - 1},  // the é across the bound goes whole
      {repeated("\xf0\x9f\x98\x80", limit + 8), limit},
      {"ab" + repeated("\xf0\x9f\x98\x80", limit), limit - 2},
  };
  for (const Case& c : cases) {
    std::string kept = ReminderStore::fitBody(c.body);
    EXPECT_EQ(kept.size(), c.kept);
    // Only the end is cut; what is kept is the start of the body, unchanged.
    EXPECT_EQ(kept, c.body.substr(0, c.kept));
  }
  // And so it is shown.
  testing::TempFolder folder;
  FakeTimers timers;
  Scheduler s(folder, timers);
  // A body that is too long is shortened by schedule, not refused.
  s.scheduler.schedule({"long", std::string(limit + 100, 'b')}, "2025-06-18T09:30:05Z");
  timers.advance(june18 + 10);
  EXPECT_EQ(s.shown, (std::vector<std::string>{"long: " + std::string(limit, 'b')}));
}

// The limit counts ids that are pending: replacing one adds nothing, and cancelling one makes room
// for another.
TEST(ReminderStore, WhatCannotBeKeptIsRefusedWithWhy) {
  testing::TempFolder folder;
  FakeTimers timers;
  Scheduler s(folder, timers);
  const std::string at = "2025-06-19T09:30:00Z";
  for (size_t k = 0; k < ReminderStore::pendingLimit; ++k)
    ASSERT_FALSE(s.scheduler.schedule({"r" + std::to_string(k), "x"}, at));
  auto refused = s.scheduler.schedule({"one more", "water the plants"}, at);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->text,
            "the reminder \"water the plants\" could not be saved: 10000 reminders are pending "
            "already");
  EXPECT_FALSE(s.scheduler.schedule({"r5", "replaced"}, at));  // not one more
  s.scheduler.cancel("r6");
  EXPECT_FALSE(s.scheduler.schedule({"one more", "water the plants"}, at));
  EXPECT_EQ(s.scheduler.pendingCount(), ReminderStore::pendingLimit);

  // The list is full again at this point, yet the answer names the id, so its length is checked
  // before the count.
  auto longId = s.scheduler.schedule({std::string(300, 'i'), ""}, at);
  ASSERT_TRUE(longId);
  EXPECT_NE(longId->text.find("its id is longer than 256 bytes"), std::string::npos);
}

// Each body takes six times bodyLimit in the list, so the bound on the file is met long before the
// bound on the number of reminders.
TEST(ReminderStore, TheListNeverOutgrowsTheReader) {
  testing::TempFolder folder;
  FakeTimers timers;
  const std::string body(ReminderStore::bodyLimit, '\x01');
  std::optional<Error> refused;
  size_t accepted = 0;
  {
    Scheduler s(folder, timers);
    // Stops at the first refusal. The 2000 only keeps the loop from running on if none comes, and
    // the check after the block then fails.
    for (int k = 0; !refused && k < 2000; ++k)
      if (!(refused =
                s.scheduler.schedule({"r" + std::to_string(k), body}, "2025-06-19T09:30:00Z")))
        ++accepted;
  }
  ASSERT_TRUE(refused);
  EXPECT_NE(refused->text.find("would take more than 16 MiB"), std::string::npos) << refused->text;
  // Measured after the block, because closing is what folds the accepted reminders into the list.
  EXPECT_LE(std::filesystem::file_size(folder / "reminders.json"), recordFileLimit);
  Scheduler again(folder, timers);
  again.scheduler.restore();
  EXPECT_EQ(again.scheduler.pendingCount(), accepted);
}

TEST(ReminderScheduler, AnUnreadableListIsSaidOnce) {
  testing::TempFolder folder;
  FakeTimers timers;
  ASSERT_TRUE(replaceFile(folder / "reminders.json", "{\"pending\": [tor"));
  Scheduler s(folder, timers);
  // The error tells the user where the list went; the file itself is moved under the new name
  // unchanged.
  auto failure = s.scheduler.restore();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->text,
            (folder / "reminders.json").string() +
                " could not be read (larger than 16 MiB or damaged) and is kept as " +
                (folder / "reminders.json.unreadable").string() +
                ": the reminders in it will not be shown");
  EXPECT_EQ(readFile(folder / "reminders.json.unreadable"), "{\"pending\": [tor");
  // Nowhere to put it aside: nothing is written over it.
  testing::TempFolder stuck;
  ASSERT_TRUE(replaceFile(stuck / "reminders.json", "{"));
  // Takes the plain name and the numbers .1 to .99, a hundred in all, which leaves the store no
  // name to move the list to.
  for (int n = 0; n < 100; ++n)
    std::filesystem::create_directory(
        stuck / ("reminders.json.unreadable" + (n ? "." + std::to_string(n) : std::string())));
  Scheduler blocked(stuck, timers);
  ASSERT_TRUE(blocked.scheduler.restore());
  // Accepting this would mean writing a new list over the one that could not be moved, so schedule
  // refuses until it is out of the way.
  auto refused = blocked.scheduler.schedule({"a", "tea"}, "2025-06-19T09:30:00Z");
  ASSERT_TRUE(refused);
  EXPECT_NE(refused->text.find("no reminder is saved until it is moved"), std::string::npos);
  EXPECT_EQ(readFile(stuck / "reminders.json"), "{");
}

}  // namespace
}  // namespace pellomar
