#include "desktop/reminder_scheduler.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "common/files.h"
#include "desktop/reminder_time.h"

namespace pellomar {

using nlohmann::json;

namespace {

// A timer may fire this much before its due time and still count as on time.
constexpr double slack = 0.005;

}  // namespace

ReminderScheduler::ReminderScheduler(std::filesystem::path file, Timers& timers, Clock clock,
                                     Show show)
    : file_(std::move(file)), timers_(timers), clock_(std::move(clock)), show_(std::move(show)) {}

ReminderScheduler::~ReminderScheduler() {
  for (auto& [id, pending] : pending_) timers_.cancel(pending.timer);
  for (auto& [timer, reminder] : immediate_) timers_.cancel(timer);
}

void ReminderScheduler::restore() {
  auto content = readFile(file_);
  if (!content) return;
  json saved = json::parse(*content, nullptr, false);
  if (!saved.is_object() || !saved.contains("pending") || !saved["pending"].is_array()) return;
  std::vector<Pending> found;
  for (const json& entry : saved["pending"]) {
    if (!entry.is_object()) continue;
    auto id = entry.find("id");
    auto body = entry.find("body");
    auto due = entry.find("due");
    if (id == entry.end() || !id->is_string() || due == entry.end() || !due->is_number()) continue;
    Pending pending;
    pending.reminder.id = id->get<std::string>();
    if (body != entry.end() && body->is_string()) pending.reminder.body = body->get<std::string>();
    pending.due = due->get<double>();
    if (!std::isfinite(pending.due) || pending_.contains(pending.reminder.id)) continue;
    found.push_back(std::move(pending));
  }
  // The overdue ones come out in the order they fell due.
  std::stable_sort(found.begin(), found.end(),
                   [](const Pending& a, const Pending& b) { return a.due < b.due; });
  for (Pending& pending : found) {
    std::string id = pending.reminder.id;
    arm(pending_.emplace(id, std::move(pending)).first->second);
  }
}

void ReminderScheduler::schedule(Reminder reminder, const std::optional<std::string>& at) {
  cancel(reminder.id);
  auto due = reminderDue(at, clock_());
  if (!due) {
    // Shown at once, so never written down.
    auto timer = std::make_shared<Timers::Id>(0);
    *timer = timers_.after(0, [this, timer] {
      auto it = immediate_.find(*timer);
      if (it == immediate_.end()) return;
      Reminder shown = std::move(it->second);
      immediate_.erase(it);
      show_(shown);
    });
    immediate_.emplace(*timer, std::move(reminder));
    return;
  }
  std::string id = reminder.id;
  Pending& pending = pending_[id];
  pending.reminder = std::move(reminder);
  pending.due = *due;
  arm(pending);
  save();
}

void ReminderScheduler::cancel(const std::string& id) {
  auto it = pending_.find(id);
  if (it == pending_.end()) return;
  timers_.cancel(it->second.timer);
  pending_.erase(it);
  save();
}

void ReminderScheduler::arm(Pending& pending) {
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
  Reminder reminder = std::move(it->second.reminder);
  pending_.erase(it);
  save();
  show_(reminder);
}

void ReminderScheduler::save() const {
  json list = json::array();
  for (const auto& [id, pending] : pending_)
    list.push_back({{"id", id}, {"body", pending.reminder.body}, {"due", pending.due}});
  std::string text;
  try {
    text = json{{"pending", std::move(list)}}.dump() + "\n";
  } catch (const json::exception&) {
    return;  // a body that is not UTF-8 cannot be kept
  }
  replaceFile(file_, text, 0600);
}

}  // namespace pellomar
