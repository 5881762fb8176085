#include "common/decimal_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace pellomar {
namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// Whether the number written in `text` (one that from_chars took whole) is smaller than one in
// size: out of range, it is then too small for the type rather than too large.
bool belowOne(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  // The power of ten of the first digit that is not zero.
  long long lead = 0;
  bool found = false;
  for (; i < text.size() && digit(text[i]); ++i) {
    if (found)
      ++lead;
    else
      found = text[i] != '0';
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && digit(text[i]); ++i) {
      if (!found) {
        --lead;
        found = text[i] != '0';
      }
    }
  }
  long long exponent = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // Beyond a million the answer no longer changes.
    for (; i < text.size() && digit(text[i]); ++i)
      exponent = std::min(exponent * 10 + (text[i] - '0'), 1000000LL);
  }
  return lead + (negative ? -exponent : exponent) < 0;
}

}  // namespace

template <std::floating_point Number>
std::optional<Number> decimalNumber(std::string_view text) {
  // from_chars takes no leading "+", which an ordinary number does allow.
  bool negative = text.starts_with('-');
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-') || text.starts_with('+')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  Number value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (stop != end) return std::nullopt;
  if (error == std::errc::result_out_of_range && belowOne(text))
    return negative ? -Number(0) : Number(0);
  // "nan" and "inf" are read, but no setting means either.
  if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
  return value;
}

template std::optional<float> decimalNumber<float>(std::string_view text);
template std::optional<double> decimalNumber<double>(std::string_view text);

}  // namespace pellomar
