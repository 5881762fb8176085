/*
 * Joins the clips end to end, cuts the result into windows, sums the windows' embeddings and
 * scales the sum back to unit length as the centroid.
 */
#include "core/enroll.h"

namespace pellomar {

std::optional<Voiceprint> enroll(const Embedder& embedder, const std::vector<Samples>& clips,
                                 float threshold) {
  Samples all;
  for (const auto& clip : clips) all.insert(all.end(), clip.begin(), clip.end());
  const size_t n = all.size();
  const std::span<const float> samples = all;

  std::vector<std::span<const float>> windows;
  constexpr size_t window = 3 * sampleRate;  // 3 s windows
  if (n >= window) {
    // A tail shorter than a window goes unused: 7 s of audio gives two windows and leaves out the
    // last second.
    for (size_t s = 0; s + window <= n; s += window) windows.push_back(samples.subspan(s, window));
  } else if (n >= minEnrollSamples) {
    windows.push_back(samples);
  } else {
    return std::nullopt;
  }

  // A window the extractor gives no full embedding for is left out rather than skewing the sum.
  Embedding sum;
  int used = 0;
  for (auto window : windows) {
    Embedding e = embedder.embed(window);
    if (e.empty()) continue;
    if (sum.empty()) sum.assign(e.size(), 0.0f);
    // The first embedding found sets the length; a shorter one would be read past its end below.
    if (e.size() < sum.size()) continue;
    for (size_t i = 0; i < sum.size(); ++i) sum[i] += e[i];
    ++used;
  }
  if (used == 0) return std::nullopt;

  Voiceprint vp;
  vp.centroid = normalized(sum);
  vp.windows = used;
  vp.threshold = threshold;
  return vp;
}

}  // namespace pellomar
