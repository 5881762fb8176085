// The pipeline with the real sherpa-onnx library, the real Silero VAD and the stand-in models.
#include "core/pipeline.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>

#include "core/load_audio.h"
#include "core/model_check.h"
#include "core/model_configs.h"
#include "core/model_error.h"
#include "test_paths.h"

namespace pellomar {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;
using testing::testModels;
using testing::testProbe;

PipelineConfig oneThread() {
  PipelineConfig config;
  config.speakerThreads = 1;
  config.recognizerThreads = 1;
  return config;
}

Samples sentence() {
  auto files = testing::wavFiles("voices");
  EXPECT_FALSE(files.empty());
  return loadAudio(files.front());
}

Samples silence(double seconds) { return Samples(size_t(seconds * 16000), 0.0f); }

class PipelineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    pipeline_ = new Pipeline(Models(testModels()), PipelineConfig{}, testProbe());
  }
  static void TearDownTestSuite() { delete pipeline_; }
  static Pipeline* pipeline_;
};
Pipeline* PipelineTest::pipeline_ = nullptr;

TEST_F(PipelineTest, FeedGivesTheDetectorWholeChunksOnly) {
  Pipeline& p = *pipeline_;
  EXPECT_TRUE(p.feed(silence(1000.0 / 16000)).empty());
  EXPECT_EQ(p.pendingCount(), 488u);
  p.feed(silence(24.0 / 16000));
  EXPECT_EQ(p.pendingCount(), 0u);
  EXPECT_TRUE(p.feed({}).empty());
  EXPECT_EQ(p.pendingCount(), 0u);
}

// Feeds everything in pieces of `piece` samples and collects the segments.
std::vector<Segment> feedInPieces(Pipeline& p, const Samples& all, size_t piece,
                                  std::vector<bool>* speaking = nullptr) {
  std::vector<Segment> out;
  for (size_t i = 0; i < all.size(); i += piece) {
    size_t n = std::min(piece, all.size() - i);
    for (auto& s : p.feed(std::span<const float>(all).subspan(i, n))) out.push_back(std::move(s));
    if (speaking) speaking->push_back(p.isSpeaking());
  }
  return out;
}

TEST(PipelineSegmentation, StreamTimeRunsAcrossFeedsAndIsSpeakingFollowsTheSpeech) {
  Samples speech = sentence();
  Samples stream = silence(3.0);
  stream.insert(stream.end(), speech.begin(), speech.end());
  Samples tail = silence(1.0);
  stream.insert(stream.end(), tail.begin(), tail.end());

  // Fed at once in 1600-sample blocks, and fed in odd pieces after a separate first feed.
  Pipeline a(Models(testModels()), oneThread(), testProbe());
  Pipeline b(Models(testModels()), oneThread(), testProbe());
  std::vector<bool> speaking;
  auto whole = feedInPieces(a, stream, 1600, &speaking);
  auto first = b.feed(std::span<const float>(stream).first(30000));
  auto rest = feedInPieces(b, Samples(stream.begin() + 30000, stream.end()), 777);
  ASSERT_EQ(whole.size(), 1u);
  ASSERT_TRUE(first.empty());
  ASSERT_EQ(rest.size(), 1u);
  EXPECT_EQ(whole[0].start, rest[0].start);
  EXPECT_EQ(whole[0].samples, rest[0].samples);
  EXPECT_GE(whole[0].start, 2.7);
  EXPECT_LE(whole[0].start, 3.5);
  EXPECT_GE(whole[0].samples.size(), 4800u);
  EXPECT_EQ(whole[0].duration(), whole[0].samples.size() / 16000.0);

  // Speaking turned on during the sentence while no segment had closed, and off at the end.
  EXPECT_NE(std::find(speaking.begin(), speaking.end(), true), speaking.end());
  EXPECT_FALSE(speaking.back());
  EXPECT_FALSE(a.isSpeaking());
}

TEST(PipelineSegmentation, FlushClosesOpenSpeech) {
  Pipeline p(Models(testModels()), oneThread(), testProbe());
  Samples speech = sentence();
  auto segments = p.feed(speech);
  EXPECT_TRUE(segments.empty());
  auto flushed = p.flush();
  ASSERT_EQ(flushed.size(), 1u);
  EXPECT_LT(flushed[0].start, 0.5);
}

