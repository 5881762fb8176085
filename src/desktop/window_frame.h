// The main window's frame, saved under a name in a small state file of the data folder and
// restored at the next launch.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pellomar {

struct WindowFrame {
  int x = 0, y = 0;           // the window's top-left corner on the screen
  int width = 0, height = 0;  // its size
};

class WindowFrameStore {
 public:
  // `file` is window.json in the data folder.
  explicit WindowFrameStore(std::filesystem::path file) : file_(std::move(file)) {}

  // The frame saved under `name`, when there is one of a usable size.
  std::optional<WindowFrame> load(const std::string& name) const;
  // Replaces the frame under `name`, keeping the others. Failures are silent.
  void save(const std::string& name, const WindowFrame& frame) const;

 private:
  std::filesystem::path file_;
};

// Where a restored frame goes on a screen whose usable area is `area`: its size, shrunk to fit,
// and its place when some of its top 40 points is on that area, else nothing for a centred one.
struct Placement {
  int width = 0, height = 0;
  std::optional<std::pair<int, int>> position;
};
Placement placeFrame(const WindowFrame& frame, const WindowFrame& area);

}  // namespace pellomar
