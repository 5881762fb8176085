// Reminders the page schedules: each is shown once when it is due. Pending ones are kept in the
// data folder (ReminderStore), so they survive a restart, and one that fell due while the app was
// closed is shown as soon as it starts again. Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "common/error.h"
#include "desktop/reminder_store.h"
#include "desktop/timers.h"

namespace pellomar {

struct Reminder {
  std::string id;
  std::string body;
};

class ReminderScheduler {
 public:
  using Clock = std::function<double()>;  // seconds since 1970
  // `notForgotten` says the reminder shown could not be dropped from the file, so it may be
  // shown again after a restart.
  using Show = std::function<void(const Reminder&, const std::optional<Error>& notForgotten)>;

  // `file` holds the pending reminders (reminders.json in the data folder).
  ReminderScheduler(std::filesystem::path file, Timers& timers, Clock clock, Show show);
  ~ReminderScheduler();
  ReminderScheduler(const ReminderScheduler&) = delete;
  ReminderScheduler& operator=(const ReminderScheduler&) = delete;

  // Arms the reminders the file holds; those already due are shown at once. The error says a
  // file could not be read (kept aside) and is kept for loadFailure().
  std::optional<Error> restore();
  const std::optional<Error>& loadFailure() const { return loadFailure_; }
  // Replaces a pending reminder of the same id. `at` as reminderDue() reads it: without a
  // usable time the reminder is shown at once. The body is kept cut to
  // ReminderStore::bodyLimit. An error says it could not be stored: nothing changed then.
  std::optional<Error> schedule(Reminder reminder, const std::optional<std::string>& at);
  // Drops a pending reminder; nothing for an id that is not pending. An error says it is
  // dropped here but may come again after a restart; cancelling it again tries once more.
  std::optional<Error> cancel(const std::string& id);

  size_t pendingCount() const { return pending_.size(); }

  // A timer never waits longer than this before the clock is read again, so a suspended
  // machine or a clock that was set shows a reminder when it is due by the wall clock.
  static constexpr double longestWait = 60.0;

 private:
  struct Pending {
    Reminder reminder;
    double due = 0;
    Timers::Id timer = 0;
  };

  void arm(Pending& pending);
  void tick(const std::string& id);
  std::optional<Error> forget(const std::string& id);
  void forgetLeftovers();

  ReminderStore store_;
  std::optional<Error> loadFailure_;
  Timers& timers_;
  const Clock clock_;
  const Show show_;
  std::map<std::string, Pending> pending_;
  std::map<Timers::Id, Reminder> immediate_;
  // Cancelled or shown, but their drop is not written yet: tried again at the next change.
  std::set<std::string> undropped_;
};

}  // namespace pellomar
