// The strict election's own cost per segment once an hour of speech (1200 segments of 3 s,
// four voices) has been grouped: joining a group and weighing the lead. The embedding and the
// candidate election beside it are measured in bench-voiceprint and bench-strict_hold.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/voice_groups.h"

namespace pellomar {
namespace {

Embedding voiceOf(int voice, int i) {
  // Four voices a little apart, each segment a little off its voice.
  Embedding e(192, 0.0f);
  e[static_cast<size_t>(voice)] = 1.0f;
  e[10 + static_cast<size_t>(i % 50)] = 0.3f;
  return normalized(e);
}

void ElectionPerSegment(benchmark::State& state) {
  const StrictSettings settings;
  VoiceGroups groups;
  const int hour = static_cast<int>(state.range(0));
  for (int i = 0; i < hour; ++i) groups.add(voiceOf(i % 4, i), 3.0, settings);
  int i = hour;
  for (auto _ : state) {
    groups.add(voiceOf(i % 4, i), 3.0, settings);
    auto lead = groups.lead(settings);
    benchmark::DoNotOptimize(lead);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ElectionPerSegment)->Arg(1200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pellomar

BENCHMARK_MAIN();
