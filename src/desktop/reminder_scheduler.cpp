/*
 * Keeps one timer per pending reminder and shows the reminder when its due time has come.
 * schedule() writes to the store before it changes pending_, so a reminder the disk refused is not
 * armed, while tick() and cancel() remove it from memory first and leave a drop that could not be
 * written in undropped_. Reminders without a due time go through immediate_ and a zero-length
 * timer instead, and are not stored.
 */
#include "desktop/reminder_scheduler.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "desktop/reminder_time.h"

namespace pellomar {

namespace {

// A timer may fire this much before its due time and still count as on time.
constexpr double slack = 0.005;

}  // namespace

ReminderScheduler::ReminderScheduler(std::filesystem::path file, Timers& timers, Clock clock,
                                     Show show)
    : store_(std::move(file), timers),
      timers_(timers),
      clock_(std::move(clock)),
      show_(std::move(show)) {}

// Both kinds of timer call back into this object, so none may stay armed once it is gone.
ReminderScheduler::~ReminderScheduler() {
  for (auto& [id, pending] : pending_) timers_.cancel(pending.timer);
  for (auto& [timer, reminder] : immediate_) timers_.cancel(timer);
}

std::optional<Error> ReminderScheduler::restore() {
  ReminderStore::Loaded loaded = store_.load();
  std::vector<Pending> found;
  for (StoredReminder& stored : loaded.pending) {
    Pending pending;
    pending.reminder = {std::move(stored.id), std::move(stored.body)};
    pending.due = stored.due;
    found.push_back(std::move(pending));
  }
  // The overdue ones come out in the order they fell due.
  std::stable_sort(found.begin(), found.end(),
                   [](const Pending& a, const Pending& b) { return a.due < b.due; });
  for (Pending& pending : found) {
    if (pending_.contains(pending.reminder.id)) continue;
    // Copied before the entry is moved into the map, since the move takes the id along.
    std::string id = pending.reminder.id;
    arm(pending_.emplace(id, std::move(pending)).first->second);
  }
  loadFailure_ = loaded.failure;
  return loaded.failure;
}

std::optional<Error> ReminderScheduler::schedule(Reminder reminder,
                                                 const std::optional<std::string>& at) {
  forgetLeftovers();
  reminder.body = ReminderStore::fitBody(std::move(reminder.body));
  auto due = reminderDue(at, clock_());
  if (!due) {
    // Shown at once, so never written down.
    auto failure = cancel(reminder.id);
    // The callback needs the timer's id to find its reminder, but that id exists only once after()
    // has returned, so both share this cell.
    auto timer = std::make_shared<Timers::Id>(0);
    *timer = timers_.after(0, [this, timer] {
      auto it = immediate_.find(*timer);
      if (it == immediate_.end()) return;
      Reminder shown = std::move(it->second);
      immediate_.erase(it);
      show_(shown, std::nullopt);
    });
    immediate_.emplace(*timer, std::move(reminder));
    return failure;
  }
  if (auto failure = store_.put({reminder.id, reminder.body, *due})) return failure;
  std::string id = reminder.id;
  // The new record replaces the one whose drop was still owed; left in the set, the id would make
  // forgetLeftovers() drop the new reminder.
  undropped_.erase(id);
  Pending& pending = pending_[id];
  if (pending.timer) timers_.cancel(pending.timer);
  pending.reminder = std::move(reminder);
  pending.due = *due;
  arm(pending);
  return std::nullopt;
}

std::optional<Error> ReminderScheduler::cancel(const std::string& id) {
  forgetLeftovers();
  auto it = pending_.find(id);
  if (it != pending_.end()) {
    timers_.cancel(it->second.timer);
    pending_.erase(it);
  } else if (!undropped_.contains(id)) {
    return std::nullopt;
  }
  if (auto failure = forget(id))
    return Error{failure->kind,
                 "a cancelled reminder may come again after a restart: " + failure->text};
  return std::nullopt;
}

std::optional<Error> ReminderScheduler::forget(const std::string& id) {
  auto failure = store_.drop(id);
  if (failure)
    undropped_.insert(id);
  else
    undropped_.erase(id);
  return failure;
}

// Stops at the first drop that fails and keeps it with the rest for the next change.
void ReminderScheduler::forgetLeftovers() {
  // A change is being stored, so the disk may have room again.
  while (!undropped_.empty() && !store_.drop(*undropped_.begin()))
    undropped_.erase(undropped_.begin());
}

void ReminderScheduler::arm(Pending& pending) {
  // A reminder due in 150 s waits 60, 60 and 30 s, with tick() reading the clock in between; an
  // overdue one waits 0.
  double wait = std::clamp(pending.due - clock_(), 0.0, longestWait);
  pending.timer = timers_.after(wait, [this, id = pending.reminder.id] { tick(id); });
}

void ReminderScheduler::tick(const std::string& id) {
  auto it = pending_.find(id);
  if (it == pending_.end()) return;
  if (clock_() + slack < it->second.due) {
    arm(it->second);
    return;
  }
  // Taken out of the map before show_ runs, so a callback that schedules the same id again is not
  // undone here.
  Reminder reminder = std::move(it->second.reminder);
  pending_.erase(it);
  // Shown even when the drop is not written: at worst it is shown again after a restart.
  std::optional<Error> notForgotten;
  if (auto failure = forget(id))
    notForgotten = Error{failure->kind, "the reminder \"" + reminder.body +
                                            "\" may come again after a restart: " + failure->text};
  show_(reminder, notForgotten);
}

}  // namespace pellomar
