// The engine with the real sherpa-onnx library and the stand-in models: the events of
// learning, enrolment and rejection, what is saved when, and files that cannot be used.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <regex>

#include "common/files.h"
#include "core/load_audio.h"
#include "core/voiceprint_json.h"
#include "engine_harness.h"

namespace pellomar {
namespace {

namespace fs = std::filesystem;
using engine_event::Enrolled;
using engine_event::EnrollProgress;
using engine_event::Error;
using engine_event::ErrorKind;
using engine_event::Level;
using engine_event::Ready;
using engine_event::Speech;
using HeardEvent = engine_event::Heard;
using testing::EngineHarness;
using testing::testAudio;

fs::path ownerSentence() { return testAudio() / "voices" / "flite-slt-0.wav"; }
fs::path visitorSentence() { return testAudio() / "voices" / "espeak-en-us-0.wav"; }

size_t indexOf(const std::vector<EngineEvent>& events, size_t caseIndex, size_t from = 0) {
  for (size_t i = from; i < events.size(); ++i)
    if (events[i].index() == caseIndex) return i;
  return events.size();
}

TEST(EngineEvents, FirstSegmentAfterAResetIsHeardThenReportsLearningProgress) {
  EngineHarness h;
  h.load();
  h.engine->resetVoice();
  h.engine->feedFile(ownerSentence());
  h.settle();

  using Seq = std::vector<std::string>;
  EXPECT_EQ(h.sequence(), (Seq{"ready", "ready", "speech", "heard", "enrollProgress", "speech"}));
  auto heard = h.all<HeardEvent>();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_TRUE(heard[0].heard.accepted);
  ASSERT_TRUE(heard[0].heard.score);
  EXPECT_NEAR(*heard[0].heard.score, 1.0f, 1e-4);
  auto progress = h.all<EnrollProgress>();
  EXPECT_DOUBLE_EQ(progress[0].seconds, heard[0].heard.duration);
  EXPECT_EQ(progress[0].needed, 20.0);
  // A result always follows the level event of the block that closed its segment.
  size_t at = indexOf(h.events, 2);
  ASSERT_GT(at, 0u);
  EXPECT_TRUE(std::holds_alternative<Level>(h.events[at - 1]));

  // The learning voiceprint was saved, and gate.jsonl has one line for the segment.
  auto stored = readFile(h.file("voiceprint.json"));
  ASSERT_TRUE(stored);
  auto voiceprint = decodeVoiceprint(*stored);
  ASSERT_TRUE(voiceprint);
  EXPECT_TRUE(voiceprint->learning());
  auto log = readFile(h.file("gate.jsonl"));
  ASSERT_TRUE(log);
  EXPECT_TRUE(std::regex_match(
      *log, std::regex(R"(\{"t":\d+,"dur":\d+\.\d\d,"score":1\.000,"accepted":true,)"
                       R"("learning":true\}\n)")))
      << *log;
}

TEST(EngineEvents, AVoiceprintThatCannotBeStoredWhileLearningIsSaidOnce) {
  EngineHarness h;
  h.load();
  // A folder with something in it: root, too, can neither replace nor remove it.
  fs::create_directories(h.file("voiceprint.json") / "kept");
  h.events.clear();
  for (int i = 0; i < 2; ++i) h.engine->feedFile(ownerSentence());
  h.settle();

  EXPECT_EQ(h.all<HeardEvent>().size(), 2u);
  auto errors = h.all<Error>();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].text.rfind("could not store the voiceprint: ", 0), 0u) << errors[0].text;
  EXPECT_EQ(errors[0].kind, ErrorKind::other);
  // Once it can be stored again, a later failure is said again.
  fs::remove_all(h.file("voiceprint.json"));
  h.engine->feedFile(ownerSentence());
  h.settle();
  EXPECT_TRUE(fs::is_regular_file(h.file("voiceprint.json")));
  fs::remove(h.file("voiceprint.json"));
  fs::create_directories(h.file("voiceprint.json") / "kept");
  h.engine->feedFile(ownerSentence());
  h.settle();
  EXPECT_EQ(h.all<Error>().size(), 2u);
}

