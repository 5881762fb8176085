// pellomar: the desktop application. Its window shows the page; its tray item stays while
// the window is closed.
#include <cstdio>
#include <string_view>
#include <system_error>

#include "common/data_folder.h"
#include "common/version.h"
#include "desktop/desktop_config.h"
#include "desktop/test_hooks.h"
#include "gtk/desktop_app.h"
#include "system/program_folder.h"

namespace {

constexpr const char* usage =
    "usage: pellomar\n"
    "\n"
    "The desktop app of the owner's voice inbox: its window shows the page, its tray item\n"
    "has \"Open pellomar\", \"Listen\" and \"Quit\". Starting it again shows the running one.\n"
    "Its files are in $XDG_DATA_HOME/pellomar (else ~/.local/share/pellomar), its log of\n"
    "warnings and errors in $XDG_STATE_HOME/pellomar (else ~/.local/state/pellomar); the\n"
    "speech models are fetched with pellomar-fetch-models. Settings are environment\n"
    "variables (PELLOMAR_DEBUG, PELLOMAR_PLAIN_MIC, PELLOMAR_MIC_THRESHOLD, PELLOMAR_STRICT,\n"
    "PELLOMAR_LOW_LATENCY, PELLOMAR_ROOT, PELLOMAR_WINDOW, PELLOMAR_FEED): see pellomar(1).\n"
    "\n"
    "  -h, --help     this text\n"
    "  --version      the version\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace pellomar;
  // Only these two are the command line's; anything else is left alone, as it always was.
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::fputs(usage, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::printf("pellomar %.*s\n", static_cast<int>(version().size()), version().data());
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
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
