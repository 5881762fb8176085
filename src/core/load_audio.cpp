/*
 * Both loaders open a reader, on a path or on bytes, and drain it through one shared loop.
 */
#include "core/load_audio.h"

#include "core/audio_file_reader.h"

namespace pellomar {
namespace {

Samples readAll(AudioFileReader& reader) {
  Samples out;
  // The loop needs no body because read itself adds to out; zero ends it.
  while (reader.read(out, size_t(1) << 16) > 0) {
  }
  return out;
}

}  // namespace

std::optional<std::string> fileRateProblem(int rate) {
  // Both bounds are accepted: 4000 passes, while 3999 gets the message.
  if (rate >= lowestFileRate && rate <= highestFileRate) return std::nullopt;
  return "a sample rate of " + std::to_string(rate) + " Hz is outside " +
         std::to_string(lowestFileRate) + ".." + std::to_string(highestFileRate) + " Hz";
}

Samples loadAudio(const std::filesystem::path& file) {
  AudioFileReader reader(file);
  return readAll(reader);
}

Samples loadAudio(std::span<const std::byte> bytes, const std::string& name) {
  AudioFileReader reader(bytes, name);
  return readAll(reader);
}

}  // namespace pellomar