TEST(EngineEvents, TheSegmentThatEndsLearningSendsEnrolledOnce) {
  EngineHarness h;
  h.load();
  h.engine->feedFile(testAudio() / "conversation.wav");
  h.settle();

  auto enrolled = h.all<Enrolled>();
  ASSERT_EQ(enrolled.size(), 1u);
  EXPECT_GE(enrolled[0].windows, 1);
  // Every result before it reports progress below 20 s; it replaces the progress event of
  // its own segment, and none comes after.
  size_t at = indexOf(h.events, 4);
  std::vector<std::string> before, after;
  double learned = 0;
  for (size_t i = 0; i < h.events.size(); ++i) {
    const auto& e = h.events[i];
    if (std::holds_alternative<Level>(e) || std::holds_alternative<Speech>(e)) continue;
    (i < at ? before : after).push_back(testing::caseName(e));
    if (const auto* p = std::get_if<EnrollProgress>(&e)) {
      EXPECT_LT(p->seconds, 20.0);
      EXPECT_GE(p->seconds, learned);
      learned = p->seconds;
    }
  }
  ASSERT_GE(before.size(), 3u);
  EXPECT_EQ(before.back(), "heard");
  for (size_t i = 1; i + 1 < before.size(); i += 2) {
    EXPECT_EQ(before[i], "heard");
    EXPECT_EQ(before[i + 1], "enrollProgress");
  }
  for (size_t i = 1; i < after.size(); ++i) EXPECT_EQ(after[i], "heard");

  // One decision line per result, the last ones no longer learning.
  auto log = readFile(h.file("gate.jsonl"));
  ASSERT_TRUE(log);
  size_t lines = std::count(log->begin(), log->end(), '\n');
  EXPECT_EQ(lines, h.all<HeardEvent>().size());
  EXPECT_NE(log->rfind("\"learning\":false}\n"), std::string::npos);
}

TEST(EngineEvents, SettledVoiceprintIsSavedAfterAcceptedSegmentsOnly) {
  testing::RecordingMicFeed* mic = nullptr;
  EngineHarness h([&](const std::string&, std::optional<fs::path>) {
    auto feed = std::make_shared<testing::RecordingMicFeed>();
    mic = feed.get();
    return feed;
  });
  h.load();
  h.engine->enroll(testing::wavFiles("enroll"), 0.5f);
  h.settle();
  auto ready = h.all<Ready>();
  ASSERT_EQ(ready.size(), 2u);
  EXPECT_TRUE(ready[1].enrolled);
  ASSERT_TRUE(mic);
  ASSERT_TRUE(mic->references.back());

  // Rewritten with a trailing line feed: a save by the engine would drop it.
  auto enrolledText = readFile(h.file("voiceprint.json"));
  ASSERT_TRUE(enrolledText);
  ASSERT_TRUE(decodeVoiceprint(*enrolledText));
  ASSERT_TRUE(replaceFile(h.file("voiceprint.json"), *enrolledText + "\n"));

  h.events.clear();
  h.engine->feedFile(visitorSentence());
  h.settle();
  auto heard = h.all<HeardEvent>();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_FALSE(heard[0].heard.accepted);
  EXPECT_EQ(heard[0].heard.text, "");
  EXPECT_TRUE(h.all<EnrollProgress>().empty());
  EXPECT_TRUE(h.all<Enrolled>().empty());
  EXPECT_EQ(readFile(h.file("voiceprint.json")), *enrolledText + "\n");
  EXPECT_TRUE(mic->references.back());  // the gate keeps its reference

  h.events.clear();
  h.engine->feedFile(ownerSentence());
  h.settle();
  heard = h.all<HeardEvent>();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_TRUE(heard[0].heard.accepted);
  EXPECT_FALSE(heard[0].heard.text.empty());
  EXPECT_TRUE(h.all<Enrolled>().empty());
  auto saved = readFile(h.file("voiceprint.json"));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->back(), '}');
  auto voiceprint = decodeVoiceprint(*saved);
  ASSERT_TRUE(voiceprint);
  EXPECT_FALSE(voiceprint->electing());
  EXPECT_EQ(voiceprint->threshold, 0.5f);
}

