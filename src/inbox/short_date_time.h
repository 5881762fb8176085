// Dates for people: the locale's short date and short time.
#pragma once

#include <string>

#include "inbox/internet_date_time.h"

namespace pellomar {

// `time` in the short date and short time style of an ICU `locale`, in the time zone `zone`
// (an Olson name such as "Europe/Berlin").
std::string shortDateTime(Milliseconds time, const std::string& locale, const std::string& zone);

// The user's locale for dates, from LC_ALL, LC_TIME or LANG, as an ICU locale name.
std::string userLocale();

// The user's time zone as the system sets it (TZ, else /etc/localtime).
std::string userTimeZone();

}  // namespace pellomar
