// Reads a whole sound file (WAV, FLAC, Ogg, MP3, ...) into model samples: 16 kHz mono float.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "core/samples.h"

namespace pellomar {

// A sound file that cannot be opened or read; the message names the file.
class AudioFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The sample rates a file may declare. Outside them lies no recording, only a broken or hostile
// header: at 1 Hz the converter would write 16000 samples for each one read.
inline constexpr int lowestFileRate = 4000;
inline constexpr int highestFileRate = 768000;
// Why a file declaring `rate` is refused, or nothing when it may be read.
std::optional<std::string> fileRateProblem(int rate);

// The file's first channel at 16 kHz. Throws AudioFileError.
Samples loadAudio(const std::filesystem::path& file);

// The same for a file's bytes already in memory; `name` stands for the file in errors.
Samples loadAudio(std::span<const std::byte> bytes, const std::string& name);

}  // namespace pellomar