// A JSON array of `size` numbers, `first` and then zeros.
std::string vectorText(size_t size, int first = 1) {
  std::string out = "[";
  for (size_t i = 0; i < size; ++i) out += i == 0 ? std::to_string(first) : ",0";
  return out + "]";
}

// The stand-in speaker model's embeddings have this many numbers.
constexpr size_t dimension = 192;
const std::string unitCentroid = vectorText(dimension);

std::string settledText(const std::string& centroid, int windows = 12) {
  return R"({"centroid":)" + centroid + R"(,"windows":)" + std::to_string(windows) +
         R"(,"threshold":0.5})";
}

std::string electingText(const std::string& centroid, int learned, int rival,
                         const std::string& candidates = "[]") {
  return R"({"centroid":)" + centroid + R"(,"windows":3,"threshold":0.42,"learnedSeconds":)" +
         std::to_string(learned) + R"(,"rivalSeconds":)" + std::to_string(rival) +
         R"(,"candidates":)" + candidates + "}";
}

TEST(EngineEvents, ReadyReportsTheStoredVoiceprint) {
  struct Case {
    const char* name;
    std::string json;
    bool enrolled;
    double learned;
  };
  const Case cases[] = {
      {"electing, leader established", electingText(unitCentroid, 25, 10), true, 25.0},
      {"still learning", electingText(unitCentroid, 15, 0), false, 15.0},
      {"settled", settledText(unitCentroid), true, 0.0},
      {"learned seconds without the candidates behind them",
       R"({"centroid":)" + unitCentroid + R"(,"windows":3,"threshold":0.42,"learnedSeconds":25})",
       false, 0.0},
      {"not a voiceprint", R"({"centroid":"none"})", false, 0.0},
      // Nothing this speaker model hears can match these: kept, they would reject every
      // segment for good.
      {"empty centroid", settledText("[]"), false, 0.0},
      {"all-zero centroid", settledText(vectorText(dimension, 0)), false, 0.0},
      {"shorter centroid", settledText("[1,0]"), false, 0.0},
      {"longer centroid", settledText(vectorText(dimension + 1)), false, 0.0},
      {"negative windows", settledText(unitCentroid, -1), false, 0.0},
      {"electing, shorter centroid", electingText("[1,0]", 25, 10), false, 0.0},
      {"electing, a candidate of another model",
       electingText(unitCentroid, 25, 10, R"([{"e":[1,0],"dur":2,"rms":0.1}])"), false, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::RecordingMicFeed* mic = nullptr;
    EngineHarness h([&](const std::string& speakerModel, std::optional<fs::path> debugLog) {
      EXPECT_EQ(speakerModel, (testing::testModels() / "nemo_en_titanet_small.onnx").string());
      EXPECT_FALSE(debugLog.has_value());
      auto feed = std::make_shared<testing::RecordingMicFeed>();
      mic = feed.get();
      return feed;
    });
    ASSERT_TRUE(replaceFile(h.file("voiceprint.json"), c.json));
    h.load();
    auto ready = h.all<Ready>();
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(ready[0].enrolled, c.enrolled);
    EXPECT_EQ(ready[0].learned, c.learned);
    ASSERT_TRUE(mic);
    ASSERT_EQ(mic->references.size(), 1u);
    EXPECT_EQ(mic->references[0].has_value(), c.enrolled);
  }
}

TEST(EngineEvents, StrictModeHoldsUntilTheVoiceSettles) {
  EngineConfig config;
  config.useStrictMode();
  EngineHarness h({}, {}, config);
  h.load();
  h.engine->feedFile(testAudio() / "conversation.wav");
  h.settle();

  // Progress, towards strict mode's own settling speech, and no result, until the voice
  // settles; then the held segments come out at once, in order, and the enrolled event.
  const size_t enrolledAt = indexOf(h.events, 4);
  ASSERT_LT(enrolledAt, h.events.size());
  const size_t firstHeard = indexOf(h.events, 2);
  size_t progress = 0;
  for (size_t i = 0; i < firstHeard; ++i) {
    if (const auto* p = std::get_if<EnrollProgress>(&h.events[i])) {
      EXPECT_EQ(p->needed, config.pipeline.ownerCheck.strict.settleSeconds);
      ++progress;
    }
  }
  EXPECT_GT(progress, 5u);
  std::vector<double> starts;
  for (size_t i = firstHeard; i < enrolledAt; ++i) {
    const auto* heard = std::get_if<HeardEvent>(&h.events[i]);
    ASSERT_NE(heard, nullptr) << testing::caseName(h.events[i]);
    starts.push_back(heard->heard.start);
  }
  EXPECT_EQ(starts.size(), progress + 1);
  EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end()));
  EXPECT_LT(starts.front(), 1.0);  // the very first segment, with its own start time
  auto stored = readFile(h.file("voiceprint.json"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->find("candidates"), std::string::npos);
}

