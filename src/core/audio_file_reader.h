// A sound file read a block at a time as model samples (16 kHz, its first channel), so a file
// of any length takes the same small memory.
#pragma once

#include <sndfile.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "core/resampler.h"
#include "core/samples.h"

namespace pellomar {

class AudioFileReader {
 public:
  // Opens the file and checks its header. Throws AudioFileError naming it.
  explicit AudioFileReader(const std::filesystem::path& file);
  // The same over a file's bytes in memory, which must outlive the reader; `name` stands for
  // the file in errors.
  AudioFileReader(std::span<const std::byte> bytes, std::string name);
  ~AudioFileReader();
  AudioFileReader(const AudioFileReader&) = delete;
  AudioFileReader& operator=(const AudioFileReader&) = delete;

  // Appends the next `count` model samples to `out`, fewer only at the end of the file; returns
  // how many. 0 means the file is done. Throws AudioFileError when the file cannot be read on.
  size_t read(Samples& out, size_t count);

  // The length the header declares, in seconds; 0 when it declares none.
  double declaredSeconds() const;

 private:
  struct Memory;

  void open(SNDFILE* file, sf_count_t bytes);
  // Decodes and converts the next block into ready_; false at the end, after the converter's
  // last samples.
  bool refill();
  [[noreturn]] void fail(const std::string& reason) const;

  std::string name_;
  std::unique_ptr<Memory> memory_;
  SF_INFO info_{};
  // Closed by the member itself, so a header refused in the constructor still closes it.
  std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> file_{nullptr, sf_close};
  std::unique_ptr<Resampler> resampler_;
  Samples frames_;  // one decoded block, all channels interleaved
  Samples ready_;   // converted samples not handed out yet, from readyAt_ on
  size_t readyAt_ = 0;
  bool decodedAny_ = false;
  bool ended_ = false;
};

}  // namespace pellomar
