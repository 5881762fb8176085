/*
 * Completes, checks and prints the engine's settings.
 */
#include "engine/engine_config.h"

namespace pellomar {

void EngineConfig::useStrictMode() {
  strict = true;
  // Copied at the moment of the call, so a later change to gateThreshold does not reach the mic.
  if (!mic.threshold) mic.threshold = pipeline.ownerCheck.strict.gateThreshold;
}

std::optional<std::string> EngineConfig::validate() const {
  // The first complaint wins: mic is checked only when the pipeline has none.
  if (auto why = pipeline.validate()) return why;
  return mic.validate();
}

std::string EngineConfig::toString() const {
  return "EngineConfig(pipeline=" + pipeline.toString() + ", mic=" + mic.toString() +
         ", debug=" + (debug ? "true" : "false") + ", plainMic=" + (plainMic ? "true" : "false") +
         ", strict=" + (strict ? "true" : "false") + ")";
}

}  // namespace pellomar
