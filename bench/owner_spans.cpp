// The span analysis of a 20 s segment without the model's time: the embedder hands out
// precomputed 192-dimension embeddings, so what is left is windowing, scoring and cells.
//   build/bin/bench-owner_spans
#include "core/owner_spans.h"

#include <benchmark/benchmark.h>

#include <array>
#include <random>

namespace {

using namespace pellomar;

class PrecomputedEmbedder : public Embedder {
 public:
  PrecomputedEmbedder() {
    std::mt19937 rng(7);
    std::normal_distribution<float> d;
    for (auto& e : table_) {
      e.resize(192);
      for (float& x : e) x = d(rng);
      e = normalized(e);
    }
  }
  Embedding embed(std::span<const float> samples) const override {
    return table_[samples.size() % table_.size()];
  }

 private:
  std::array<Embedding, 8> table_;
};

void OwnerSpans20s(benchmark::State& state) {
  PrecomputedEmbedder embedder;
  Samples segment(20 * 16000, 0.1f);
  Embedding centroid = embedder.embed(std::span<const float>(segment).first(24000));
  for (auto _ : state) {
    auto scores = windowScores(embedder, segment, centroid);
    benchmark::DoNotOptimize(ownerSpans(scores, segment.size(), 0.35f, 0.75));
  }
}
BENCHMARK(OwnerSpans20s)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