TEST(EngineEvents, StrictModeGivesTheGateOnlyASettledVoice) {
  // What counts as enrolled in the usual mode (25 s against 10 s) is still electing here.
  const std::pair<std::string, bool> cases[] = {{electingText(unitCentroid, 25, 10), false},
                                                {settledText(unitCentroid), true}};
  for (const auto& [json, enrolled] : cases) {
    SCOPED_TRACE(json.substr(0, 40));
    testing::RecordingMicFeed* mic = nullptr;
    EngineConfig config;
    config.useStrictMode();
    EngineHarness h(
        [&](const std::string&, std::optional<fs::path>) {
          auto feed = std::make_shared<testing::RecordingMicFeed>();
          mic = feed.get();
          return feed;
        },
        {}, config);
    ASSERT_TRUE(replaceFile(h.file("voiceprint.json"), json));
    h.load();
    auto ready = h.all<Ready>();
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(ready[0].enrolled, enrolled);
    ASSERT_TRUE(mic);
    ASSERT_EQ(mic->references.size(), 1u);
    EXPECT_EQ(mic->references[0].has_value(), enrolled);
  }
}

TEST(EngineEvents, SwitchingStrictModeOffDecidesWhatWasHeldAndOnHoldsWhatComesNext) {
  EngineConfig config;
  config.useStrictMode();
  EngineHarness h({}, {}, config);
  h.load();
  h.engine->feedFile(ownerSentence());
  h.engine->feedFile(ownerSentence());
  h.settle();
  ASSERT_TRUE(h.all<HeardEvent>().empty());

  // Off: the two held segments come out at once, in order, decided by the usual rules (one
  // voice, still learning: both the owner's), with their gate lines saying they were held.
  h.events.clear();
  h.engine->setStrict(false);
  h.settle();
  using Seq = std::vector<std::string>;
  EXPECT_EQ(h.sequence(), (Seq{"strict", "heard", "heard", "enrollProgress"}));
  EXPECT_FALSE(h.all<engine_event::Strict>()[0].on);
  auto heard = h.all<HeardEvent>();
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_LT(heard[0].heard.start, heard[1].heard.start);
  for (const auto& e : heard) EXPECT_TRUE(e.heard.accepted);
  EXPECT_EQ(h.all<EnrollProgress>()[0].needed, 20.0);
  auto log = readFile(h.file("gate.jsonl"));
  ASSERT_TRUE(log);
  EXPECT_EQ(std::count(log->begin(), log->end(), '\n'), 2);
  EXPECT_TRUE(std::regex_search(
      *log,
      std::regex(
          R"("accepted":true,"learning":true,"start":0\.\d\d,"held":true\}\n.*"held":true\}\n$)")))
      << *log;

  // The usual mode from the next segment: decided at once, its line without "held".
  h.events.clear();
  h.engine->feedFile(ownerSentence());
  h.settle();
  ASSERT_EQ(h.all<HeardEvent>().size(), 1u);
  log = readFile(h.file("gate.jsonl"));
  EXPECT_TRUE(log->ends_with("\"learning\":true}\n")) << *log;

  // On again, the voice not settled: progress towards strict mode's own amount, and what comes
  // next is held.
  h.events.clear();
  h.engine->setStrict(true);
  h.engine->feedFile(ownerSentence());
  h.settle();
  EXPECT_TRUE(h.all<HeardEvent>().empty());
  auto progress = h.all<EnrollProgress>();
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress[0].needed, config.pipeline.ownerCheck.strict.settleSeconds);
  EXPECT_TRUE(h.all<engine_event::Strict>()[0].on);
}

