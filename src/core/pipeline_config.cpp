/*
 * Checks a PipelineConfig and writes it out as text. validate() stops at the first problem, so a
 * record with several reports just one, while toString() prints whatever values it finds. Both
 * name the fields by hand, so a new setting has to be added to each where it applies.
 */
#include "core/pipeline_config.h"

#include <cmath>
#include <locale>
#include <sstream>

namespace pellomar {

std::optional<std::string> PipelineConfig::validate() const {
  if (speakerThreads < 1 || recognizerThreads < 1)
    return "the model thread counts must be at least 1";
  const auto& d = voiceDetector;
  // The finite test is needed besides the sign test: a NaN compares false with zero and infinity
  // is positive, so both would pass the second half.
  if (!std::isfinite(d.minSilence) || d.minSilence <= 0.0f)
    return "the silence that closes a segment must be a positive number of seconds";
  // Only finiteness is tested here, not range.
  for (float v : {d.threshold, d.minSpeech, d.maxSpeech})
    if (!std::isfinite(v)) return "the voice detector's settings must be finite numbers";
  const auto& l = ownerCheck.learning;
  // The list needs one element type, so floats are widened to double, which keeps NaN and infinity
  // recognizable. A NaN here would silently switch rules off: no duration reaches a NaN
  // splitSeconds, and no cell score reaches a NaN windowThreshold.
  for (double v :
       {l.seedSeconds, l.learnSeconds, l.closeElectionSeconds, l.dominance, l.giveUpSeconds,
        double(l.startThreshold), double(l.learnThreshold), double(l.adaptThreshold),
        l.adaptMinSeconds, l.shortSeconds, double(l.shortMargin), ownerCheck.splitSeconds,
        double(ownerCheck.windowThreshold), ownerCheck.minSpanSeconds})
    if (!std::isfinite(v)) return "the owner-check settings must be finite numbers";
  // Comes last, so a strict-mode message appears only once all the checks above have passed.
  return ownerCheck.strict.validate();
}

std::string PipelineConfig::toString() const {
  std::ostringstream s;
  // A new stream takes the global locale, which might write 0.35 with a comma or group digits. The
  // classic one keeps the text the same everywhere.
  s.imbue(std::locale::classic());
  const auto& d = voiceDetector;
  const auto& l = ownerCheck.learning;
  s << "PipelineConfig(speakerThreads=" << speakerThreads
    << ", recognizerThreads=" << recognizerThreads << ", vadThreshold=" << d.threshold
    << ", minSilence=" << d.minSilence << ", minSpeech=" << d.minSpeech
    << ", maxSpeech=" << d.maxSpeech << ", minSegmentSamples=" << d.minSegmentSamples
    << ", seedSeconds=" << l.seedSeconds << ", maxCandidates=" << l.maxCandidates
    << ", learnSeconds=" << l.learnSeconds << ", closeElectionSeconds=" << l.closeElectionSeconds
    << ", dominance=" << l.dominance << ", giveUpSeconds=" << l.giveUpSeconds
    << ", maxWindows=" << l.maxWindows << ", startThreshold=" << l.startThreshold
    << ", learnThreshold=" << l.learnThreshold << ", adaptThreshold=" << l.adaptThreshold
    << ", adaptMinSeconds=" << l.adaptMinSeconds << ", shortSeconds=" << l.shortSeconds
    << ", shortMargin=" << l.shortMargin << ", splitSeconds=" << ownerCheck.splitSeconds
    << ", windowThreshold=" << ownerCheck.windowThreshold
    << ", minSpanSeconds=" << ownerCheck.minSpanSeconds
    << ", strict=" << ownerCheck.strict.toString() << ")";
  return s.str();
}

}  // namespace pellomar
