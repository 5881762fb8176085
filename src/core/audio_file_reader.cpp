/*
 * Decodes sound block by block through libsndfile, resamples each block and hands out as many
 * samples as asked for. Both constructors end in open(), which checks the header and makes the
 * converter and the decode buffer. read() then drains ready_ and calls refill() when it runs dry.
 * At the end of the file the converter is flushed once and ended_ stops further refills.
 */
#include "core/audio_file_reader.h"

#include <algorithm>
#include <system_error>

#include "core/load_audio.h"

namespace pellomar {

// libsndfile's virtual I/O over bytes in memory, read only.
struct AudioFileReader::Memory {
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
    // Past the end the difference is negative and becomes 0. With 100 bytes, a request for 20 at
    // position 90 gives 10, and at position 120 none.
    sf_count_t n = std::max<sf_count_t>(0, std::min(count, length(self) - m.at));
    std::copy_n(m.bytes.data() + m.at, n, static_cast<std::byte*>(out));
    m.at += n;
    return n;
  }
  static sf_count_t write(const void*, sf_count_t, void*) { return 0; }
  static sf_count_t tell(void* self) { return of(self).at; }
};

namespace {

// Frames decoded per block: small enough that memory stays flat, large enough that the
// decoder and the converter run in long strides.
constexpr size_t blockFrames = 16384;

}  // namespace

AudioFileReader::AudioFileReader(const std::filesystem::path& file) : name_(file.string()) {
  std::error_code unknown;
  std::uintmax_t bytes = std::filesystem::file_size(file, unknown);
  open(sf_open(file.c_str(), SFM_READ, &info_), unknown ? -1 : static_cast<sf_count_t>(bytes));
}

AudioFileReader::AudioFileReader(std::span<const std::byte> bytes, std::string name)
    : name_(std::move(name)), memory_(std::make_unique<Memory>(Memory{bytes})) {
  SF_VIRTUAL_IO io{Memory::length, Memory::seek, Memory::read, Memory::write, Memory::tell};
  open(sf_open_virtual(&io, SFM_READ, &info_, memory_.get()),
       static_cast<sf_count_t>(bytes.size()));
}

// Defined here because destroying memory_ needs Memory complete. file_ is declared after memory_,
// so it closes while its bytes' record still exists.
AudioFileReader::~AudioFileReader() = default;

void AudioFileReader::fail(const std::string& reason) const {
  throw AudioFileError(name_ + ": " + reason);
}

void AudioFileReader::open(SNDFILE* file, sf_count_t) {
  file_.reset(file);
  if (!file_) fail(sf_strerror(nullptr));
  if (info_.channels < 1) fail("no audio channels");
  if (auto why = fileRateProblem(info_.samplerate)) fail(*why);
  try {
    resampler_ = std::make_unique<Resampler>(info_.samplerate, info_.channels, sampleRate);
    frames_.resize(blockFrames * static_cast<size_t>(info_.channels));
  } catch (const std::bad_alloc&) {
    fail("too many channels to read");
  } catch (const std::exception& e) {
    fail(e.what());
  }
}

double AudioFileReader::declaredSeconds() const {
  return info_.frames > 0 ? static_cast<double>(info_.frames) / info_.samplerate : 0.0;
}

bool AudioFileReader::refill() {
  // Clearing drops whatever is left, so read() calls this only once ready_ is used up. A true
  // result may still leave ready_ empty; read() then simply calls again.
  ready_.clear();
  readyAt_ = 0;
  if (ended_) return false;
  sf_count_t got =
      sf_readf_float(file_.get(), frames_.data(), static_cast<sf_count_t>(blockFrames));
  if (got > 0) {
    decodedAny_ = true;
    // libsndfile counts frames here, the buffer single values: 1000 stereo frames are 2000 values.
    const size_t values = static_cast<size_t>(got) * static_cast<size_t>(info_.channels);
    ready_ = resampler_->convert({std::span<const float>(frames_.data(), values), info_.channels});
  } else {
    // A short read without an error is a truncated file: what it held is kept.
    if (sf_error(file_.get()) != SF_ERR_NO_ERROR) fail(sf_strerror(file_.get()));
    if (!decodedAny_ && info_.frames > 0)
      fail("holds none of the " + std::to_string(info_.frames) + " frames it declares");
    // A whole file ends, so the filter's last samples are wanted too.
    ready_ = resampler_->finish();
    ended_ = true;
  }
  if (resampler_->failed()) fail("the sample rate converter failed");
  return true;
}

size_t AudioFileReader::read(Samples& out, size_t count) {
  size_t given = 0;
  try {
    while (given < count) {
      // What one call leaves over serves the next: with 5000 samples ready and 3000 wanted, 2000
      // stay for the following read before another block is decoded.
      if (readyAt_ == ready_.size() && !refill()) break;
      size_t n = std::min(count - given, ready_.size() - readyAt_);
      out.insert(out.end(), ready_.begin() + static_cast<std::ptrdiff_t>(readyAt_),
                 ready_.begin() + static_cast<std::ptrdiff_t>(readyAt_ + n));
      readyAt_ += n;
      given += n;
    }
  } catch (const AudioFileError&) {
    // This error already names the file, which another fail() would put in front again.
    throw;
  } catch (const std::bad_alloc&) {
    fail("too long to hold in memory");
  } catch (const std::exception& e) {
    fail(e.what());
  }
  return given;
}

}  // namespace pellomar