TEST(EngineEvents, StrictModeSwitchedOnForASettledVoiceDecidesAtOnce) {
  testing::RecordingMicFeed* mic = nullptr;
  EngineHarness h([&](const std::string&, std::optional<fs::path>) {
    auto feed = std::make_shared<testing::RecordingMicFeed>();
    mic = feed.get();
    return feed;
  });
  ASSERT_TRUE(replaceFile(h.file("voiceprint.json"), settledText(unitCentroid)));
  h.load();
  h.events.clear();
  h.engine->setStrict(true);
  h.engine->feedFile(ownerSentence());
  h.settle();
  EXPECT_EQ(h.sequence(), (std::vector<std::string>{"strict", "speech", "heard", "speech"}));
  auto log = readFile(h.file("gate.jsonl"));
  ASSERT_TRUE(log);
  EXPECT_NE(log->find("\"held\":false}"), std::string::npos) << *log;
  ASSERT_TRUE(mic);
  EXPECT_TRUE(mic->references.back().has_value());
}

TEST(EngineEvents, ResetForgetsTheVoiceEvenWithoutAFile) {
  testing::RecordingMicFeed* mic = nullptr;
  EngineHarness h([&](const std::string&, std::optional<fs::path>) {
    auto feed = std::make_shared<testing::RecordingMicFeed>();
    mic = feed.get();
    return feed;
  });
  ASSERT_TRUE(replaceFile(h.file("voiceprint.json"), settledText(unitCentroid, 1)));
  h.load();
  h.engine->resetVoice();
  h.engine->resetVoice();  // nothing left to delete
  h.settle();
  auto ready = h.all<Ready>();
  ASSERT_EQ(ready.size(), 3u);
  EXPECT_TRUE(ready[0].enrolled);
  for (size_t i : {1, 2}) {
    EXPECT_FALSE(ready[i].enrolled);
    EXPECT_EQ(ready[i].learned, 0.0);
  }
  EXPECT_FALSE(fs::exists(h.file("voiceprint.json")));
  ASSERT_TRUE(mic);
  EXPECT_FALSE(mic->references.back());
}