// The length of the one segment sherpa-onnx itself gives, configured as the pipeline configures
// it, when fed `samples` in whole chunks and flushed; 0 when it gives none.
size_t detectorOwnSegment(const Samples& samples) {
  VadSetup setup(Models(testModels()), VoiceDetectorSettings{});
  const SherpaOnnxVoiceActivityDetector* vad =
      SherpaOnnxCreateVoiceActivityDetector(&setup.config, VadSetup::bufferSeconds);
  EXPECT_NE(vad, nullptr);
  if (!vad) return 0;
  const size_t chunk = VoiceDetector::chunk;
  for (size_t at = 0; at + chunk <= samples.size(); at += chunk)
    SherpaOnnxVoiceActivityDetectorAcceptWaveform(vad, samples.data() + at, chunk);
  SherpaOnnxVoiceActivityDetectorFlush(vad);
  size_t n = 0, segments = 0;
  for (; SherpaOnnxVoiceActivityDetectorEmpty(vad) != 1; ++segments) {
    const SherpaOnnxSpeechSegment* s = SherpaOnnxVoiceActivityDetectorFront(vad);
    n = size_t(s->n);
    SherpaOnnxVoiceActivityDetectorPop(vad);
    SherpaOnnxDestroySpeechSegment(s);
  }
  SherpaOnnxDestroyVoiceActivityDetector(vad);
  EXPECT_LE(segments, 1u);
  return n;
}

TEST(PipelineSegmentation, ShortBlipsAreNotSegments) {
  Samples speech = sentence();
  {
    // In the middle of the stream, too short even for the detector's own 0.25 s.
    Pipeline p(Models(testModels()), oneThread(), testProbe());
    // 1 s of silence, the blip, 1.5 s of silence.
    const size_t blip = std::min<size_t>(speech.size(), 3000);
    Samples stream(16000 + blip + 24000, 0.0f);
    std::copy_n(speech.begin(), blip, stream.begin() + 16000);
    EXPECT_TRUE(feedInPieces(p, stream, 1600).empty());
    EXPECT_TRUE(p.flush().empty());
  }
  // Speech from the first sample, flushed as soon as the detector has started: with nothing
  // before it to pad with, the detector's own segment lands between its 0.25 s and our 0.3 s.
  // One chunk more is long enough.
  const size_t chunk = VoiceDetector::chunk;
  ASSERT_GE(speech.size(), 11 * chunk);
  Samples opening(speech.begin(), speech.begin() + 10 * chunk);
  size_t own = detectorOwnSegment(opening);
  ASSERT_GT(own, 4000u);
  ASSERT_LT(own, VoiceDetectorSettings{}.minSegmentSamples);

  Pipeline p(Models(testModels()), oneThread(), testProbe());
  EXPECT_TRUE(p.feed(opening).empty());
  EXPECT_TRUE(p.isSpeaking());
  EXPECT_TRUE(p.flush().empty());

  Pipeline longer(Models(testModels()), oneThread(), testProbe());
  longer.feed(std::span<const float>(speech).first(11 * chunk));
  auto kept = longer.flush();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_GE(kept[0].samples.size(), VoiceDetectorSettings{}.minSegmentSamples);
  EXPECT_EQ(kept[0].start, 0.0);
}

TEST_F(PipelineTest, StandInRecognizerTranscribesSpeechOnly) {
  EXPECT_FALSE(pipeline_->transcribe(sentence()).empty());
  EXPECT_EQ(pipeline_->transcribe(silence(2.0)), "");
}

// A models folder that is a copy of the stand-ins, for breaking one file at a time.
fs::path copyModels(const fs::path& to) {
  fs::copy(testModels(), to, fs::copy_options::recursive);
  return to;
}

std::string loadError(const fs::path& folder) {
  try {
    Pipeline p(Models(folder), oneThread(), testProbe());
  } catch (const ModelError& e) {
    return e.what();
  }
  return {};
}

