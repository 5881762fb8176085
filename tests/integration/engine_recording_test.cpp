// Enrolling from the owner reading aloud into a fake capture: enough speech enrols, too little
// or a cancel leaves the voice as it was, and a recording while listening shares its capture.
#include <gtest/gtest.h>

#include <cmath>

#include "common/files.h"
#include "core/load_audio.h"
#include "core/voiceprint_json.h"
#include "engine_harness.h"

namespace pellomar {
namespace {

namespace fs = std::filesystem;
using engine_event::Error;
using engine_event::ErrorKind;
using engine_event::Listening;
using engine_event::Ready;
using engine_event::Recording;
using testing::EngineHarness;

// Always connects; what the engine does with it is counted, and the test hands it buffers.
struct ReadingCapture : Capture {
  std::optional<std::string> failure;
  int starts = 0, stops = 0;
  Buffers onBuffers;

  void connect(std::function<void(bool)> answer) override { answer(true); }
  CaptureFormat format() override { return {16000, 1, "float32 1 ch 16000 Hz", 1600}; }
  bool echoCancelling() const override { return false; }
  bool startEchoCancelling() override { return false; }
  void stopEchoCancelling() override {}
  bool outputReachesMic() override { return false; }
  std::optional<std::string> outputName() override { return std::nullopt; }
  void setOnBuffers(Buffers buffers) override { onBuffers = std::move(buffers); }
  void clearOnBuffers() override { onBuffers = nullptr; }
  std::optional<std::string> start() override {
    ++starts;
    return failure;
  }
  void stop() override { ++stops; }
};

struct RecordingHarness : EngineHarness {
  ReadingCapture* capture = nullptr;
  int made = 0;
  explicit RecordingHarness(std::optional<std::string> failure = std::nullopt)
      : EngineHarness({}, [this, failure] {
          auto c = std::make_unique<ReadingCapture>();
          c->failure = failure;
          capture = c.get();
          ++made;
          return c;
        }) {}

  // The samples as the capture thread would bring them, a tenth of a second at a time.
  void play(const Samples& samples) {
    for (size_t at = 0; at < samples.size() && capture && capture->onBuffers; at += 1600) {
      size_t n = std::min<size_t>(1600, samples.size() - at);
      capture->onBuffers({std::span<const float>(samples).subspan(at, n), 1});
    }
  }
  // Until the capture brings buffers to the recording.
  void begin(double seconds, std::optional<float> threshold = std::nullopt) {
    engine->record(seconds, threshold);
    ASSERT_TRUE(
        loop.runUntil([&] { return capture && capture->onBuffers; }, std::chrono::seconds(60)));
  }
  void untilRecorded() {
    ASSERT_TRUE(loop.runUntil([&] { return !engine->recording(); }, std::chrono::seconds(120)));
    settle();
  }
  bool voiceprintStored() const { return fs::exists(file("voiceprint.json")); }
};

// The owner's enrolment clips back to back: 12 s, most of it speech.
Samples ownerReading() {
  Samples all;
  for (const auto& clip : testing::wavFiles("enroll")) {
    Samples s = loadAudio(clip);
    all.insert(all.end(), s.begin(), s.end());
  }
  return all;
}

TEST(EngineRecording, EnoughSpeechEnrolsAndClosesTheMicrophoneItOpened) {
  RecordingHarness h;
  h.load();
  h.events.clear();
  h.begin(8.0);
  EXPECT_EQ(h.capture->starts, 1);
  EXPECT_TRUE(h.engine->recording());
  EXPECT_FALSE(h.engine->listening());
  h.play(ownerReading());
  h.untilRecorded();

  auto progress = h.all<Recording>();
  ASSERT_GE(progress.size(), 3u);
  EXPECT_EQ(progress.front().seconds, 0.0);
  EXPECT_EQ(progress.back().seconds, 8.0);
  for (const auto& p : progress) EXPECT_EQ(p.needed, 8.0);
  auto ready = h.all<Ready>();
  ASSERT_EQ(ready.size(), 1u);
  EXPECT_TRUE(ready[0].enrolled);
  EXPECT_TRUE(h.all<Error>().empty());
  // The passage read is no packet, and the microphone was never "listening".
  EXPECT_TRUE(h.all<engine_event::Heard>().empty());
  EXPECT_TRUE(h.all<Listening>().empty());
  EXPECT_EQ(h.capture->stops, 1);
  EXPECT_FALSE(h.capture->onBuffers);

  auto stored = readFile(h.file("voiceprint.json"));
  ASSERT_TRUE(stored);
  auto voiceprint = decodeVoiceprint(*stored);
  ASSERT_TRUE(voiceprint);
  EXPECT_EQ(voiceprint->windows, 2);  // 8 s of speech at most: two whole 3 s windows
  EXPECT_FLOAT_EQ(voiceprint->threshold, 0.42f);
  EXPECT_FALSE(voiceprint->learnedSeconds);
}

TEST(EngineRecording, TooLittleSpeechIsAnEnrollmentErrorAndTheVoiceStays) {
  struct Case {
    const char* name;
    Samples audio;
  };
  Samples reading = ownerReading();
  Samples someSpeech(8 * sampleRate, 0.0f);
  std::copy_n(reading.begin(), 2 * sampleRate, someSpeech.begin());  // a third is needed
  const Case cases[] = {
      {"silence", Samples(8 * sampleRate, 0.0f)},
      {"two seconds of speech in eight", someSpeech},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingHarness h;
    h.load();
    h.events.clear();
    h.begin(8.0, 0.5f);
    h.play(c.audio);
    h.untilRecorded();
    auto errors = h.all<Error>();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].kind, ErrorKind::enrollment);
    EXPECT_NE(errors[0].text.find("in the recording; at least 3 s is needed"), std::string::npos)
        << errors[0].text;
    EXPECT_TRUE(h.all<Ready>().empty());
    EXPECT_FALSE(h.voiceprintStored());
    EXPECT_EQ(h.capture->stops, 1);
  }
}

