// Figures for the owner-only virtual microphone:
//   build/bin/bench-live_gate
// LiveGate: the cost of one second of audio, pushed in capture-sized blocks, through the
// stand-in speaker model (four embeddings per second of voiced audio). Ring: one 10 ms device
// buffer (480 samples at 48 kHz) read, as the IO thread does, with samples waiting and on an
// underrun.
#include "core/live_gate.h"

#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/load_audio.h"
#include "core/ring.h"
#include "core/speaker_extractor.h"

namespace {

using namespace pellomar;
namespace fs = std::filesystem;

// Counts what the gate asks of the real extractor.
class CountingExtractor : public Embedder {
 public:
  explicit CountingExtractor(const std::string& model) : extractor_(model, 1, nullptr) {}
  Embedding embed(std::span<const float> samples) const override {
    ++calls;
    return extractor_.embed(samples);
  }
  mutable int64_t calls = 0;

 private:
  SpeakerExtractor extractor_;
};

// The synthetic sentences back to back: speech with only the pauses inside sentences, so
// nearly every window is voiced enough to be embedded.
Samples speech() {
  Samples audio;
  for (auto& e : fs::directory_iterator(fs::path(PELLOMAR_TEST_AUDIO) / "voices")) {
    Samples s = loadAudio(e.path());
    audio.insert(audio.end(), s.begin(), s.end());
  }
  return audio;
}

void LiveGatePerSecondOfAudio(benchmark::State& state) {
  const std::string model = fs::path(PELLOMAR_TEST_MODELS) / "nemo_en_titanet_small.onnx";
  auto counting = std::make_unique<CountingExtractor>(model);
  CountingExtractor* extractor = counting.get();
  const Samples audio = speech();
  Embedding reference = extractor->embed(std::span(audio).first(48000));
  LiveGate gate(std::move(counting), 48000);
  gate.setReference(reference);
  extractor->calls = 0;

  // One capture buffer: 4096 frames at 48 kHz, 1365 or 1366 at 16 kHz.
  const size_t outBlock = 4096;
  Samples output(outBlock, 0.1f);
  size_t at = 0;
  double fraction = 0;
  for (auto _ : state) {
    // One second of audio per iteration, so the time per iteration is the cost per second.
    for (size_t done = 0; done < 16000;) {
      fraction += outBlock / 3.0;
      auto n = static_cast<size_t>(fraction);
      fraction -= double(n);
      n = std::min(n, 16000 - done);
      if (at + n > audio.size()) at = 0;
      benchmark::DoNotOptimize(gate.push(std::span(audio).subspan(at, n), output));
      at += n;
      done += n;
    }
  }
  state.counters["embeddings_per_audio_s"] = double(extractor->calls) / double(state.iterations());
  state.counters["x_realtime"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(LiveGatePerSecondOfAudio)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void RingRead480(benchmark::State& state) {
  Ring ring;
  Samples refill(Ring::maxLag, 0.25f), buffer(480);
  ring.write(refill);
  for (auto _ : state) {
    if (ring.count() < buffer.size()) {
      state.PauseTiming();
      ring.write(refill);
      state.ResumeTiming();
    }
    ring.read(buffer);
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(RingRead480);

void RingRead480Underrun(benchmark::State& state) {
  Ring ring;
  Samples buffer(480);
  for (auto _ : state) {
    ring.read(buffer);
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(RingRead480Underrun);

// The queue's side: one released cell written.
void RingWriteCell(benchmark::State& state) {
  Ring ring;
  Samples cell(12000, 0.25f);
  for (auto _ : state) ring.write(cell);
}
BENCHMARK(RingWriteCell)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
