// Telling a readable sound file from one that is not, before any samples are read.
#include "core/audio_file_check.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <fstream>
#include <vector>

#include "support/temp_folder.h"

namespace pellomar {
namespace {

TEST(AudioFileCheck, SaysWhyAFileIsNoSound) {
  testing::TempFolder folder;
  std::ofstream(folder / "notes.wav") << "not a sound file";
  std::ofstream(folder / "empty.wav");
  std::filesystem::create_directory(folder / "takes.wav");
  SF_INFO info{.frames = 0,
               .samplerate = 8000,
               .channels = 2,
               .format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16,
               .sections = 0,
               .seekable = 0};
  SNDFILE* flac = sf_open((folder / "tone.flac").c_str(), SFM_WRITE, &info);
  ASSERT_NE(flac, nullptr);
  std::vector<float> frames(1600, 0.25f);
  sf_writef_float(flac, frames.data(), 800);
  sf_close(flac);
  // A header no recording has: at 1 Hz the whole file would be read before it is refused.
  info.samplerate = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* slow = sf_open((folder / "slow.wav").c_str(), SFM_WRITE, &info);
  ASSERT_NE(slow, nullptr);
  sf_writef_float(slow, frames.data(), 800);
  sf_close(slow);
  const std::pair<std::filesystem::path, std::optional<std::string>> cases[] = {
      {folder / "missing.wav", "there is no such file"},
      {folder / "takes.wav", "it is a folder"},
      {folder / "notes.wav", "format not recognised"},
      {folder / "empty.wav", "format not recognised"},
      {folder / "slow.wav", "a sample rate of 1 Hz is outside 4000..768000 Hz"},
      {folder / "tone.flac", std::nullopt},
  };
  for (const auto& [file, problem] : cases) EXPECT_EQ(audioFileProblem(file), problem) << file;
}

}  // namespace
}  // namespace pellomar