// A failed enrolment or reset says why and leaves the voice as it was, in memory and on disk.
TEST(EngineEvents, EnrolmentOrResetThatFailsSaysWhyAndKeepsTheVoice) {
  const std::string stored = settledText(unitCentroid, 1);
  Embedding storedCentroid(dimension, 0.0f);
  storedCentroid[0] = 1.0f;
  auto blockStore = [](EngineHarness& h) {
    // A folder with something in it: root, too, can neither replace nor remove it.
    fs::remove(h.file("voiceprint.json"));
    fs::create_directories(h.file("voiceprint.json") / "kept");
  };
  auto enrollFrom = [](Samples samples) {
    return [samples](EngineHarness& h) {
      testing::writeWav(h.file("clip.wav"), samples);
      h.engine->enroll({h.file("clip.wav")}, 0.5f);
    };
  };
  struct Case {
    const char* name;
    std::function<void(EngineHarness&)> act;
    std::string error;  // how the message starts
    bool storeBlocked = false;
  };
  const Case cases[] = {
      {"silent clip", enrollFrom(Samples(5 * sampleRate, 0.0f)),
       "could not enroll: the voice detector found "},
      {"samples that are not finite",
       enrollFrom(Samples(5 * sampleRate, std::numeric_limits<float>::quiet_NaN())),
       "could not enroll: the voice detector found "},
      {"unwritable store",
       [](EngineHarness& h) { h.engine->enroll(testing::wavFiles("enroll"), 0.5f); },
       "could not store the voiceprint: ", true},
      {"undeletable store", [](EngineHarness& h) { h.engine->resetVoice(); },
       "could not forget the stored voice: ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::RecordingMicFeed* mic = nullptr;
    EngineHarness h([&](const std::string&, std::optional<fs::path>) {
      auto feed = std::make_shared<testing::RecordingMicFeed>();
      mic = feed.get();
      return feed;
    });
    ASSERT_TRUE(replaceFile(h.file("voiceprint.json"), stored));
    h.load();
    ASSERT_TRUE(h.all<Ready>()[0].enrolled);
    if (c.storeBlocked) blockStore(h);
    h.events.clear();
    c.act(h);
    h.settle();

    EXPECT_EQ(h.sequence(), std::vector<std::string>{"error"});
    auto errors = h.all<Error>();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text.rfind(c.error, 0), 0u) << errors[0].text;
    ASSERT_TRUE(mic);
    EXPECT_EQ(mic->references.back(), storedCentroid);
    if (!c.storeBlocked) {
      EXPECT_EQ(readFile(h.file("voiceprint.json")), stored);
    }
    // The engine still uses the old voice: a visitor is rejected at once, as by a settled one.
    h.events.clear();
    h.engine->feedFile(visitorSentence());
    h.settle();
    EXPECT_TRUE(h.all<EnrollProgress>().empty());
  }
}

// A second program's engine on the harness's data folder, on the same main loop.
struct Neighbour {
  std::vector<EngineEvent> events;
  std::unique_ptr<Engine> engine;

  explicit Neighbour(EngineHarness& h)
      : engine(std::make_unique<Engine>(EngineConfig{}, h.store.path,
                                        EngineServices{.main = h.loop,
                                                       .log = {},
                                                       .probe = testing::testProbe(),
                                                       .micFeeds = {},
                                                       .captures = {},
                                                       .routes = {}})) {
    engine->setOnEvent([this](const EngineEvent& e) { events.push_back(e); });
  }
  void settle(EngineHarness& h) {
    bool idle = false;
    engine->whenIdle([&] { idle = true; });
    ASSERT_TRUE(h.loop.runUntil([&] { return idle; }, std::chrono::seconds(120)));
  }
  template <typename Case>
  std::vector<Case> all() const {
    return testing::eventsOf<Case>(events);
  }
};

// The app forgets the voice while a pellomar-listen on the same folder still holds it: the
// voice must not come back at the next start.
TEST(EngineEvents, AVoiceForgottenInOneEngineIsNotStoredAgainByAnother) {
  EngineHarness h;
  h.load();
  h.engine->enroll(testing::wavFiles("enroll"), 0.5f);
  h.settle();
  ASSERT_TRUE(h.all<Ready>().back().enrolled);

  Neighbour other(h);
  other.engine->load(testing::testModels());
  other.settle(h);
  h.engine->resetVoice();
  h.settle();
  ASSERT_FALSE(fs::exists(h.file("voiceprint.json")));
  for (int i = 0; i < 2; ++i) other.engine->feedFile(ownerSentence());
  other.settle(h);

  EXPECT_FALSE(fs::exists(h.file("voiceprint.json")));
  auto errors = other.all<Error>();
  ASSERT_EQ(errors.size(), 1u);  // said once, not at every segment
  EXPECT_EQ(errors[0].kind, ErrorKind::other);
  EXPECT_EQ(errors[0].text, "another pellomar is using the voice in " + h.store.path.string() +
                                ": what is learned now is not stored");

  // The next start of either finds no voice.
  other.engine.reset();
  h.engine.reset();
  Neighbour next(h);
  next.engine->load(testing::testModels());
  next.settle(h);
  auto ready = std::get_if<Ready>(&next.events.back());
  ASSERT_TRUE(ready);
  EXPECT_FALSE(ready->enrolled);
}

