#include "core/load_audio.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <system_error>

#include "core/resampler.h"

namespace pellomar {
namespace {

// Rates outside these come from no recording, only from a broken or hostile header: 1 Hz would
// make the converter write 16000 samples for each one read.
constexpr int lowestRate = 4000;
constexpr int highestRate = 768000;
// Samples decoded per read. The declared length only sizes the first reservation, and only as
// far as the file's bytes could hold it: a compressed stream may declare terabytes it lacks.
constexpr size_t blockSamples = size_t(1) << 17;
constexpr sf_count_t samplesPerByte = 4;

[[noreturn]] void fail(const std::filesystem::path& file, const std::string& reason) {
  throw AudioFileError(file.string() + ": " + reason);
}

// Every frame the decoder gives, all channels interleaved.
Samples decode(SNDFILE* sf, const SF_INFO& info, const std::filesystem::path& file) {
  const size_t channels = static_cast<size_t>(info.channels);
  const size_t block = std::max(blockSamples / channels, size_t(1));
  std::error_code unknown;
  std::uintmax_t bytes = std::filesystem::file_size(file, unknown);
  sf_count_t room = unknown ? 0 : static_cast<sf_count_t>(bytes) * samplesPerByte;
  Samples frames;
  frames.reserve(static_cast<size_t>(std::clamp<sf_count_t>(info.frames, 0, room / info.channels)) *
                 channels);
  for (;;) {
    size_t have = frames.size();
    frames.resize(have + block * channels);
    sf_count_t got = sf_readf_float(sf, frames.data() + have, static_cast<sf_count_t>(block));
    frames.resize(have + static_cast<size_t>(std::max<sf_count_t>(got, 0)) * channels);
    if (got <= 0) break;
  }
  // A short read without an error is a truncated file: what it holds is kept.
  if (sf_error(sf) != SF_ERR_NO_ERROR) fail(file, sf_strerror(sf));
  if (frames.empty() && info.frames > 0)
    fail(file, "holds none of the " + std::to_string(info.frames) + " frames it declares");
  return frames;
}

}  // namespace

Samples loadAudio(const std::filesystem::path& file) {
  SF_INFO info{};
  SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
  if (!sf) fail(file, sf_strerror(nullptr));
  std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> closer(sf, sf_close);
  if (info.channels < 1) fail(file, "no audio channels");
  if (info.samplerate < lowestRate || info.samplerate > highestRate)
    fail(file, "a sample rate of " + std::to_string(info.samplerate) + " Hz is outside " +
                   std::to_string(lowestRate) + ".." + std::to_string(highestRate) + " Hz");

  try {
    Samples frames = decode(sf, info, file);
    Resampler resampler(info.samplerate, info.channels, sampleRate);
    Samples out = resampler.convert({frames, info.channels});
    // A whole file ends, so the filter's last samples are wanted too.
    Samples tail = resampler.finish();
    if (resampler.failed()) fail(file, "the sample rate converter failed");
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
  } catch (const AudioFileError&) {
    throw;
  } catch (const std::bad_alloc&) {
    fail(file, "too long to hold in memory");
  } catch (const std::exception& e) {
    fail(file, e.what());
  }
}

}  // namespace pellomar
