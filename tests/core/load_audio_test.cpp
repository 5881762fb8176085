// Sound files whose headers or samples no encoder would write: odd rates, lengths that cannot be
// held, samples that are not numbers. Written byte by byte, so the header says exactly that.
#include "core/load_audio.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "core/audio_file_reader.h"
#include "core/resampler.h"
#include "support/temp_folder.h"

namespace pellomar {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;

void putLittle(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

void putBig(std::string& out, uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// A 32-bit float WAV file holding `interleaved` as it is, whatever the rate says.
std::string floatWav(uint32_t rate, uint16_t channels, const std::vector<float>& interleaved) {
  std::string fmt;
  putLittle(fmt, 3, 2);  // IEEE float
  putLittle(fmt, channels, 2);
  putLittle(fmt, rate, 4);
  putLittle(fmt, uint64_t(rate) * channels * 4, 4);
  putLittle(fmt, channels * 4u, 2);
  putLittle(fmt, 32, 2);
  std::string data(interleaved.size() * sizeof(float), '\0');
  std::memcpy(data.data(), interleaved.data(), data.size());
  std::string out = "RIFF";
  putLittle(out, 4 + 8 + fmt.size() + 8 + data.size(), 4);
  out += "WAVEfmt ";
  putLittle(out, fmt.size(), 4);
  out += fmt + "data";
  putLittle(out, data.size(), 4);
  return out + data;
}

// A FLAC stream that is only its STREAMINFO block: the declared length, and no audio at all.
std::string flacHeader(uint64_t frames, int channels) {
  std::string out = "fLaC";
  out += static_cast<char>(0x80);  // last metadata block, STREAMINFO
  putBig(out, 34, 3);
  putBig(out, 4096, 2);  // block sizes
  putBig(out, 4096, 2);
  putBig(out, 0, 3);  // frame sizes unknown
  putBig(out, 0, 3);
  putBig(out,
         (uint64_t(16000) << 44) | (uint64_t(channels - 1) << 41) | (uint64_t(15) << 36) | frames,
         8);
  return out + std::string(16, '\0');  // no MD5
}

fs::path write(const testing::TempFolder& folder, const std::string& name,
               const std::string& bytes) {
  fs::path file = folder / name;
  std::ofstream(file, std::ios::binary) << bytes;
  return file;
}

std::vector<float> sine(size_t frames, double rate) {
  std::vector<float> out(frames);
  for (size_t i = 0; i < frames; ++i)
    out[i] = static_cast<float>(0.5 * std::sin(2 * M_PI * 220 * double(i) / rate));
  return out;
}

// The message of the AudioFileError that loading `file` throws, or a failure.
std::string loadError(const fs::path& file) {
  try {
    Samples s = loadAudio(file);
    ADD_FAILURE() << file.filename() << " loaded as " << s.size() << " samples";
  } catch (const AudioFileError& e) {
    EXPECT_THAT(e.what(), HasSubstr(file.string() + ": "));
    return e.what();
  }
  return "";
}

TEST(LoadAudio, SampleRatesNoRecordingUsesAreRefusedByName) {
  testing::TempFolder folder;
  for (uint32_t rate : {1u, 3999u, 768001u, 1000000000u}) {
    SCOPED_TRACE(rate);
    fs::path file = write(folder, "odd.wav", floatWav(rate, 1, std::vector<float>(10, 0.1f)));
    EXPECT_THAT(loadError(file),
                AllOf(HasSubstr(std::to_string(rate) + " Hz"), HasSubstr("4000..768000 Hz")));
  }
  // The ends of the range still load: a tenth of a second at 16 kHz.
  for (uint32_t rate : {4000u, 768000u}) {
    SCOPED_TRACE(rate);
    fs::path file = write(folder, "edge.wav", floatWav(rate, 1, sine(rate / 10, rate)));
    EXPECT_NEAR(double(loadAudio(file).size()), 1600.0, 2.0);
  }
}

TEST(LoadAudio, ADeclaredLengthThatCannotBeHeldIsAnErrorNotAnEmptyResult) {
  testing::TempFolder folder;
  // About 2 TB of samples declared in a 42-byte file.
  fs::path file = write(folder, "huge.flac", flacHeader((uint64_t(1) << 36) - 1, 8));
  loadError(file);
}

TEST(LoadAudio, SamplesThatAreNotFiniteBecomeSilenceOneByOne) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  testing::TempFolder folder;
  for (uint32_t rate : {16000u, 48000u}) {
    SCOPED_TRACE(rate);
    // Two seconds of tone, stereo, with a broken stretch in the middle of the first channel.
    std::vector<float> mono = sine(2 * rate, rate), clean(2 * mono.size()), broken;
    for (size_t i = 0; i < mono.size(); ++i) clean[2 * i] = clean[2 * i + 1] = mono[i];
    broken = clean;
    const size_t middle = mono.size() / 2;
    const float bad[] = {nan, inf, -inf, nan, -nan};
    for (size_t k = 0; k < std::size(bad); ++k) {
      broken[2 * (middle + 7 * k)] = bad[k];
      clean[2 * (middle + 7 * k)] = 0.0f;  // what the broken file must read as
    }
    Samples expected = loadAudio(write(folder, "clean.wav", floatWav(rate, 2, clean)));
    Samples got = loadAudio(write(folder, "broken.wav", floatWav(rate, 2, broken)));
    ASSERT_EQ(got.size(), expected.size());
    size_t notFinite = 0, differ = 0;
    for (size_t i = 0; i < got.size(); ++i) {
      notFinite += !std::isfinite(got[i]);
      differ += std::memcmp(&got[i], &expected[i], sizeof(float)) != 0;
    }
    EXPECT_EQ(notFinite, 0u);
    EXPECT_EQ(differ, 0u);
  }
}

TEST(LoadAudio, BytesInMemoryReadAsTheFileTheyCameFrom) {
  testing::TempFolder folder;
  struct Case {
    const char* name;
    int format;
    int rate;
  };
  for (const Case& c : {Case{"a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000},
                        Case{"b.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100},
                        Case{"c.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 48000},
                        Case{"d.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 32000}}) {
    SCOPED_TRACE(c.name);
    fs::path file = folder / c.name;
    SF_INFO info{};
    info.samplerate = c.rate;
    info.channels = 2;
    info.format = c.format;
    SNDFILE* sf = sf_open(file.c_str(), SFM_WRITE, &info);
    ASSERT_NE(sf, nullptr) << sf_strerror(nullptr);
    std::vector<float> mono = sine(c.rate, c.rate), stereo(2 * mono.size());
    for (size_t i = 0; i < mono.size(); ++i) stereo[2 * i] = mono[i];
    sf_writef_float(sf, stereo.data(), sf_count_t(mono.size()));
    sf_close(sf);

    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Samples fromFile = loadAudio(file);
    EXPECT_GT(fromFile.size(), 15000u);
    EXPECT_EQ(loadAudio(std::as_bytes(std::span(bytes)), c.name), fromFile);
  }
  const std::string text = "this is not audio";
  EXPECT_THROW(
      {
        try {
          loadAudio(std::as_bytes(std::span(text)), "notes.wav");
        } catch (const AudioFileError& e) {
          EXPECT_THAT(e.what(), ::testing::StartsWith("notes.wav: "));
          throw;
        }
      },
      AudioFileError);
}

// A long file is read a block at a time as it is fed; the samples must be exactly those of one
// conversion of the whole file, whatever the rate, and whatever size the blocks asked for.
TEST(AudioFileReader, BlocksAreExactlyTheWholeFileConvertedAtOnce) {
  testing::TempFolder folder;
  for (int rate : {16000, 22050, 44100, 48000}) {
    SCOPED_TRACE(rate);
    // Ten seconds: several of the reader's own decoding blocks at every rate.
    std::vector<float> left = sine(size_t(10 * rate), rate), stereo(2 * left.size());
    for (size_t i = 0; i < left.size(); ++i) {
      stereo[2 * i] = left[i] * static_cast<float>(1 + i % 7) / 7;
      stereo[2 * i + 1] = 0.9f;
    }
    fs::path file =
        write(folder, "tone" + std::to_string(rate) + ".wav", floatWav(uint32_t(rate), 2, stereo));
    Resampler once(rate, 2, sampleRate);
    Samples whole = once.convert({stereo, 2});
    Samples tail = once.finish();
    whole.insert(whole.end(), tail.begin(), tail.end());

    EXPECT_EQ(loadAudio(file), whole);
    for (size_t block : {size_t(1600), size_t(1), size_t(99991)}) {
      AudioFileReader reader(file);
      EXPECT_NEAR(reader.declaredSeconds(), 10.0, 1e-9);
      Samples fed;
      while (size_t n = reader.read(fed, block)) ASSERT_LE(n, block);
      EXPECT_EQ(fed, whole) << "in blocks of " << block;
    }
  }
}

}  // namespace
}  // namespace pellomar
