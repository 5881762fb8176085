/*
 * Checks strict-mode settings before use and renders a few of them as text. The checks run in
 * order and the first failure is the one reported.
 */
#include "core/strict_settings.h"

#include <cmath>
#include <locale>
#include <sstream>

namespace pellomar {

std::optional<std::string> StrictSettings::validate() const {
  // Finiteness has to come first: a NaN compares false with everything, so it would slip through
  // the range checks below. maxGroups is an integer and needs no such test.
  for (double v : {settleSeconds, holdSeconds, double(windowThreshold), minSpanSeconds,
                   double(pureWindowThreshold), double(gateThreshold), double(joinSimilarity),
                   dominance, leadDeviations, turnSeconds, louderLeadDb, louderDominance,
                   double(shortJoinSimilarity), outgrowSeconds, centroidSeconds, rememberFactor,
                   rememberSeconds, loneSettleSeconds, shortLevelDb})
    if (!std::isfinite(v)) return "the strict-mode settings must be finite numbers";
  // A held segment is at most the detector's longest, 20 s; a smaller budget would drop it
  // as soon as it came.
  if (holdSeconds < 20.0) return "strict mode must hold at least 20 s of audio while electing";
  if (settleSeconds <= 0.0) return "strict mode's settling speech must be a positive number";
  // Two groups are the minimum because making room in a full list spares the elected one. A
  // dominance below 1 would let a voice lead with less speech than its rival.
  if (dominance < 1.0 || leadDeviations < 0.0 || turnSeconds <= 0.0 || louderLeadDb < 0.0 ||
      louderDominance < 1.0 || maxGroups < 2 || outgrowSeconds < 0.0 || rememberFactor < 0.0 ||
      rememberFactor > 1.0 || rememberSeconds < 0.0 || loneSettleSeconds < 0.0 ||
      shortLevelDb < 0.0)
    return "strict mode's election settings are out of range";
  return std::nullopt;
}

std::string StrictSettings::toString() const {
  std::ostringstream s;
  // Keeps the decimal point a point whatever the global locale is.
  s.imbue(std::locale::classic());
  s << "StrictSettings(settleSeconds=" << settleSeconds << ", holdSeconds=" << holdSeconds
    << ", windowThreshold=" << windowThreshold << ", minSpanSeconds=" << minSpanSeconds
    << ", pureWindowThreshold=" << pureWindowThreshold << ", gateThreshold=" << gateThreshold
    << ")";
  return s.str();
}

}  // namespace pellomar
