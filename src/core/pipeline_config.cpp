#include "core/pipeline_config.h"

#include <cmath>
#include <locale>
#include <sstream>

namespace pellomar {

std::optional<std::string> PipelineConfig::validate() const {
  if (speakerThreads < 1 || recognizerThreads < 1)
    return "the model thread counts must be at least 1";
  if (!std::isfinite(minSilence) || minSilence <= 0.0f)
    return "the silence that closes a segment must be a positive number of seconds";
  const auto& l = ownerCheck.learning;
  for (double v :
       {double(l.learnThreshold), double(l.adaptThreshold), l.shortSeconds, double(l.shortMargin),
        ownerCheck.splitSeconds, double(ownerCheck.windowThreshold), ownerCheck.minSpanSeconds})
    if (!std::isfinite(v)) return "the owner-check settings must be finite numbers";
  return ownerCheck.strict.validate();
}

std::string PipelineConfig::toString() const {
  std::ostringstream s;
  s.imbue(std::locale::classic());
  const auto& l = ownerCheck.learning;
  s << "PipelineConfig(speakerThreads=" << speakerThreads
    << ", recognizerThreads=" << recognizerThreads << ", minSilence=" << minSilence
    << ", learnThreshold=" << l.learnThreshold << ", adaptThreshold=" << l.adaptThreshold
    << ", shortSeconds=" << l.shortSeconds << ", shortMargin=" << l.shortMargin
    << ", splitSeconds=" << ownerCheck.splitSeconds
    << ", windowThreshold=" << ownerCheck.windowThreshold
    << ", minSpanSeconds=" << ownerCheck.minSpanSeconds
    << ", strict=" << ownerCheck.strict.toString() << ")";
  return s.str();
}

}  // namespace pellomar
