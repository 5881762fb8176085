// What the end-to-end tests reach into the desktop app with, read once in its main beside
// DesktopConfig. None of it is a setting of the product.
#pragma once

#include <optional>
#include <string>

#include "desktop/snapshot_plan.h"
#include "engine/environment.h"

namespace pellomar {

struct TestHooks {
  std::optional<SnapshotPlan> snapshot;       // PELLOMAR_SNAPSHOT, PELLOMAR_FPS: PNGs of the page
  std::optional<std::string> injectedScript;  // PELLOMAR_JS, run in the page at each "loaded"
  bool automation = false;                    // PELLOMAR_AUTOMATION: WebDriver may drive the view
};

TestHooks testHooks(const Environment& environment);

}  // namespace pellomar
