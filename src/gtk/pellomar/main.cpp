// pellomar: the desktop application. Its window shows the page; its tray item stays while
// the window is closed.
#include <cstdio>
#include <system_error>

#include "common/data_folder.h"
#include "desktop/desktop_config.h"
#include "desktop/test_hooks.h"
#include "gtk/desktop_app.h"
#include "system/program_folder.h"

int main(int, char** argv) {
  using namespace pellomar;
  // Debug lines appear at once.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  // Everything this program takes from its environment, read here once.
  const Environment environment = processEnvironment();
  DesktopConfig config = desktopConfig(environment);
  if (auto why = config.engine.validate()) {
    std::fprintf(stderr, "pellomar: %s\n", why->c_str());
    return 2;
  }
  std::error_code ignored;
  std::filesystem::path programFolder =
      runningProgramFolder().value_or(std::filesystem::current_path(ignored));
  DesktopApp app(std::move(config), testHooks(environment), programFolder, dataFolder(),
                 cacheFolder());
  return app.run(argv[0]);
}
