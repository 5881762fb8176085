// Finding the owner's stretches inside a long segment: sliding-window scores against a
// centroid, averaged into half-second cells.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/embedder.h"

namespace pellomar {

struct WindowScore {
  size_t start;  // first sample of the window
  float score;
};

// A closed range in seconds from the segment's first sample.
struct Span {
  double lo;
  double hi;
  bool operator==(const Span&) const = default;
};

// Scores of windows of `window` seconds every `hop` seconds; the last window ends at the end.
std::vector<WindowScore> windowScores(const Embedder& embedder, std::span<const float> samples,
                                      std::span<const float> centroid, double window, double hop);

// Owner cells are those whose mean overlapping window score reaches `threshold`; runs of them
// shorter than `minSpanSeconds` are dropped.
std::vector<Span> ownerSpans(std::span<const WindowScore> scores, size_t sampleCount,
                             float threshold, double minSpanSeconds);

inline constexpr size_t spanWindowSamples = 24000;  // 1.5 s
inline constexpr size_t spanHopSamples = 8000;      // 0.5 s
inline constexpr size_t spanCellSamples = 8000;     // 0.5 s

}  // namespace pellomar
