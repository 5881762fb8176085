/*
 * Reads a reminder's timestamp into seconds since 1970 and works out when it falls due. The format
 * is strict: fixed positions, whole seconds, and either Z or a signed offset with a colon. Text
 * that does not fit gives no value.
 */
#include "app/reminder_time.h"

#include <algorithm>
#include <chrono>

namespace pellomar {
namespace {

bool digits(std::string_view text, size_t at, size_t count, int& value) {
  if (at + count > text.size()) return false;
  value = 0;
  for (size_t k = at; k < at + count; ++k) {
    if (text[k] < '0' || text[k] > '9') return false;
    value = value * 10 + (text[k] - '0');
  }
  return true;
}

}  // namespace

std::optional<double> parseReminderTime(std::string_view t) {
  using namespace std::chrono;
  int year, month, day, hour, minute, second;
  // The size test has to come before t[4], since the first call proves only four characters.
  if (!digits(t, 0, 4, year) || t.size() < 20 || t[4] != '-' || !digits(t, 5, 2, month) ||
      t[7] != '-' || !digits(t, 8, 2, day) || t[10] != 'T' || !digits(t, 11, 2, hour) ||
      t[13] != ':' || !digits(t, 14, 2, minute) || t[16] != ':' || !digits(t, 17, 2, second))
    return std::nullopt;
  int offset = 0;
  if (t.size() == 20 && t[19] == 'Z') {
    offset = 0;
  } else if (t.size() == 25 && (t[19] == '+' || t[19] == '-') && t[22] == ':') {
    int oh, om;
    if (!digits(t, 20, 2, oh) || !digits(t, 23, 2, om) || oh > 23 || om > 59) return std::nullopt;
    offset = (t[19] == '-' ? -1 : 1) * (oh * 60 + om);
  } else {
    return std::nullopt;
  }
  year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                      std::chrono::day(static_cast<unsigned>(day))};
  // Turns away dates such as 30 February, and a leap second written as 60.
  if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  // Subtracting the offset gives UTC: 01:30 at +02:00 is 1 hour plus 30 - 120 minutes, which is
  // 23:30 the day before.
  auto instant = sys_days(date) + hours(hour) + minutes(minute - offset) + seconds(second);
  return static_cast<double>(instant.time_since_epoch().count());
}

std::optional<double> reminderDue(const std::optional<std::string>& at, double now) {
  if (!at) return std::nullopt;
  auto instant = parseReminderTime(*at);
  if (!instant) return std::nullopt;
  // A time already past falls due one second from now: with now at 100, 40 gives 101 and 160 stays
  // 160.
  return now + std::max(*instant - now, 1.0);
}

}  // namespace pellomar
