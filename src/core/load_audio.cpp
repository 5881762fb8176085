#include "core/load_audio.h"

#include <sndfile.h>

#include <memory>

#include "core/resampler.h"

namespace pellomar {

Samples loadAudio(const std::filesystem::path& file) {
  SF_INFO info{};
  SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
  if (!sf) throw AudioFileError(file.string() + ": " + sf_strerror(nullptr));
  std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> closer(sf, sf_close);
  if (info.channels < 1 || info.samplerate < 1)
    throw AudioFileError(file.string() + ": no audio channels");

  Samples frames;
  try {
    frames.resize(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
  } catch (const std::bad_alloc&) {
    return {};
  }
  sf_count_t got = sf_readf_float(sf, frames.data(), info.frames);
  if (got < info.frames && sf_error(sf) != SF_ERR_NO_ERROR)
    throw AudioFileError(file.string() + ": " + sf_strerror(sf));
  frames.resize(static_cast<size_t>(got) * static_cast<size_t>(info.channels));

  Resampler resampler(info.samplerate, info.channels, sampleRate);
  Samples out = resampler.convert({frames, info.channels});
  // A whole file ends, so the filter's last samples are wanted too.
  Samples tail = resampler.finish();
  out.insert(out.end(), tail.begin(), tail.end());
  return out;
}

}  // namespace pellomar
