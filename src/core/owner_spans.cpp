/*
 * Scores overlapping windows of a segment against a centroid, then turns those scores into time
 * ranges. windowScores() gives each window's start and score; spansBy() lays a grid of cells over
 * the same samples, judges each cell by the windows that overlap it and joins neighbouring owner
 * cells. The scores and n must describe the same segment, since starts are offsets from its first
 * sample.
 */
#include "core/owner_spans.h"

#include <algorithm>

#include "core/samples.h"

namespace pellomar {

std::vector<WindowScore> windowScores(const Embedder& embedder, std::span<const float> samples,
                                      std::span<const float> centroid) {
  const size_t w = spanWindowSamples;
  const size_t n = samples.size();
  if (w >= n) return {{0, similarity(centroid, embedder.embed(samples))}};

  std::vector<size_t> starts;
  // The return above keeps n - w from wrapping. The loop stops short of n - w, and the next line
  // adds that window: 40000 samples give starts 0 and 8000, then 16000.
  for (size_t s = 0; s < n - w; s += spanHopSamples) starts.push_back(s);
  if (starts.back() + w < n) starts.push_back(n - w);

  std::vector<WindowScore> scores;
  scores.reserve(starts.size());
  for (size_t s : starts)
    scores.push_back({s, similarity(centroid, embedder.embed(samples.subspan(s, w)))});
  return scores;
}

namespace {

enum class CellRule { mean, weakest };

std::vector<Span> spansBy(CellRule rule, std::span<const WindowScore> scores, size_t n,
                          float threshold, double minSpanSeconds) {
  std::vector<Span> spans;
  bool open = false;
  size_t openedAt = 0;  // first sample of the open run of owner cells
  auto close = [&](size_t end) {
    double lo = static_cast<double>(openedAt) / sampleRate;
    double hi = static_cast<double>(end) / sampleRate;
    if (hi - lo >= minSpanSeconds) spans.push_back({lo, hi});
    open = false;
  };
  // Rounded up so a short tail gets its own cell: 20000 samples make three, the last 4000 long.
  const size_t cells = (n + spanCellSamples - 1) / spanCellSamples;
  for (size_t i = 0; i < cells; ++i) {
    const size_t cellStart = i * spanCellSamples;
    const size_t cellEnd = std::min(cellStart + spanCellSamples, n);
    float sum = 0.0f;
    float weakest = 0.0f;
    int count = 0;
    for (const auto& ws : scores) {
      // Both ranges are half-open, so merely touching is no overlap: a window starting at 8000
      // covers cells 1 to 3, not cell 0.
      if (ws.start < cellEnd && cellStart < ws.start + spanWindowSamples) {
        sum += ws.score;
        weakest = count == 0 ? ws.score : std::min(weakest, ws.score);
        ++count;
      }
    }
    // A cell without windows is never the owner's, which also avoids dividing by zero. Scores 0.5
    // and 0.25 against 0.35 pass by mean (0.375) but fail by weakest.
    const bool owner =
        count > 0 &&
        threshold <= (rule == CellRule::mean ? sum / static_cast<float>(count) : weakest);
    if (owner && !open) {
      open = true;
      openedAt = cellStart;
    }
    if (!owner && open) close(cellStart);
  }
  // A run still open here ends at the real sample count, not at a full cell's edge.
  if (open) close(n);
  return spans;
}

}  // namespace

std::vector<Span> ownerSpans(std::span<const WindowScore> scores, size_t n, float threshold,
                             double minSpanSeconds) {
  return spansBy(CellRule::mean, scores, n, threshold, minSpanSeconds);
}

std::vector<Span> strictOwnerSpans(std::span<const WindowScore> scores, size_t n, float threshold,
                                   double minSpanSeconds) {
  return spansBy(CellRule::weakest, scores, n, threshold, minSpanSeconds);
}

}  // namespace pellomar
