// The live gate's threshold can be tuned with PELLOMAR_MIC_THRESHOLD.
#pragma once

#include <optional>
#include <string_view>

namespace pellomar {

// The number when the whole text is one finite floating-point number, with no blanks around
// it; otherwise nothing.
std::optional<float> parseMicThreshold(std::string_view text);

}  // namespace pellomar
