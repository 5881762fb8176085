// Dates for people: the locale's short date and short time.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "inbox/internet_date_time.h"

namespace pellomar {

// `time` in the short date and short time style of an ICU `locale`, in the time zone `zone`
// (an Olson name such as "Europe/Berlin").
std::string shortDateTime(Milliseconds time, const std::string& locale, const std::string& zone);

// The user's locale for dates, from LC_ALL, LC_TIME or LANG (`variable` gives their values, read
// once where the program starts), as an ICU locale name.
std::string userLocale(
    const std::function<std::optional<std::string>(std::string_view name)>& variable);

// The user's time zone as the system sets it (TZ, else /etc/localtime), as ICU itself looks it up.
std::string userTimeZone();

}  // namespace pellomar
