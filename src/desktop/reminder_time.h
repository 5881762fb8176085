// When a reminder the page schedules is due.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pellomar {

// Seconds since 1970 for an internet date-time in its plain form: date, "T", hours, minutes and
// seconds, then "Z" or a signed hh:mm offset. Fractional seconds, and anything else, do not
// count.
std::optional<double> parseReminderTime(std::string_view text);

// When a reminder scheduled at `now` with this "at" is due, in seconds since 1970: at that
// instant but never sooner than one second from now; with no "at", or one that does not read,
// nothing (it is shown at once).
std::optional<double> reminderDue(const std::optional<std::string>& at, double now);

}  // namespace pellomar
