// Cost of the voiceprint step at its largest: an open election over the full candidate list,
// and writing and reading that record as voiceprint.json.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "core/learning.h"
#include "core/update_voiceprint.h"
#include "core/voiceprint_json.h"

namespace {

using namespace pellomar;

constexpr std::size_t dims = 192;
constexpr int voices = 4;

// Each voice is a random direction; each segment of it is that direction plus noise, so
// segments of one voice sit around 0.8 to each other and voices near 0.
struct Conversation {
  std::mt19937 random{42};
  std::vector<Embedding> voice;

  Conversation() {
    for (int v = 0; v < voices; ++v) voice.push_back(noise(1.0f));
  }
  Embedding noise(float scale) {
    std::normal_distribution<float> n(0.0f, scale);
    Embedding e(dims);
    for (float& x : e) x = n(random);
    return normalized(e);
  }
  Embedding segment(int v) {
    Embedding e = voice[v];
    Embedding jitter = noise(0.5f);
    for (std::size_t k = 0; k < dims; ++k) e[k] += jitter[k];
    return normalized(e);
  }
};

// Four voices in turn with equal time: nobody dominates, and 200 × 1.1 s stays under the
// give-up total, so the election never settles however long the benchmark runs.
Voiceprint fullElection(Conversation& talk) {
  Voiceprint v;
  v.threshold = 0.42f;
  v.learnedSeconds = 0.0;
  v.rivalSeconds = 0.0;
  v.candidates.emplace();
  for (std::size_t i = 0; i < LearningSettings{}.maxCandidates; ++i) {
    v.candidates->push_back({talk.segment(static_cast<int>(i % voices)), 1.1, 0.1f});
  }
  return v;
}

void BM_UpdateVoiceprint(benchmark::State& state) {
  Conversation talk;
  std::optional<Voiceprint> vp = fullElection(talk);
  std::vector<Embedding> segments;
  for (int i = 0; i < 64; ++i) segments.push_back(talk.segment(i % voices));
  std::vector<float> samples(17600, 0.1f);  // 1.1 s
  std::size_t i = 0;
  for (auto _ : state) {
    VoiceprintStep step = updateVoiceprint(vp, segments[i++ % segments.size()], 1.1, samples);
    benchmark::DoNotOptimize(step);
  }
  if (!vp || !vp->electing() || vp->candidates->size() != LearningSettings{}.maxCandidates) {
    state.SkipWithError("the election settled or lost candidates");
  }
}
BENCHMARK(BM_UpdateVoiceprint)->Unit(benchmark::kMillisecond);

void BM_EncodeVoiceprint(benchmark::State& state) {
  Conversation talk;
  Voiceprint v = fullElection(talk);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::optional<std::string> text = encodeVoiceprint(v);
    bytes = text->size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeVoiceprint)->Unit(benchmark::kMillisecond);

void BM_DecodeVoiceprint(benchmark::State& state) {
  Conversation talk;
  std::string text = *encodeVoiceprint(fullElection(talk));
  for (auto _ : state) {
    std::optional<Voiceprint> v = decodeVoiceprint(text);
    benchmark::DoNotOptimize(v);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_DecodeVoiceprint)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
