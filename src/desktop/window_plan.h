// The main window's size at launch, and whether its frame is saved and restored.
#pragma once

#include <optional>
#include <string>

namespace pellomar {

struct WindowPlan {
  int width = 440;         // in pixels
  int height = 760;        // in pixels
  bool savedFrame = true;  // restore the last frame and keep saving it
};

// From PELLOMAR_WINDOW: numbers separated by ","; the first is the width and the last the
// height, so one number gives a square. Pieces that are not numbers of at least 1 are dropped;
// with none left the default size stays. Any value turns the saved frame off.
WindowPlan windowPlan(const std::optional<std::string>& value);

}  // namespace pellomar
