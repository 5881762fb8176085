/*
 * Decides how often page pictures are taken and builds the file name of each. snapshotPlan keeps
 * the path as given; fileName scans it again for each frame and splices the number in by hand.
 */
#include "desktop/snapshot_plan.h"

#include <algorithm>

#include "common/decimal_number.h"

namespace pellomar {
namespace {

// Where the conversion sits: "shot%03d.png" gives at 4, length 4, zeros set and width 3.
struct Conversion {
  size_t at = 0, length = 0;
  bool zeros = false;
  int width = 0;
};

// The one integer conversion of the path, when it has exactly one "%" and that starts one.
std::optional<Conversion> integerConversion(const std::string& path) {
  size_t at = path.find('%');
  if (at == std::string::npos || path.find('%', at + 1) != std::string::npos) return std::nullopt;
  Conversion c{at, 1};
  size_t k = at + 1;
  if (k < path.size() && path[k] == '0') c.zeros = true, ++k;
  // Two digits at most: a wider field is no file name.
  for (int digits = 0; k < path.size() && path[k] >= '0' && path[k] <= '9'; ++k, ++digits) {
    if (digits == 2) return std::nullopt;
    c.width = c.width * 10 + (path[k] - '0');
  }
  if (k >= path.size() || (path[k] != 'd' && path[k] != 'i')) return std::nullopt;
  c.length = k + 1 - at;
  return c;
}

}  // namespace

std::string SnapshotPlan::fileName(long frame) const {
  auto conversion = integerConversion(path);
  if (!conversion) return path;
  std::string digits = std::to_string(frame < 0 ? -frame : frame);
  std::string sign = frame < 0 ? "-" : "";
  size_t used = digits.size() + sign.size();
  size_t width = static_cast<size_t>(conversion->width);
  std::string number = sign + digits;
  // Zeros go between the sign and the digits, spaces before the sign: frame -7 becomes "-007" with
  // %04d and "  -7" with %4d.
  if (used < width)
    number = conversion->zeros ? sign + std::string(width - used, '0') + digits
                               : std::string(width - used, ' ') + number;
  return path.substr(0, conversion->at) + number + path.substr(conversion->at + conversion->length);
}

std::optional<SnapshotPlan> snapshotPlan(const std::optional<std::string>& path,
                                         const std::optional<std::string>& fps) {
  if (!path) return std::nullopt;
  SnapshotPlan plan;
  plan.path = *path;
  // This test is looser than integerConversion: a path with "%s" gets the numbered interval, yet
  // its name stays the same for each frame.
  plan.numbered = path->find('%') != std::string::npos;
  if (!plan.numbered) return plan;
  plan.interval = 0.2;
  // A rate of 2 gives 0.5 seconds, and 100 is capped to 60.
  if (fps)
    if (auto rate = decimalNumber<double>(*fps); rate && *rate > 0)
      plan.interval = 1.0 / std::min(*rate, 60.0);
  return plan;
}

}  // namespace pellomar
