#include "engine/mic_threshold.h"

#include <charconv>
#include <cmath>

namespace pellomar {

std::optional<float> parseMicThreshold(std::string_view text) {
  // from_chars takes no leading '+', which an ordinary float does allow.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-') || text.starts_with('+')) return std::nullopt;
  }
  float value = 0.0f;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // "nan" and "inf" parse, but would close the gate for good or make it meaningless.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace pellomar
