/*
 * Fills one settings value from an environment lookup, through shared helpers and a comma splitter
 * of its own.
 */
#include "desktop/desktop_config.h"

#include "common/data_folder.h"
#include "inbox/short_date_time.h"

namespace pellomar {

namespace fs = std::filesystem;

std::vector<fs::path> feedFiles(const std::optional<std::string>& value) {
  std::vector<fs::path> files;
  if (!value) return files;
  std::string_view rest = *value;
  while (!rest.empty()) {
    auto comma = rest.find(',');
    std::string_view piece = rest.substr(0, comma);
    if (!piece.empty()) files.emplace_back(piece);
    // Without a comma left, the whole rest goes and the loop ends. Otherwise the comma goes too:
    // "a,,b" gives "a", an empty piece that is passed over, then "b".
    rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
  }
  return files;
}

DesktopConfig desktopConfig(const Environment& environment) {
  DesktopConfig config;
  config.engine = engineConfig(environment);
  config.root = developmentRoot(environment);
  config.window = windowPlan(environment("PELLOMAR_WINDOW"));
  config.feed = feedFiles(environment("PELLOMAR_FEED"));
  // Only presence counts here and for the demo: a value of "0" switches it on like "1".
  config.debug = environment("PELLOMAR_DEBUG").has_value();
  config.demo = environment("PELLOMAR_DEMO").has_value();
  config.autostartFolder = configHome(environment) / "autostart";
  config.logFile = stateFolder(environment) / "pellomar.log";
  config.pipewireFolder = configHome(environment) / "pipewire" / "pipewire.conf.d";
  config.searchPath = environment("PATH").value_or("");
  config.dateLocale = userLocale(environment);
  return config;
}

}  // namespace pellomar