TEST(EngineRecording, CancelDropsTheRecordingAndANewOneStartsAfresh) {
  RecordingHarness h;
  h.load();
  h.events.clear();
  h.begin(8.0);
  Samples reading = ownerReading();
  h.play(Samples(reading.begin(), reading.begin() + 4 * sampleRate));
  h.settle();
  h.engine->cancelRecording();
  EXPECT_FALSE(h.engine->recording());
  EXPECT_EQ(h.capture->stops, 1);
  h.settle();
  EXPECT_TRUE(h.all<Ready>().empty());
  EXPECT_TRUE(h.all<Error>().empty());
  EXPECT_FALSE(h.voiceprintStored());

  // Nothing of the first recording is left in the second.
  h.events.clear();
  h.begin(8.0);
  h.play(Samples(reading.begin(), reading.begin() + 4 * sampleRate));
  h.settle();
  EXPECT_TRUE(h.engine->recording());
  EXPECT_EQ(h.all<Recording>().back().seconds, 4.0);
  h.engine->cancelRecording();
  h.settle();
  EXPECT_FALSE(h.voiceprintStored());
}

TEST(EngineRecording, WhileListeningItTakesTheSameCaptureAndListeningGoesOn) {
  RecordingHarness h;
  h.load();
  h.engine->start();
  h.loop.drain();
  ASSERT_TRUE(h.engine->listening());
  h.events.clear();
  h.begin(8.0);
  h.play(ownerReading());
  h.untilRecorded();
  EXPECT_EQ(h.made, 1);
  EXPECT_EQ(h.capture->starts, 1);
  EXPECT_EQ(h.capture->stops, 0);
  EXPECT_TRUE(h.engine->listening());
  ASSERT_EQ(h.all<Ready>().size(), 1u);
  EXPECT_TRUE(h.all<Ready>()[0].enrolled);

  // Stopping listening during a recording leaves the microphone to the recording.
  h.events.clear();
  h.begin(2.0);
  h.engine->stop();
  h.loop.drain();
  EXPECT_FALSE(h.engine->listening());
  EXPECT_EQ(h.capture->stops, 0);
  h.play(ownerReading());
  h.untilRecorded();
  EXPECT_EQ(h.capture->stops, 1);
  EXPECT_FALSE(h.capture->onBuffers);
}

TEST(EngineRecording, NoModelsOrNoMicrophoneEndTheRecordingWithTheirError) {
  {
    RecordingHarness h;  // models never loaded
    h.engine->record(8.0);
    h.untilRecorded();
    ASSERT_EQ(h.all<Error>().size(), 1u);
    EXPECT_EQ(h.all<Error>()[0].kind, ErrorKind::models);
    EXPECT_EQ(h.made, 0);
  }
  {
    RecordingHarness h("device busy");
    h.load();
    h.events.clear();
    h.engine->record(8.0);
    h.untilRecorded();
    ASSERT_EQ(h.all<Error>().size(), 1u);
    EXPECT_EQ(h.all<Error>()[0].kind, ErrorKind::microphone);
    EXPECT_FALSE(h.engine->listening());
    EXPECT_FALSE(h.voiceprintStored());
  }
}

}  // namespace
}  // namespace pellomar
