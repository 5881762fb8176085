/*
 * Gathers the hooks from environment variables; automation depends on a value being present, not
 * on what it says.
 */
#include "desktop/test_hooks.h"

namespace pellomar {

TestHooks testHooks(const Environment& environment) {
  return {.snapshot = snapshotPlan(environment("PELLOMAR_SNAPSHOT"), environment("PELLOMAR_FPS")),
          .injectedScript = environment("PELLOMAR_JS"),
          .automation = environment("PELLOMAR_AUTOMATION").has_value()};
}

}  // namespace pellomar
