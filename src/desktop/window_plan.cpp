/*
 * Splits the optional setting at commas and sizes the window from the first and last usable
 * numbers, keeping the defaults otherwise.
 */
#include "desktop/window_plan.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "common/decimal_number.h"

namespace pellomar {
namespace {

// Beyond this a window is no longer a window the toolkit can make.
constexpr double largest = 16384;

}  // namespace

WindowPlan windowPlan(const std::optional<std::string>& value) {
  WindowPlan plan;
  if (!value) return plan;
  plan.savedFrame = false;
  std::vector<double> numbers;
  std::string_view rest = *value;
  while (!rest.empty()) {
    auto comma = rest.find(',');
    std::string_view piece = rest.substr(0, comma);
    // The comma goes with its piece, so each pass shortens the rest and the loop ends.
    rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
    auto number = decimalNumber<double>(piece);
    if (number && *number >= 1) numbers.push_back(*number);
  }
  if (numbers.empty()) return plan;
  // Capped before rounding so the result fits an int: "800,99999" gives 800 by 16384.
  plan.width = static_cast<int>(std::lround(std::min(numbers.front(), largest)));
  plan.height = static_cast<int>(std::lround(std::min(numbers.back(), largest)));
  return plan;
}

}  // namespace pellomar
