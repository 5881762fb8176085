#include "common/fixed_text.h"

#include <charconv>
#include <cmath>

namespace pellomar {

std::string fixedText(double value, int decimals) {
  if (!std::isfinite(value)) return "null";
  // Room for the largest double in fixed notation.
  char buffer[400];
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (error != std::errc()) return "null";
  return std::string(buffer, end);
}

}  // namespace pellomar