// Enrolment and reset in the second engine fail while the first holds the voice, and work
// once it is gone; a voice it learned on top of what it loaded is still never stored, since
// the first may have changed the file since.
TEST(EngineEvents, TheSecondEngineWritesOnlyAVoiceItReplacesAfterTheFirstIsGone) {
  EngineHarness h;
  h.load();
  h.engine->enroll(testing::wavFiles("enroll"), 0.5f);
  h.settle();
  const auto stored = readFile(h.file("voiceprint.json"));
  ASSERT_TRUE(stored);
  Neighbour other(h);
  other.engine->load(testing::testModels());
  other.settle(h);

  struct Case {
    const char* name;
    std::function<void()> act;
    std::string error;
  };
  const std::string busy = "another pellomar is using the voice in " + h.store.path.string();
  const Case cases[] = {
      {"reset", [&] { other.engine->resetVoice(); }, "could not forget the stored voice: " + busy},
      {"enrolment", [&] { other.engine->enroll(testing::wavFiles("enroll"), 0.5f); },
       "could not store the voiceprint: " + busy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    other.events.clear();
    c.act();
    other.settle(h);
    auto errors = other.all<Error>();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, c.error);
    EXPECT_EQ(readFile(h.file("voiceprint.json")), stored);
  }

  h.engine.reset();
  other.events.clear();
  other.engine->feedFile(ownerSentence());
  other.settle(h);
  ASSERT_EQ(other.all<HeardEvent>().size(), 1u);
  EXPECT_TRUE(other.all<HeardEvent>()[0].heard.accepted);
  EXPECT_EQ(other.all<Error>().size(), 1u);
  EXPECT_EQ(readFile(h.file("voiceprint.json")), stored);

  other.events.clear();
  other.engine->resetVoice();
  other.engine->feedFile(ownerSentence());
  other.settle(h);
  EXPECT_TRUE(other.all<Error>().empty());
  auto learned = readFile(h.file("voiceprint.json"));
  ASSERT_TRUE(learned);
  auto voiceprint = decodeVoiceprint(*learned);
  ASSERT_TRUE(voiceprint);
  EXPECT_TRUE(voiceprint->learning());
}

TEST(EngineEvents, FedFileGoesInTenthsOfASecondThenOneSecondOfSilence) {
  EngineHarness h;
  h.load();
  Samples tone(32800);  // 2.05 s
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.1f * std::sin(0.05f * float(i));
  testing::writeWav(h.file("tone.wav"), tone);
  std::vector<std::pair<double, double>> progress;
  h.engine->feedFile(h.file("tone.wav"),
                     [&](double done, double total) { progress.emplace_back(done, total); });
  h.settle();
  auto levels = h.all<Level>();
  ASSERT_EQ(levels.size(), 22u);  // 20 blocks of 1600, one of 800, the second of silence
  EXPECT_NEAR(levels[0].rms, 0.1f / std::sqrt(2.0f), 2e-3);
  EXPECT_EQ(levels.back().rms, 0.0f);
  ASSERT_EQ(progress.size(), 21u);
  EXPECT_DOUBLE_EQ(progress.back().first, 2.05);
  EXPECT_DOUBLE_EQ(progress.back().second, 2.05);
}

TEST(EngineEvents, SamplesThatAreNotNumbersInAFileLeaveTheSpeechAroundThem) {
  EngineHarness h;
  h.load();
  // The owner's sentence with a few broken samples in its middle, a tenth of a second of them
  // between pauses, the sentence again: without the broken samples both are heard and accepted.
  const float bad[] = {NAN, INFINITY, -INFINITY};
  Samples owner = loadAudio(ownerSentence()), stream = owner;
  for (size_t i = stream.size() / 3, k = 0; i < 2 * stream.size() / 3; i += 997)
    stream[i] = bad[k++ % 3];
  Samples pause(8000, 0.0f), broken(1600);
  for (size_t i = 0; i < broken.size(); ++i) broken[i] = bad[i % 3];
  for (const Samples* part : {&pause, &broken, &pause, &owner})
    stream.insert(stream.end(), part->begin(), part->end());
  testing::writeWav(h.file("broken.wav"), stream);
  h.engine->feedFile(h.file("broken.wav"));
  h.settle();

  auto levels = h.all<Level>();
  EXPECT_TRUE(std::all_of(levels.begin(), levels.end(),
                          [](const Level& level) { return std::isfinite(level.rms); }));
  auto heard = h.all<HeardEvent>();
  ASSERT_EQ(heard.size(), 2u);
  for (const HeardEvent& e : heard) {
    EXPECT_TRUE(e.heard.accepted);
    ASSERT_TRUE(e.heard.score);
    EXPECT_NEAR(*e.heard.score, 1.0f, 0.05f);
  }
  auto stored = readFile(h.file("voiceprint.json"));
  ASSERT_TRUE(stored);
  EXPECT_TRUE(decodeVoiceprint(*stored));
}

