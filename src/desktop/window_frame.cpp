/*
 * Stores window frames by name in one JSON object file and fits a frame to a screen area. load
 * gives no frame at all when the file, the entry or one of its four numbers is unusable, and save
 * merges one entry into what is already there. placeFrame touches no file and only computes.
 */
#include "desktop/window_frame.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "common/files.h"

namespace pellomar {

using nlohmann::json;

namespace {

// Frames outside these bounds are taken for damage, not for a window someone arranged.
constexpr int smallest = 100;
// Bounds the sizes and also x and y, which may be negative down to the same magnitude.
constexpr int largest = 16384;

// The range is checked on the wide value before narrowing to int, and out is written only on
// success. A number with a fraction part, even 800.0, is refused.
bool intField(const json& object, const char* key, int& out) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) return false;
  auto value = it->get<long long>();
  if (value < -largest || value > largest) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace

std::optional<WindowFrame> WindowFrameStore::load(const std::string& name) const {
  auto content = readFile(file_);
  if (!content) return std::nullopt;
  json saved = json::parse(*content, nullptr, false);
  if (!saved.is_object() || !saved.contains(name) || !saved[name].is_object()) return std::nullopt;
  const json& entry = saved[name];
  WindowFrame frame;
  if (!intField(entry, "x", frame.x) || !intField(entry, "y", frame.y) ||
      !intField(entry, "width", frame.width) || !intField(entry, "height", frame.height) ||
      frame.width < smallest || frame.height < smallest)
    return std::nullopt;
  return frame;
}

void WindowFrameStore::save(const std::string& name, const WindowFrame& frame) const {
  json saved = json::object();
  if (auto content = readFile(file_)) {
    json old = json::parse(*content, nullptr, false);
    if (old.is_object()) saved = std::move(old);
  }
  saved[name] = {{"x", frame.x}, {"y", frame.y}, {"width", frame.width}, {"height", frame.height}};
  replaceFile(file_, saved.dump() + "\n", 0600);
}

Placement placeFrame(const WindowFrame& frame, const WindowFrame& area) {
  Placement placement;
  placement.width = area.width > 0 ? std::min(frame.width, area.width) : frame.width;
  placement.height = area.height > 0 ? std::min(frame.height, area.height) : frame.height;
  // The top strip is where the window is grabbed to move it: some of it must be reachable.
  constexpr int grip = 40;
  // The shrunk width is tested, not the saved one. On an area at 0,0 a frame at y = -39 still
  // shows one row of its strip and keeps its place; at y = -40 it loses it.
  bool reachable = frame.x < area.x + area.width && frame.x + placement.width > area.x &&
                   frame.y < area.y + area.height && frame.y + grip > area.y;
  if (reachable) placement.position = std::make_pair(frame.x, frame.y);
  return placement;
}

}  // namespace pellomar
