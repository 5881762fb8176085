// pellomar-voice-similarity: how well a speaker model tells voices apart.
//
//   pellomar-voice-similarity [--window SECONDS] MODEL DIR
//
// Every DIR/<voice>-<i>.wav is one sample of <voice>. Prints the mean similarity of every
// pair of voices over all pairs of their samples (a sample is never compared with itself),
// then the worst cases: the lowest same-voice and the highest different-voice similarity.
// With --window, each file is cut into consecutive windows of that length, the way long
// segments are scored, and every window is a sample.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "core/load_audio.h"
#include "core/samples.h"
#include "core/speaker_extractor.h"

namespace fs = std::filesystem;
using pellomar::Embedding;

namespace {

int usage() {
  std::fprintf(stderr, "usage: pellomar-voice-similarity [--window SECONDS] MODEL DIR\n");
  return 2;
}

struct Stats {
  double sum = 0;
  int count = 0;
  float min = 2, max = -2;
  void add(float s) {
    sum += s;
    ++count;
    min = std::min(min, s);
    max = std::max(max, s);
  }
  double mean() const { return count ? sum / count : 0; }
};

}  // namespace

int main(int argc, char** argv) {
  double window = 0;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--window" && i + 1 < argc) {
      window = std::atof(argv[++i]);
      if (window <= 0) return usage();
    } else {
      args.push_back(a);
    }
  }
  if (args.size() != 2) return usage();

  try {
    pellomar::SpeakerExtractor extractor(args[0], 1, nullptr);
    const std::regex name(R"((.+)-[0-9]+\.wav)");
    std::map<std::string, std::vector<Embedding>> byVoice;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(args[1])) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      std::smatch m;
      std::string base = file.filename().string();
      if (!std::regex_match(base, m, name)) continue;
      pellomar::Samples samples = pellomar::loadAudio(file);
      auto& list = byVoice[m[1].str()];
      size_t step =
          window > 0 ? static_cast<size_t>(window * pellomar::sampleRate) : samples.size();
      for (size_t at = 0; at + step <= samples.size() && step > 0; at += step) {
        Embedding e = extractor.embed(std::span<const float>(samples).subspan(at, step));
        if (!e.empty()) list.push_back(std::move(e));
      }
    }
    if (byVoice.empty()) {
      std::fprintf(stderr, "pellomar-voice-similarity: no <voice>-<i>.wav files in %s\n",
                   args[1].c_str());
      return 1;
    }

    std::vector<std::string> voices;
    for (const auto& [v, _] : byVoice) voices.push_back(v);
    size_t width = 8;
    for (const auto& v : voices) width = std::max(width, v.size());

    Stats same, different;
    std::printf("%-*s", static_cast<int>(width), "");
    for (size_t j = 0; j < voices.size(); ++j) std::printf(" %6zu", j + 1);
    std::printf("\n");
    for (size_t i = 0; i < voices.size(); ++i) {
      std::printf("%-*s", static_cast<int>(width), voices[i].c_str());
      for (size_t j = 0; j < voices.size(); ++j) {
        Stats pair;
        const auto& a = byVoice[voices[i]];
        const auto& b = byVoice[voices[j]];
        for (size_t p = 0; p < a.size(); ++p)
          for (size_t q = 0; q < b.size(); ++q) {
            if (i == j && p == q) continue;
            float s = pellomar::similarity(a[p], b[q]);
            pair.add(s);
            (i == j ? same : different).add(s);
          }
        std::printf(" %6.2f", pair.mean());
      }
      std::printf("   (%zu) %zu samples\n", i + 1, byVoice[voices[i]].size());
    }
    std::printf("same voice:       mean %.2f, lowest %.2f\n", same.mean(), same.min);
    if (different.count)
      std::printf("different voices: mean %.2f, highest %.2f\n", different.mean(), different.max);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pellomar-voice-similarity: %s\n", e.what());
    return 1;
  }
}
