// Figures for the audio primitives and segmentation:
//   build/bin/bench-foundation
// Segmentation runs the real Silero VAD; the Pipeline's peak memory is read from the kernel.
#include <benchmark/benchmark.h>
#include <sndfile.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/load_audio.h"
#include "core/pipeline.h"
#include "core/resampler.h"

namespace {

using namespace pellomar;
namespace fs = std::filesystem;

// Speech-like test signal: bursts of a modulated tone with pauses.
Samples babble(size_t n, double rate) {
  // Each sample depends only on its index and the rate, so every run measures the same signal.
  Samples s(n);
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / rate;
    // Three-second cycle: the tone sounds for two seconds and is exactly zero for the third, so t
    // = 2.5 gives 0. While it sounds, a 4 Hz swell moves the amplitude between 0 and 0.3.
    double envelope = std::fmod(t, 3.0) < 2.0 ? 0.3 * (0.5 + 0.5 * std::sin(2 * M_PI * 4 * t)) : 0;
    s[i] = float(envelope * std::sin(2 * M_PI * (180 + 40 * std::sin(2 * M_PI * 3 * t)) * t));
  }
  return s;
}

// Loading the models and the clips happens before the timed loop. One Pipeline serves all
// iterations, so each pass over the audio continues from the state the previous one left.
void Segmentation(benchmark::State& state) {
  Pipeline pipeline(Models(PELLOMAR_TEST_MODELS), PipelineConfig{}, nullptr);
  Samples audio;
  for (auto& e : fs::directory_iterator(fs::path(PELLOMAR_TEST_AUDIO) / "voices")) {
    Samples s = loadAudio(e.path());
    audio.insert(audio.end(), s.begin(), s.end());
    audio.insert(audio.end(), 12000, 0.0f);
    // Checked after a whole clip and its 0.75 s of silence are in, so the audio may run somewhat
    // past 60 s; the rate below uses the real length.
    if (audio.size() > 60 * 16000) break;
  }
  for (auto _ : state) {
    for (size_t i = 0; i < audio.size(); i += 1600) {
      auto n = std::min<size_t>(1600, audio.size() - i);
      benchmark::DoNotOptimize(pipeline.feed(std::span<const float>(audio).subspan(i, n)));
    }
  }
  double seconds = double(audio.size()) / 16000.0;
  // kIsRate divides by the measured time: 60 s of audio fed 10 times in 2 s of wall time reports
  // 300.
  state.counters["audio_s_per_s"] =
      benchmark::Counter(seconds * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(Segmentation)->Unit(benchmark::kMillisecond)->UseRealTime();

void Resample(benchmark::State& state) {
  const double target = double(state.range(0));
  Resampler r(48000, 1, target);
  Samples block = babble(4096, 48000);
  for (auto _ : state) benchmark::DoNotOptimize(r.convert({block, 1}));
  state.counters["audio_s_per_s"] = benchmark::Counter(
      4096.0 / 48000.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(Resample)->Arg(16000)->Arg(48000)->Unit(benchmark::kMicrosecond);

void LoadTenMinuteFile(benchmark::State& state) {
  fs::path file = fs::temp_directory_path() / "pellomar-bench-10min.wav";
  {
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* sf = sf_open(file.c_str(), SFM_WRITE, &info);
    Samples minute = babble(48000 * 60, 48000);
    // The same minute ten times, so only one minute is held in memory. The count is in frames,
    // which equals samples because the file is mono.
    for (int m = 0; m < 10; ++m) sf_writef_float(sf, minute.data(), sf_count_t(minute.size()));
    sf_close(sf);
  }
  for (auto _ : state) benchmark::DoNotOptimize(loadAudio(file));
  fs::remove(file);
}
BENCHMARK(LoadTenMinuteFile)->Unit(benchmark::kMillisecond)->Iterations(3);

long maxRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// Skips the six characters of "VmRSS:"; stol then passes over the blanks and stops at the unit.
// Returns 0 if no such line is found.
long currentRssKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Memory first, in a clean process state: what one Pipeline adds to the process.
  long before = currentRssKb();
  {
    // Must still be alive when the resident size is read again below; the scope then frees it
    // before the benchmarks build their own.
    Pipeline pipeline(Models(PELLOMAR_TEST_MODELS), PipelineConfig{}, nullptr);
    std::printf("pipeline with stand-in models: resident %+.1f MB (process peak %.1f MB)\n",
                double(currentRssKb() - before) / 1024.0, double(maxRssKb()) / 1024.0);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
