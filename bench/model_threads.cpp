// ONNX Runtime threads per model session, side by side: what each choice costs while audio
// arrives in real time, and proof that the results do not depend on it.
//   build/bin/bench-model_threads [SECONDS]   (seconds of silence and of speech, default 15)
// An extra intra-op thread spins after every run, so CPU is measured over the whole process
// while it is fed 0.1 s blocks at the pace of a microphone.
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "core/load_audio.h"
#include "core/pipeline.h"

namespace {

using namespace pellomar;
using Clock = std::chrono::steady_clock;

struct Choice {
  int speaker, recognizer;
};

double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

PipelineConfig config(Choice c) {
  PipelineConfig config;
  config.speakerThreads = c.speaker;
  config.recognizerThreads = c.recognizer;
  return config;
}

// Everything a result carries that the engine writes out, apart from the time it took.
std::string describe(const Heard& h) {
  std::string s = std::to_string(h.start) + " " + std::to_string(h.duration) + " " +
                  (h.score ? std::to_string(*h.score) : "none") + " " +
                  (h.accepted ? "accepted" : "rejected") + " [" + h.text + "]";
  for (const Span& span : h.spans)
    s += " " + std::to_string(span.lo) + "-" + std::to_string(span.hi);
  return s;
}

// The results of a whole file, fed as fast as it goes.
std::vector<std::string> results(Choice c, const Samples& audio) {
  Pipeline pipeline(Models(PELLOMAR_TEST_MODELS), config(c), nullptr);
  std::vector<std::string> out;
  auto take = [&](std::span<const float> block) {
    for (const Segment& segment : pipeline.feed(block))
      out.push_back(describe(pipeline.process(segment).heard));
  };
  for (size_t at = 0; at < audio.size(); at += 1600)
    take(std::span<const float>(audio).subspan(at, std::min<size_t>(1600, audio.size() - at)));
  take(Samples(sampleRate, 0.0f));
  return out;
}

// Percent of one core while `audio` arrives in real time.
double realTimeCpu(Choice c, const Samples& audio) {
  Pipeline pipeline(Models(PELLOMAR_TEST_MODELS), config(c), nullptr);
  const auto start = Clock::now();
  const double cpu0 = processCpuSeconds();
  for (size_t at = 0, n = 0; at < audio.size(); at += 1600, ++n) {
    std::this_thread::sleep_until(start + std::chrono::milliseconds(100 * (n + 1)));
    auto block =
        std::span<const float>(audio).subspan(at, std::min<size_t>(1600, audio.size() - at));
    for (const Segment& segment : pipeline.feed(block)) pipeline.process(segment);
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  return 100.0 * (processCpuSeconds() - cpu0) / wall;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 15.0;
  const Samples conversation = loadAudio(std::string(PELLOMAR_TEST_AUDIO) + "/conversation.wav");
  const Samples speech(conversation.begin(),
                       conversation.begin() + std::min(conversation.size(),
                                                       static_cast<size_t>(seconds * sampleRate)));
  const Samples silence(static_cast<size_t>(seconds * sampleRate), 0.0f);
  const std::vector<Choice> choices{{2, 2}, {1, 2}, {1, 1}};

  const auto reference = results(choices[0], conversation);
  std::printf(
      "threads (speaker, recognizer); CPU %% of one core while fed in real time, %.0f s "
      "each\n",
      seconds);
  for (Choice c : choices) {
    const bool same = results(c, conversation) == reference;
    std::printf(
        "  %d, %d   silence %5.2f %%   speech %5.2f %%   results on conversation.wav "
        "(%zu segments) %s\n",
        c.speaker, c.recognizer, realTimeCpu(c, silence), realTimeCpu(c, speech), reference.size(),
        same ? "identical" : "DIFFERENT");
    std::fflush(stdout);
  }
  return 0;
}
