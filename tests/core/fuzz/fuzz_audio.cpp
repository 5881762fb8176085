// Any bytes as a sound file: reading never crashes, and either fails with an AudioFileError or
// gives samples that are all finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <span>

#include "core/load_audio.h"

using namespace pellomar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Samples samples;
  try {
    samples = loadAudio(std::as_bytes(std::span(data, size)), "input");
  } catch (const AudioFileError&) {
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "broken: only AudioFileError leaves the reader\n%s\n", e.what());
    std::abort();
  }
  for (size_t i = 0; i < samples.size(); ++i) {
    if (!std::isfinite(samples[i])) {
      std::fprintf(stderr, "broken: samples are finite (sample %zu of %zu is %g)\n", i,
                   samples.size(), samples[i]);
      std::abort();
    }
  }
  return 0;
}