TEST(EngineEvents, UnreadableFileIsReportedByName) {
  EngineHarness h;
  h.load();
  std::ofstream(h.file("notes.wav")) << "not a sound file";
  h.engine->feedFile(h.file("notes.wav"));
  h.engine->feedFile(h.file("missing.flac"));
  h.settle();
  auto errors = h.all<Error>();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].text, "could not read notes.wav");
  EXPECT_EQ(errors[1].text, "could not read missing.flac");
  for (const Error& e : errors) EXPECT_EQ(e.kind, ErrorKind::soundFile);
  EXPECT_TRUE(h.all<Level>().empty());
}

TEST(EngineEvents, DestroyingTheEngineStopsAFileBeingFed) {
  auto mic = std::make_shared<testing::RecordingMicFeed>();
  EngineHarness h([&](const std::string&, std::optional<fs::path>) { return mic; });
  h.load();
  // With a virtual microphone the file plays in real time: minutes, unless stopped.
  h.engine->feedFile(testAudio() / "conversation-5min.wav");
  auto pushes = [&] {
    std::lock_guard lock(mic->mutex);
    return mic->pushes;
  };
  ASSERT_TRUE(h.loop.runUntil([&] { return pushes() >= 3; }, std::chrono::seconds(60)));
  h.engine.reset();
  EXPECT_LT(pushes(), 100u);  // of about 2800 blocks
  size_t delivered = h.events.size();
  h.loop.drain();
  EXPECT_EQ(h.events.size(), delivered);  // nothing arrives from a gone engine
}

// A copy of the stand-in models with one file damaged.
struct BrokenModels {
  testing::ScratchDir dir;
  explicit BrokenModels(const std::function<void(const fs::path&)>& damage) {
    fs::copy(testing::testModels(), dir.path, fs::copy_options::recursive);
    damage(dir.path);
  }
};

TEST(EngineEvents, ModelsThatCannotBeLoadedGiveAnErrorAndNeverReady) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
    std::string names;  // what the message must name
  };
  const Case cases[] = {
      {"missing", [](const fs::path& d) { fs::remove(d / "silero_vad.onnx"); }, "silero_vad.onnx"},
      {"malformed",
       [](const fs::path& d) {
         std::ofstream(d / "nemo_en_titanet_small.onnx", std::ios::trunc) << "garbage";
       },
       "nemo_en_titanet_small.onnx"},
      {"no tokens",
       [](const fs::path& d) {
         fs::remove(d / "sherpa-onnx-nemo-parakeet-tdt-0.6b-v3-int8" / "tokens.txt");
       },
       "tokens.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BrokenModels models(c.damage);
    EngineHarness h;
    h.engine->load(models.dir.path);
    h.engine->feedFile(ownerSentence());  // dropped: there is no pipeline
    h.settle();
    ASSERT_EQ(h.events.size(), 1u) << testing::caseName(h.events.back());
    const auto* error = std::get_if<Error>(&h.events[0]);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->text.rfind("could not load the speech models: ", 0), 0u) << error->text;
    EXPECT_EQ(error->kind, ErrorKind::models);
    EXPECT_NE(error->text.find(c.names), std::string::npos) << error->text;
    EXPECT_FALSE(fs::exists(h.file("gate.jsonl")));
  }
}

}  // namespace
}  // namespace pellomar
