// Numbers for the JSON log lines, written the same in every locale: once a GUI toolkit sets a
// decimal-comma locale, printf would write "0,412" and break the line.
#pragma once

#include <string>

namespace pellomar {

// `value` with exactly `decimals` decimals; NaN and infinities, which no JSON reader takes,
// become null.
std::string fixedText(double value, int decimals);

}  // namespace pellomar
