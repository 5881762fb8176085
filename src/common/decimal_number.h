// Reading a setting's whole text as one decimal number.
#pragma once

#include <optional>
#include <string_view>

namespace pellomar {

// The number when the whole text is one (no blanks, no leading "+"), finite or not.
std::optional<double> decimalNumber(std::string_view text);

}  // namespace pellomar
