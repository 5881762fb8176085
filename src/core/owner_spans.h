// Finding the owner's stretches inside a long segment: sliding-window scores against a
// centroid, averaged into half-second cells.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/embedder.h"
#include "core/samples.h"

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

// The span analysis's fixed numbers, in model samples.
inline constexpr size_t spanWindowSamples = 3 * sampleRate / 2;  // 1.5 s windows
inline constexpr size_t spanHopSamples = sampleRate / 2;         // every 0.5 s
inline constexpr size_t spanCellSamples = sampleRate / 2;        // in 0.5 s cells

// Scores of spanWindowSamples windows every spanHopSamples; the last window ends at the end.
// A segment no longer than one window is scored whole.
std::vector<WindowScore> windowScores(const Embedder& embedder, std::span<const float> samples,
                                      std::span<const float> centroid);

// Owner cells are those whose mean overlapping window score reaches `threshold`; runs of them
// shorter than `minSpanSeconds` are dropped.
std::vector<Span> ownerSpans(std::span<const WindowScore> scores, size_t sampleCount,
                             float threshold, double minSpanSeconds);

// The strict rule: a cell is the owner's only when every window over it reaches `threshold`,
// so a cell that a window of another voice reaches is never kept.
std::vector<Span> strictOwnerSpans(std::span<const WindowScore> scores, size_t sampleCount,
                                   float threshold, double minSpanSeconds);

}  // namespace pellomar
