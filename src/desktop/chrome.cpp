/*
 * Turns the page's description of its title bar into numbers and decides from them what a mouse
 * press does. parseChrome reads the untyped message once, and pressAction then measures each press
 * against the result. resizeEdge needs only the window's size and is asked before pressAction.
 * None of them keeps any state.
 */
#include "desktop/chrome.h"

#include <algorithm>

namespace pellomar {

using nlohmann::json;

Chrome parseChrome(const json& message) {
  Chrome chrome;
  if (auto height = message.find("height"); height != message.end() && height->is_number())
    chrome.dragHeight = height->get<double>();
  auto holes = message.find("holes");
  if (holes == message.end() || !holes->is_array()) return chrome;
  // Gathered aside, so one malformed hole drops them all, while a height read before it still
  // counts.
  std::vector<Rect> kept;
  for (const json& hole : *holes) {
    if (!hole.is_array()) return chrome;
    for (const json& n : hole)
      if (!n.is_number()) return chrome;
    if (hole.size() == 4)
      kept.push_back({hole[0].get<double>(), hole[1].get<double>(), hole[2].get<double>(),
                      hole[3].get<double>()});
  }
  chrome.holes = std::move(kept);
  return chrome;
}

PressAction pressAction(const Chrome& chrome, double x, double y, int clicks) {
  // Written as a negated comparison so that a NaN coordinate goes to the page.
  if (!(y < chrome.dragHeight)) return PressAction::page;
  for (const Rect& hole : chrome.holes)
    if (hole.contains(x, y)) return PressAction::page;
  return clicks == 2 ? PressAction::zoom : PressAction::drag;
}

std::optional<WindowEdge> resizeEdge(double x, double y, double width, double height,
                                     double border) {
  if (!(x >= 0 && y >= 0 && x < width && y < height)) return std::nullopt;
  bool left = x < border, right = x >= width - border;
  bool top = y < border, bottom = y >= height - border;
  if (!left && !right && !top && !bottom) return std::nullopt;
  // Along a side, near enough to its ends, the press takes the corner.
  double alongX = std::min(3 * border, width / 2), alongY = std::min(3 * border, height / 2);
  // In a window 400 wide with a border of 5, alongX is 15, so a press at (12, 2) is on the top
  // side and near the left: northWest.
  bool nearLeft = x < alongX, nearRight = x >= width - alongX;
  bool nearTop = y < alongY, nearBottom = y >= height - alongY;
  // Corners come before plain sides, since a point in a corner also lies on a side.
  if ((top && nearLeft) || (left && nearTop)) return WindowEdge::northWest;
  if ((top && nearRight) || (right && nearTop)) return WindowEdge::northEast;
  if ((bottom && nearLeft) || (left && nearBottom)) return WindowEdge::southWest;
  if ((bottom && nearRight) || (right && nearBottom)) return WindowEdge::southEast;
  if (top) return WindowEdge::north;
  if (bottom) return WindowEdge::south;
  return left ? WindowEdge::west : WindowEdge::east;
}

}  // namespace pellomar
