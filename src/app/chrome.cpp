/*
 * Turns a page message about the window's drag strip into a Chrome value, then uses that value to
 * decide whether a press belongs to the page, drags the window or zooms it.
 */
#include "app/chrome.h"

namespace pellomar {

using nlohmann::json;

Chrome parseChrome(const json& message) {
  Chrome chrome;
  if (auto height = message.find("height"); height != message.end() && height->is_number())
    chrome.dragHeight = height->get<double>();
  auto holes = message.find("holes");
  if (holes == message.end() || !holes->is_array()) return chrome;
  // Gathered aside, so one malformed hole drops the whole list and keeps the height; a numeric
  // array whose length is not 4 is only skipped.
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
  // Written as a negation so that a NaN y goes to the page.
  if (!(y < chrome.dragHeight)) return PressAction::page;
  for (const Rect& hole : chrome.holes)
    if (hole.contains(x, y)) return PressAction::page;
  return clicks == 2 ? PressAction::zoom : PressAction::drag;
}

}  // namespace pellomar
