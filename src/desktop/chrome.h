// The page's own title bar: how tall it is and which parts of it belong to the page, and what
// a mouse press there does to the window.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace pellomar {

// In view points, the origin at the view's top-left corner, y growing downwards.
struct Rect {
  double x = 0, y = 0, width = 0, height = 0;

  // Left and top edges inside, right and bottom edges outside.
  bool contains(double px, double py) const {
    return x <= px && px < x + width && y <= py && py < y + height;
  }
};

struct Chrome {
  double dragHeight = 0;    // the title-bar area, measured down from the view's top edge
  std::vector<Rect> holes;  // the page's controls inside that area
};

// A "chrome" message as the page posts it: a non-numeric "height" switches the drag area off;
// "holes" must be an array of arrays of numbers, of which the four-element ones count, and any
// other shape means no holes.
Chrome parseChrome(const nlohmann::json& message);

enum class PressAction {
  page,  // the page gets the press
  drag,  // the window follows the pointer
  zoom,  // the window is maximised, or restored
};

// `clicks` is the press's click count: 2 for the second press of a double click.
PressAction pressAction(const Chrome& chrome, double x, double y, int clicks);

// The window has no frame of its own, so its outermost pixels resize it. Comes before the
// press rule: a press there never reaches the drag area or the page.
enum class WindowEdge { northWest, north, northEast, west, east, southWest, south, southEast };

// How far in from the window's sides a press resizes, in pixels.
inline constexpr double resizeBorder = 5;

// The edge that a point of a width-by-height window grabs, or nothing in the window's inside or
// outside it. A corner reaches along its two sides three times the border's width, so it is
// easy to hit; never more than half a side.
std::optional<WindowEdge> resizeEdge(double x, double y, double width, double height,
                                     double border = resizeBorder);

}  // namespace pellomar
