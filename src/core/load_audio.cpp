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

// Samples decoded per read. The declared length only sizes the first reservation, and only as
// far as the file's bytes could hold it: a compressed stream may declare terabytes it lacks.
constexpr size_t blockSamples = size_t(1) << 17;
constexpr sf_count_t samplesPerByte = 4;

[[noreturn]] void fail(const std::string& name, const std::string& reason) {
  throw AudioFileError(name + ": " + reason);
}

using File = std::unique_ptr<SNDFILE, int (*)(SNDFILE*)>;

// Every frame the decoder gives, all channels interleaved.
Samples decode(SNDFILE* sf, const SF_INFO& info, sf_count_t bytes, const std::string& name) {
  const size_t channels = static_cast<size_t>(info.channels);
  const size_t block = std::max(blockSamples / channels, size_t(1));
  sf_count_t room = std::max<sf_count_t>(bytes, 0) * samplesPerByte;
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
  if (sf_error(sf) != SF_ERR_NO_ERROR) fail(name, sf_strerror(sf));
  if (frames.empty() && info.frames > 0)
    fail(name, "holds none of the " + std::to_string(info.frames) + " frames it declares");
  return frames;
}

// `file` is open or null after a failed open; `bytes` is its length, or -1 when unknown.
Samples load(File file, const SF_INFO& info, sf_count_t bytes, const std::string& name) {
  if (!file) fail(name, sf_strerror(nullptr));
  if (info.channels < 1) fail(name, "no audio channels");
  if (auto why = fileRateProblem(info.samplerate)) fail(name, *why);

  try {
    Samples frames = decode(file.get(), info, bytes, name);
    Resampler resampler(info.samplerate, info.channels, sampleRate);
    Samples out = resampler.convert({frames, info.channels});
    // A whole file ends, so the filter's last samples are wanted too.
    Samples tail = resampler.finish();
    if (resampler.failed()) fail(name, "the sample rate converter failed");
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
  } catch (const AudioFileError&) {
    throw;
  } catch (const std::bad_alloc&) {
    fail(name, "too long to hold in memory");
  } catch (const std::exception& e) {
    fail(name, e.what());
  }
}

// libsndfile's virtual I/O over bytes in memory, read only.
struct Memory {
  std::span<const std::byte> bytes;
  sf_count_t at = 0;

  static Memory& of(void* self) { return *static_cast<Memory*>(self); }
  static sf_count_t length(void* self) { return static_cast<sf_count_t>(of(self).bytes.size()); }
  static sf_count_t seek(sf_count_t offset, int whence, void* self) {
    Memory& m = of(self);
    sf_count_t base = whence == SEEK_CUR ? m.at : whence == SEEK_END ? length(self) : 0;
    // Like a file: anywhere from the start on, past the end too (where reads find nothing).
    if (offset < -base) return -1;
    return m.at = base + offset;
  }
  static sf_count_t read(void* out, sf_count_t count, void* self) {
    Memory& m = of(self);
    sf_count_t n = std::max<sf_count_t>(0, std::min(count, length(self) - m.at));
    std::copy_n(m.bytes.data() + m.at, n, static_cast<std::byte*>(out));
    m.at += n;
    return n;
  }
  static sf_count_t write(const void*, sf_count_t, void*) { return 0; }
  static sf_count_t tell(void* self) { return of(self).at; }
};

}  // namespace

std::optional<std::string> fileRateProblem(int rate) {
  if (rate >= lowestFileRate && rate <= highestFileRate) return std::nullopt;
  return "a sample rate of " + std::to_string(rate) + " Hz is outside " +
         std::to_string(lowestFileRate) + ".." + std::to_string(highestFileRate) + " Hz";
}

Samples loadAudio(const std::filesystem::path& file) {
  SF_INFO info{};
  File sf(sf_open(file.c_str(), SFM_READ, &info), sf_close);
  std::error_code unknown;
  std::uintmax_t bytes = std::filesystem::file_size(file, unknown);
  return load(std::move(sf), info, unknown ? -1 : static_cast<sf_count_t>(bytes), file.string());
}

Samples loadAudio(std::span<const std::byte> bytes, const std::string& name) {
  SF_VIRTUAL_IO io{Memory::length, Memory::seek, Memory::read, Memory::write, Memory::tell};
  Memory memory{bytes};
  SF_INFO info{};
  File sf(sf_open_virtual(&io, SFM_READ, &info, &memory), sf_close);
  return load(std::move(sf), info, static_cast<sf_count_t>(bytes.size()), name);
}

}  // namespace pellomar
