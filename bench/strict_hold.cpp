// Strict mode's extra work: holding N segments while electing, and deciding them all once the
// voice settles, against the real stand-in speaker model (recognition left out: a kept segment
// costs the same recognition in either mode).
//   build/bin/bench-strict_hold
#include <benchmark/benchmark.h>

#include <string>

#include "core/held_segments.h"
#include "core/load_audio.h"
#include "core/models.h"
#include "core/speaker_extractor.h"
#include "core/strict_owner_check.h"

namespace {

using namespace pellomar;

class NoText : public Transcriber {
 public:
  std::optional<std::string> transcribe(std::span<const float>) const override {
    return std::string();
  }
};

// 3 s of the owner, the length of a typical turn.
Samples ownerTurn() {
  Samples s = loadAudio(std::string(PELLOMAR_TEST_AUDIO) + "/voices/flite-slt-0.wav");
  s.resize(3 * sampleRate, 0.0f);
  return s;
}

void StrictHold(benchmark::State& state) {
  const Samples turn = ownerTurn();
  const auto n = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    HeldSegments held(static_cast<size_t>(StrictSettings{}.holdSeconds * sampleRate));
    for (size_t i = 0; i < n; ++i) held.hold({Segment{3.5 * double(i), turn}, Embedding(192)});
    benchmark::DoNotOptimize(held.samples());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(StrictHold)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond);

void StrictDecideHeld(benchmark::State& state) {
  Models models{std::filesystem::path(PELLOMAR_TEST_MODELS)};
  SpeakerExtractor extractor(models.speaker, 1, nullptr);
  NoText transcriber;
  const Samples turn = ownerTurn();
  const Embedding e = extractor.embed(turn);
  OwnerCheckSettings settings;
  const auto n = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    HeldSegments held(static_cast<size_t>(settings.strict.holdSeconds * sampleRate));
    for (size_t i = 0; i < n; ++i) held.hold({Segment{3.5 * double(i), turn}, e});
    std::optional<Voiceprint> voiceprint = Voiceprint{e, 20, 0.42f, {}, {}, {}};
    VoiceGroups groups;
    state.ResumeTiming();
    auto decisions = checkOwnerStrictly(Segment{3.5 * double(n), turn}, voiceprint, held, groups,
                                        extractor, transcriber, settings);
    benchmark::DoNotOptimize(decisions);
  }
  state.SetItemsProcessed(state.iterations() * (state.range(0) + 1));
}
// 30 held segments of 3 s is about what conversation-visitor-first holds (29, 85 s).
BENCHMARK(StrictDecideHeld)->Arg(1)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
