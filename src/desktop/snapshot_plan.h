// Periodic pictures of the page, a debugging aid: where they go and how often.
#pragma once

#include <optional>
#include <string>

namespace pellomar {

struct SnapshotPlan {
  std::string path;       // PELLOMAR_SNAPSHOT
  bool numbered = false;  // the path holds a "%"
  double interval = 5.0;  // in seconds

  // The file for the frame with this number. A path whose "%" is one integer conversion
  // (%d, %i, or a width such as %03d) gets the number there; any other path is used as it is,
  // never as a format.
  std::string fileName(long frame) const;
};

// Nothing without a path. A numbered path is taken 1 / fps times a second, when `fps` is one
// positive number (at most 60 a second), else 5 times; any other path every 5 seconds.
std::optional<SnapshotPlan> snapshotPlan(const std::optional<std::string>& path,
                                         const std::optional<std::string>& fps);

}  // namespace pellomar