TEST(ModelLoading, MissingAndMalformedModelsAreErrorsNamingTheFile) {
  ScratchDir scratch;
  struct Case {
    std::string file;     // relative to the models folder
    bool remove;          // missing rather than malformed
    std::string garbage;  // the malformed content
  };
  const std::string asr = "sherpa-onnx-nemo-parakeet-tdt-0.6b-v3-int8";
  const std::vector<Case> cases{
      {"silero_vad.onnx", true, ""},
      {"nemo_en_titanet_small.onnx", true, ""},
      {asr + "/joiner.int8.onnx", true, ""},
      {"silero_vad.onnx", false, "not a model"},
      {"nemo_en_titanet_small.onnx", false, std::string(4096, '\x07')},
      {asr + "/encoder.int8.onnx", false, "\x08\x07\x12\x04junk"},
      {asr + "/tokens.txt", false, "a 0\nb 1\n"},
      {"nemo_en_titanet_small.onnx", false, ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    fs::path folder = copyModels(scratch.path / std::to_string(n++));
    if (c.remove) {
      fs::remove(folder / c.file);
    } else {
      std::ofstream(folder / c.file, std::ios::binary | std::ios::trunc) << c.garbage;
    }
    std::string error = loadError(folder);
    ASSERT_FALSE(error.empty()) << c.file;
    std::string named = c.file.rfind(asr, 0) == 0 && !c.remove ? asr : c.file;
    EXPECT_NE(error.find(named), std::string::npos) << error;
  }
  EXPECT_NE(loadError(scratch.path / "nowhere").find("silero_vad.onnx"), std::string::npos);
}

// Valid models in another model's place load, so only running them shows the fault: before
// the check ran them, each one passed and then crashed the process at the first segment.
TEST(ModelLoading, AModelInAnotherModelsPlaceIsAnErrorNamingTheFile) {
  ScratchDir scratch;
  const std::string asr = "sherpa-onnx-nemo-parakeet-tdt-0.6b-v3-int8";
  // The stand-ins themselves pass the same check, so each error below is the swap's.
  EXPECT_EQ(loadError(copyModels(scratch.path / "good")), "");
  struct Swap {
    std::string from, to;  // relative to the models folder
  };
  const std::vector<Swap> swaps{
      {"silero_vad.onnx", "nemo_en_titanet_small.onnx"},
      {"nemo_en_titanet_small.onnx", "silero_vad.onnx"},
      {asr + "/joiner.int8.onnx", asr + "/decoder.int8.onnx"},
      {asr + "/decoder.int8.onnx", asr + "/joiner.int8.onnx"},
      {asr + "/encoder.int8.onnx", asr + "/joiner.int8.onnx"},
      {"nemo_en_titanet_small.onnx", asr + "/encoder.int8.onnx"},
  };
  int n = 0;
  for (const Swap& s : swaps) {
    SCOPED_TRACE(s.from + " in place of " + s.to);
    fs::path folder = copyModels(scratch.path / std::to_string(n++));
    fs::copy_file(folder / s.from, folder / s.to, fs::copy_options::overwrite_existing);
    // The recognizer's files are checked together, so its folder is what is named.
    fs::path named = folder / (s.to.rfind(asr, 0) == 0 ? asr : s.to);
    EXPECT_THAT(loadError(folder), ::testing::HasSubstr(named.string()));
  }
}

// The stand-in speaker model with its declared embedding size rewritten: the extractor would
// read that many values from an embedding of 192.
TEST(ModelLoading, ASpeakerModelWhoseEmbeddingIsNotItsDeclaredSizeIsAnError) {
  ScratchDir scratch;
  const std::string declared = std::string("output_dim\x12\x03") + "192";
  int n = 0;
  for (const char* dim : {"384", "000"}) {
    SCOPED_TRACE(dim);
    fs::path folder = copyModels(scratch.path / std::to_string(n++));
    const fs::path speaker = folder / "nemo_en_titanet_small.onnx";
    std::string bytes;
    {
      std::ifstream in(speaker, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    size_t at = bytes.find(declared);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at + declared.size() - 3, 3, dim);
    std::ofstream(speaker, std::ios::binary | std::ios::trunc) << bytes;
    std::string error = loadError(folder);
    EXPECT_THAT(error, ::testing::HasSubstr(speaker.string()));
    EXPECT_THAT(error, ::testing::HasSubstr(std::string(dim) == "000" ? "0 values" : "not 384"));
  }
}

// A file the checker has passed is not checked again as the same kind while its size and time
// stamp stay; a change to either has it checked again. Garbage in place of a passed file tells
// which it was.
TEST(ModelLoading, APassedFileIsCheckedAgainOnlyWhenItsSizeOrTimeChanges) {
  ScratchDir scratch;
  Models models(copyModels(scratch.path / "models"));
  const fs::path speaker = models.speaker;
  const auto size = fs::file_size(speaker);
  const auto time = fs::last_write_time(speaker);
  auto replace = [&](size_t bytes, fs::file_time_type stamp) {
    std::ofstream(speaker, std::ios::binary | std::ios::trunc) << std::string(bytes, '\x07');
    fs::last_write_time(speaker, stamp);
    ASSERT_EQ(fs::file_size(speaker), bytes);
    ASSERT_EQ(fs::last_write_time(speaker), stamp);
  };
  auto checkError = [&] {
    try {
      checkModels(models, testProbe());
    } catch (const ModelError& e) {
      return std::string(e.what());
    }
    return std::string();
  };

  EXPECT_EQ(checkError(), "");
  // Passed as the VAD model is not passed as a speaker model.
  EXPECT_THROW(checkSpeakerModel(models.vad, testProbe()), ModelError);
  ASSERT_NO_FATAL_FAILURE(replace(size, time));
  EXPECT_EQ(checkError(), "") << "a file with the stamp of one already passed was checked again";

  struct Change {
    const char* name;
    size_t bytes;
    fs::file_time_type stamp;
  };
  for (const Change& c :
       {Change{"newer", size, time + std::chrono::seconds(1)}, Change{"longer", size + 1, time}}) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(replace(c.bytes, c.stamp));
    EXPECT_THAT(checkError(), ::testing::HasSubstr(speaker.string()));
  }
}

void writeSine(const fs::path& path, int format, int rate, int channels, double seconds) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* sf = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(sf, nullptr) << sf_strerror(nullptr);
  size_t frames = size_t(seconds * rate);
  std::vector<float> data(frames * channels);
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      data[i * channels + c] = c == 0 ? float(0.3 * std::sin(2 * M_PI * 440 * i / rate)) : 0.9f;
  sf_writef_float(sf, data.data(), frames);
  sf_close(sf);
}

