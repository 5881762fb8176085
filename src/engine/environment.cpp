#include "engine/environment.h"

#include "common/decimal_number.h"

namespace pellomar {

EngineConfig engineConfig(const Environment& environment) {
  EngineConfig config;
  config.debug = environment("PELLOMAR_DEBUG").has_value();
  config.plainMic = environment("PELLOMAR_PLAIN_MIC").has_value();
  if (auto text = environment("PELLOMAR_MIC_THRESHOLD"))
    config.mic.threshold = decimalNumber<float>(*text);
  config.mic.lowLatency = environment("PELLOMAR_LOW_LATENCY") == "1";
  // After the threshold: one given there wins over strict mode's.
  if (auto text = environment("PELLOMAR_STRICT"); text && *text == "1") config.useStrictMode();
  return config;
}

std::optional<std::filesystem::path> developmentRoot(const Environment& environment) {
  if (auto root = environment("PELLOMAR_ROOT")) return std::filesystem::path(*root);
  return std::nullopt;
}

}  // namespace pellomar
