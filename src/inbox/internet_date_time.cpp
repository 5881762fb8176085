/*
 * Turns date-time text into UTC milliseconds by reading the date and time at fixed positions, then
 * walking an index over the optional fraction and the offset. The layout is checked while reading
 * and the calendar and clock ranges at the end, and a mismatch anywhere gives an empty result.
 */
#include "inbox/internet_date_time.h"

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

std::optional<Milliseconds> parseDateTime(std::string_view t, Fraction fraction) {
  using namespace std::chrono;
  int year, month, day, hour, minute, second;
  // The size test comes before the indexed reads: 20 characters reach index 19, where the fraction
  // or the offset starts.
  if (!digits(t, 0, 4, year) || t.size() < 20 || t[4] != '-' || !digits(t, 5, 2, month) ||
      t[7] != '-' || !digits(t, 8, 2, day) || t[10] != 'T' || !digits(t, 11, 2, hour) ||
      t[13] != ':' || !digits(t, 14, 2, minute) || t[16] != ':' || !digits(t, 17, 2, second))
    return std::nullopt;
  size_t k = 19;
  int millis = 0;
  if ((t[k] == '.') != (fraction == Fraction::required)) return std::nullopt;
  if (t[k] == '.') {
    // Digits past the third add nothing, since scale falls to 0: .5 gives 500 and .1239 gives 123.
    int scale = 100, places = 0;
    for (++k; k < t.size() && t[k] >= '0' && t[k] <= '9'; ++k, ++places) {
      millis += (t[k] - '0') * scale;
      scale /= 10;
    }
    if (places == 0 || k >= t.size()) return std::nullopt;
  }
  int offset = 0;
  if (t[k] == 'Z') {
    ++k;
  } else if (t[k] == '+' || t[k] == '-') {
    int oh, om;
    if (!digits(t, k + 1, 2, oh) || k + 3 >= t.size() || t[k + 3] != ':' ||
        !digits(t, k + 4, 2, om) || oh > 23 || om > 59)
      return std::nullopt;
    // Subtracted from the minutes below: 09:30+02:00 becomes 09:00 plus 30 - 120 minutes, which is
    // 07:30 UTC.
    offset = (t[k] == '-' ? -1 : 1) * (oh * 60 + om);
    k += 6;
  } else {
    return std::nullopt;
  }
  year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                      std::chrono::day(static_cast<unsigned>(day))};
  if (k != t.size() || !date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return sys_days(date) + hours(hour) + minutes(minute - offset) + seconds(second) +
         milliseconds(millis);
}

std::optional<Milliseconds> parseInternetDateTime(std::string_view t) {
  return parseDateTime(t, Fraction::required);
}

}  // namespace pellomar