TEST(LoadAudio, ReadsCommonFormatsToModelSamples) {
  ScratchDir scratch;
  struct Case {
    const char* name;
    int format;
    int rate;
    int channels;
  };
  for (const Case& c : {Case{"a.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 2},
                        Case{"b.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 1},
                        Case{"c.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 48000, 2},
                        Case{"d.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 48000, 1},
                        Case{"e.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 16000, 1}}) {
    fs::path file = scratch.path / c.name;
    writeSine(file, c.format, c.rate, c.channels, 2.0);
    Samples s = loadAudio(file);
    // Two seconds at 16 kHz, give or take codec padding; only the first channel (a sine that
    // never reaches 0.9) counts.
    EXPECT_NEAR(double(s.size()), 32000.0, 1200.0) << c.name;
    float peak = 0;
    for (float x : s) peak = std::max(peak, std::abs(x));
    EXPECT_LT(peak, 0.5f) << c.name;
    EXPECT_GT(peak, 0.2f) << c.name;
  }
}

TEST(LoadAudio, TheEndOfTheFileIsKept) {
  // Two seconds of silence and then a 10 ms tone that ends the file: the converter still holds
  // its last samples when the input runs out.
  ScratchDir scratch;
  struct Case {
    const char* name;
    int format;
    int rate;
    size_t frames;
  };
  for (const Case& c : {Case{"a.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 96480},
                        Case{"b.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 88641},
                        Case{"c.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 16080}}) {
    SCOPED_TRACE(c.name);
    const size_t tone = size_t(c.rate / 100);
    std::vector<float> data(c.frames, 0.0f);
    for (size_t i = 0; i < tone; ++i)
      data[c.frames - tone + i] = float(0.5 * std::sin(2 * M_PI * 440 * double(i) / c.rate));
    fs::path file = scratch.path / c.name;
    SF_INFO info{};
    info.samplerate = c.rate;
    info.channels = 1;
    info.format = c.format;
    SNDFILE* sf = sf_open(file.c_str(), SFM_WRITE, &info);
    ASSERT_NE(sf, nullptr) << sf_strerror(nullptr);
    ASSERT_EQ(sf_writef_float(sf, data.data(), sf_count_t(c.frames)), sf_count_t(c.frames));
    sf_close(sf);

    Samples s = loadAudio(file);
    EXPECT_NEAR(double(s.size()), double(c.frames) * 16000 / c.rate, 2.0);
    ASSERT_GE(s.size(), 400u);
    auto peak = [&](size_t from, size_t to) {
      float p = 0;
      for (size_t i = from; i < to; ++i) p = std::max(p, std::abs(s[i]));
      return p;
    };
    // The tone is the last 160 samples at 16 kHz.
    EXPECT_GT(peak(s.size() - 160, s.size()), 0.45f);
    EXPECT_LT(peak(0, s.size() - 200), 0.05f);
  }
}

TEST(LoadAudio, AFileThatCannotBeReadIsAnErrorNamingIt) {
  ScratchDir scratch;
  fs::path text = scratch.path / "notes.wav";
  std::ofstream(text) << "this is not audio";
  for (const fs::path& f : {text, scratch.path / "missing.flac"}) {
    try {
      loadAudio(f);
      ADD_FAILURE() << f;
    } catch (const AudioFileError& e) {
      EXPECT_NE(std::string(e.what()).find(f.filename().string()), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace pellomar
