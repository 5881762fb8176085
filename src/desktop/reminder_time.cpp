/*
 * Turns date-time text into seconds since 1970 and holds a due time at least one second ahead of
 * the caller's clock.
 */
#include "desktop/reminder_time.h"

#include <algorithm>
#include <chrono>

#include "inbox/internet_date_time.h"

namespace pellomar {

std::optional<double> parseReminderTime(std::string_view t) {
  auto instant = parseDateTime(t, Fraction::forbidden);
  if (!instant) return std::nullopt;
  return static_cast<double>(instant->time_since_epoch().count()) / 1000.0;
}

std::optional<double> reminderDue(const std::optional<std::string>& at, double now) {
  if (!at) return std::nullopt;
  auto instant = parseReminderTime(*at);
  if (!instant) return std::nullopt;
  // With now at 100, an instant of 90 gives 101 and one of 160 gives 160.
  return now + std::max(*instant - now, 1.0);
}

}  // namespace pellomar
