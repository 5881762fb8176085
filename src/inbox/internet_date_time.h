// Reading the packet times the page writes: 2025-06-18T09:30:00.000Z.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace pellomar {

using Milliseconds = std::chrono::sys_time<std::chrono::milliseconds>;

enum class Fraction { required, forbidden };

// 2025-06-18T09:30:00 with a "Z" or ±hh:mm offset, its fractional seconds as `fraction` says;
// nothing for any other text or an impossible date or time.
std::optional<Milliseconds> parseDateTime(std::string_view text, Fraction fraction);

// An internet date-time with fractional seconds and a "Z" or ±hh:mm offset. A time without
// the fraction does not count, nor does anything else.
std::optional<Milliseconds> parseInternetDateTime(std::string_view text);

}  // namespace pellomar
