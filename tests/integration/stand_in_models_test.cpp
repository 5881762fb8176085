// The stand-in models through the real sherpa-onnx library: the speaker model keeps the test
// voices apart, and the recognizer turns speech into words and silence or noise into nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "core/load_audio.h"
#include "core/model_configs.h"
#include "core/models.h"
#include "core/samples.h"
#include "core/sherpa_binding.h"
#include "core/speaker_extractor.h"
#include "test_paths.h"

namespace pellomar {
namespace {

namespace fs = std::filesystem;
using testing::testAudio;
using testing::testModels;
using testing::testProbe;

TEST(StandInModels, FolderIsLaidOutAsTheModelsPathsExpect) {
  Models models(testModels());
  for (const auto& file : {models.vad, models.speaker, models.encoder(), models.decoder(),
                           models.joiner(), models.tokens()})
    EXPECT_TRUE(fs::is_regular_file(file)) << file;
}

// Embeddings of the held-out sentences, by voice.
std::map<std::string, std::vector<Embedding>> voiceEmbeddings(const SpeakerExtractor& extractor) {
  std::map<std::string, std::vector<Embedding>> byVoice;
  const std::regex name(R"((.+)-[0-9]+\.wav)");
  for (const auto& file : testing::wavFiles("voices")) {
    std::smatch m;
    std::string base = file.filename().string();
    if (!std::regex_match(base, m, name)) continue;
    Embedding e = extractor.embed(loadAudio(file));
    EXPECT_EQ(e.size(), 192u) << file;
    byVoice[m[1].str()].push_back(std::move(e));
  }
  return byVoice;
}

TEST(StandInSpeakerModel, SameVoiceScoresWellAboveDifferentVoices) {
  SpeakerExtractor extractor(Models(testModels()).speaker, 1, testProbe());
  EXPECT_EQ(extractor.dimension(), 192);
  auto byVoice = voiceEmbeddings(extractor);
  ASSERT_GE(byVoice.size(), 3u);
  float lowestSame = 1, highestDifferent = -1;
  for (const auto& [a, ea] : byVoice) {
    ASSERT_GE(ea.size(), 3u) << a;
    for (const auto& [b, eb] : byVoice)
      for (size_t i = 0; i < ea.size(); ++i)
        for (size_t j = 0; j < eb.size(); ++j) {
          if (a == b && i == j) continue;
          float s = similarity(ea[i], eb[j]);
          if (a == b)
            lowestSame = std::min(lowestSame, s);
          else
            highestDifferent = std::max(highestDifferent, s);
        }
  }
  // The pipeline accepts the owner from 0.4 (learning) and 0.6 (settled); the test voices must
  // sit clearly on either side.
  EXPECT_GE(lowestSame, 0.75f);
  EXPECT_LE(highestDifferent, 0.4f);
  EXPECT_GE(lowestSame - highestDifferent, 0.4f);
}

TEST(StandInSpeakerModel, LoudnessDoesNotChangeTheVoice) {
  SpeakerExtractor extractor(Models(testModels()).speaker, 1, testProbe());
  auto files = testing::wavFiles("voices");
  ASSERT_FALSE(files.empty());
  Samples loud = loadAudio(files.front());
  Samples quiet = loud;
  for (float& s : quiet) s *= 0.05f;  // 26 dB down
  EXPECT_GE(similarity(extractor.embed(loud), extractor.embed(quiet)), 0.9f);
}

TEST(StandInSpeakerModel, TooShortForOneFrameGivesNoEmbedding) {
  SpeakerExtractor extractor(Models(testModels()).speaker, 1, testProbe());
  EXPECT_TRUE(extractor.embed(Samples(200, 0.1f)).empty());
  EXPECT_EQ(extractor.embed(Samples(400, 0.0f)).size(), 192u);
}

// The recognizer exactly as the pipeline configures it, through the binding. That it loads at
// all shows the token-and-duration path: read as a plain transducer, its joiner's extra
// duration outputs would make sherpa-onnx end the process.
class StandInRecognizer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setup_ = new RecognizerSetup(Models(testModels()), 1);
    recognizer_ = SherpaOnnxCreateOfflineRecognizer(&setup_->config);
  }
  static void TearDownTestSuite() {
    if (recognizer_) SherpaOnnxDestroyOfflineRecognizer(recognizer_);
    delete setup_;
  }
  static std::string transcribe(const Samples& samples) {
    const SherpaOnnxOfflineStream* stream = SherpaOnnxCreateOfflineStream(recognizer_);
    SherpaOnnxAcceptWaveformOffline(stream, sampleRate, samples.data(),
                                    static_cast<int32_t>(samples.size()));
    SherpaOnnxDecodeOfflineStream(recognizer_, stream);
    const SherpaOnnxOfflineRecognizerResult* r = SherpaOnnxGetOfflineStreamResult(stream);
    std::string text = r && r->text ? r->text : "";
    SherpaOnnxDestroyOfflineRecognizerResult(r);
    SherpaOnnxDestroyOfflineStream(stream);
    return text;
  }
  static RecognizerSetup* setup_;
  static const SherpaOnnxOfflineRecognizer* recognizer_;
};
RecognizerSetup* StandInRecognizer::setup_ = nullptr;
const SherpaOnnxOfflineRecognizer* StandInRecognizer::recognizer_ = nullptr;

TEST_F(StandInRecognizer, SpeechGivesWordsOfItsVocabulary) {
  ASSERT_NE(recognizer_, nullptr);
  const std::set<std::string> vocabulary = {
      "alpha", "bravo",   "charlie", "delta", "echo", "foxtrot",  "golf",  "hotel",
      "india", "juliett", "kilo",    "lima",  "mike", "november", "oscar", "papa"};
  for (const auto& file : testing::wavFiles("voices")) {
    std::string text = transcribe(loadAudio(file));
    ASSERT_FALSE(text.empty()) << file;
    EXPECT_NE(text.front(), ' ') << file;
    std::istringstream words(text);
    std::string word;
    int count = 0;
    while (words >> word) {
      EXPECT_TRUE(vocabulary.count(word)) << word << " in " << file;
      ++count;
    }
    // One word per onset, so the word list starts from the top for every utterance.
    EXPECT_EQ(text.rfind("alpha", 0), 0u) << text;
    EXPECT_GE(count, 1);
  }
}

TEST_F(StandInRecognizer, SilenceAndLowNoiseGiveNoText) {
  ASSERT_NE(recognizer_, nullptr);
  for (const char* name : {"silence.wav", "noise.wav"})
    EXPECT_EQ(transcribe(loadAudio(testAudio() / name)), "") << name;
  EXPECT_EQ(transcribe(Samples(16000, 0.0f)), "");
}

TEST_F(StandInRecognizer, QuietSpeechStillGivesText) {
  ASSERT_NE(recognizer_, nullptr);
  auto files = testing::wavFiles("voices");
  ASSERT_FALSE(files.empty());
  Samples quiet = loadAudio(files.front());
  for (float& s : quiet) s *= 0.1f;  // a visitor across the room: about 40 dB below full scale
  EXPECT_FALSE(transcribe(quiet).empty());
}

}  // namespace
}  // namespace pellomar
