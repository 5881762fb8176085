#include "common/decimal_number.h"

#include <charconv>

namespace pellomar {

std::optional<double> decimalNumber(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace pellomar
