// What the engine writes for others to read: the page's messages and gate.jsonl lines.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/files.h"
#include "engine/event_message.h"
#include "engine/gate_log.h"
#include "support/temp_folder.h"

namespace pellomar {
namespace {

using namespace engine_event;

// The qualified name is needed: engine_event, opened above, has a Heard of its own, which wraps
// this one. A rejected result has empty text, no spans and an asrMs of 0.
pellomar::Heard result(bool accepted, std::optional<float> score) {
  pellomar::Heard h;
  h.start = 12.5;
  h.duration = 3.25;
  h.score = score;
  h.accepted = accepted;
  h.text = accepted ? "note to self" : "";
  h.gateMs = 14;
  h.asrMs = accepted ? 30 : 0;
  if (accepted) h.spans = {{0.0, 1.5}, {2.0, 3.25}};
  return h;
}

TEST(EngineMessages, EveryCaseHasItsPageMessage) {
  struct Case {
    EngineEvent event;
    const char* message;
  };
  // Messages are compared as whole text, so key order counts: keys come out alphabetically. One
  // event type gives two messages: Heard becomes "heard" or "rejected" by its accepted flag. Whole
  // floating-point values keep their ".0", as in 20.0, while counts such as windows have none.
  const Case cases[] = {
      {Level{0.1f}, R"({"rms":0.1,"type":"level"})"},
      {Level{0.0f}, R"({"rms":0.0,"type":"level"})"},
      {Speech{true}, R"({"on":true,"type":"speech"})"},
      {engine_event::Heard{result(true, 0.7123f)},
       R"({"asr_ms":30,"duration":3.25,"gate_ms":14,"score":0.7123,"start":12.5,)"
       R"("text":"note to self","type":"heard"})"},
      {engine_event::Heard{result(false, 0.2f)},
       R"({"asr_ms":0,"duration":3.25,"gate_ms":14,"score":0.2,"start":12.5,"text":"",)"
       R"("type":"rejected"})"},
      // No score: no key at all, not null.
      {engine_event::Heard{result(false, std::nullopt)},
       R"({"asr_ms":0,"duration":3.25,"gate_ms":14,"start":12.5,"text":"","type":"rejected"})"},
      {EnrollProgress{7.25, 20.0}, R"({"needed":20.0,"seconds":7.25,"type":"enroll_progress"})"},
      {Enrolled{12}, R"({"type":"enrolled","windows":12})"},
      {Ready{true, 25.5}, R"({"enrolled":true,"learned":25.5,"type":"ready"})"},
      {Listening{false}, R"({"on":false,"type":"listening"})"},
      {Strict{true}, R"({"on":true,"type":"strict"})"},
      // The kind is the page's, which the desktop app adds: the headless tools print none.
      {Error{ErrorKind::soundFile, "could not read a.wav"},
       R"({"text":"could not read a.wav","type":"error"})"},
      {Error{ErrorKind::models, "could not load the speech models: gone"},
       R"({"text":"could not load the speech models: gone","type":"error"})"},
  };
  for (const Case& c : cases) EXPECT_EQ(eventMessage(c.event).dump(), c.message);
}

TEST(EngineMessages, ErrorKindsHaveThePagesNames) {
  EXPECT_STREQ(errorKindName(ErrorKind::models), "models");
  EXPECT_STREQ(errorKindName(ErrorKind::microphone), "microphone");
  EXPECT_STREQ(errorKindName(ErrorKind::soundFile), "sound_file");
  EXPECT_STREQ(errorKindName(ErrorKind::autostart), "autostart");
  EXPECT_STREQ(errorKindName(ErrorKind::other), "other");
  EXPECT_EQ(Error{}.kind, ErrorKind::other);
}

// File names and model texts may be in any encoding; the message must still be valid UTF-8,
// each maximal bad sequence shown as one U+FFFD.
TEST(EngineMessages, TextsThatAreNotUtf8AreMadeValid) {
  const std::string bad = "\xef\xbf\xbd";  // U+FFFD
  // How many marks a row gives depends on how far its bytes could still be valid. E2 82 begins a
  // real three-byte character, so the cut pair is one bad sequence. C0 can start none, ED cannot
  // be followed by A0, nor F4 by 90, so there each byte gets a mark of its own. Valid text passes
  // unchanged.
  const std::pair<std::string, std::string> cases[] = {
      {"caf\xe9.wav", "caf" + bad + ".wav"},  // Latin-1
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xa4", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xa4"},
      {"\x80x", bad + "x"},                         // a lone continuation byte
      {"\xe2\x82x", bad + "x"},                     // cut short, then more text
      {"ends \xf0\x9f\x8e", "ends " + bad},         // cut short at the end
      {"\xc0\xaf", bad + bad},                      // overlong
      {"\xed\xa0\x80", bad + bad + bad},            // a surrogate
      {"\xf4\x90\x80\x80", bad + bad + bad + bad},  // above U+10FFFF
      {"\xff\xfe", bad + bad},
  };
  for (const auto& [text, shown] : cases) {
    // PrintToString escapes the raw bytes, so a failing row stays readable.
    SCOPED_TRACE(::testing::PrintToString(text));
    EXPECT_EQ(eventMessage(Error{ErrorKind::other, text}).dump(),
              R"({"text":")" + shown + R"(","type":"error"})");
    // Heard texts need the same repair as error texts, so each row runs through both.
    pellomar::Heard heard = result(true, 0.5f);
    heard.text = text;
    EXPECT_EQ(eventMessage(engine_event::Heard{heard})["text"].dump(), '"' + shown + '"');
  }
}

TEST(EngineMessages, ResultsCarrySpansOnlyWhenAskedFor) {
  EngineEvent accepted = engine_event::Heard{result(true, 0.9f)};
  EXPECT_FALSE(eventMessage(accepted).contains("spans"));
  EXPECT_EQ(eventMessageWithSpans(accepted)["spans"].dump(), "[[0.0,1.5],[2.0,3.25]]");
  // A rejected result still has the key, with an empty list; an event that is not a result has
  // none.
  EXPECT_EQ(
      eventMessageWithSpans(EngineEvent{engine_event::Heard{result(false, 0.1f)}})["spans"].dump(),
      "[]");
  EXPECT_FALSE(eventMessageWithSpans(EngineEvent{Level{0.5f}}).contains("spans"));
}

TEST(EngineMessages, FloatsPrintAsTheirShortestText) {
  // 0.1f widened to double would print as 0.10000000149011612. The shortest text has just enough
  // digits to name the same float: 1.0000005 needs eight, as neighbouring floats there lie about
  // 0.00000012 apart.
  const std::pair<float, const char*> cases[] = {
      {0.1f, "0.1"},         {0.7123f, "0.7123"},  {1.0000005f, "1.0000005"},
      {-0.5738f, "-0.5738"}, {3.4e38f, "3.4e+38"}, {1.0f, "1.0"}};
  for (auto [f, text] : cases) {
    EXPECT_EQ(floatNumber(f).dump(), text);
    // Short must not mean lossy: the text read back gives the identical float.
    EXPECT_EQ(std::strtof(text, nullptr), f);
  }
  EXPECT_EQ(floatNumber(0.3f).dump(), "0.3");
  // JSON has no way to write NaN, so null takes its place.
  EXPECT_EQ(floatNumber(std::numeric_limits<float>::quiet_NaN()).dump(), "null");
}

TEST(GateLog, DecisionLineFormat) {
  struct Case {
    std::optional<float> score;
    bool accepted, learning;
    double duration;
    const char* line;
  };
  // dur is rounded to two decimals and score to three: 3.456 gives 3.46, 0.7123 gives 0.712. The
  // final newline is part of the line.
  const Case cases[] = {
      {std::nullopt, false, true, 0.8,
       "{\"t\":1700000000,\"dur\":0.80,\"score\":null,\"accepted\":false,\"learning\":true}\n"},
      {0.7123f, true, false, 3.456,
       "{\"t\":1700000000,\"dur\":3.46,\"score\":0.712,\"accepted\":true,\"learning\":false}\n"},
      {-0.25f, false, false, 12.0,
       "{\"t\":1700000000,\"dur\":12.00,\"score\":-0.250,\"accepted\":false,\"learning\":false}\n"},
      // A score that is not a number has no JSON form: logged as absent.
      {std::numeric_limits<float>::quiet_NaN(), false, true, 1.0,
       "{\"t\":1700000000,\"dur\":1.00,\"score\":null,\"accepted\":false,\"learning\":true}\n"},
  };
  for (const Case& c : cases) {
    pellomar::Heard h;
    h.duration = c.duration;
    h.score = c.score;
    h.accepted = c.accepted;
    EXPECT_EQ(gateLine(h, c.learning, 1700000000.4), c.line);
  }
  pellomar::Heard h;
  // The time is rounded, not cut: .4 above stayed at 1700000000, .6 goes up. The 16 characters are
  // the opening {"t":, ten digits and the comma.
  EXPECT_EQ(gateLine(h, false, 1700000000.6).substr(0, 16), "{\"t\":1700000001,");
}

TEST(GateLog, StrictLinesSayWhenTheSegmentStartedAndWhetherItWasHeld) {
  pellomar::Heard h;
  h.start = 12.345;
  h.duration = 2.5;
  h.score = 0.9f;
  h.accepted = true;
  // The last two arguments are held and dropped. With dropped false its key is left out, not
  // written as false.
  EXPECT_EQ(strictGateLine(h, false, 1700000000.4, true, false),
            "{\"t\":1700000000,\"dur\":2.50,\"score\":0.900,\"accepted\":true,"
            "\"learning\":false,\"start\":12.35,\"held\":true}\n");
  // score and accepted are left at their defaults, which print as null and false.
  pellomar::Heard dropped;
  dropped.start = 3.0;
  dropped.duration = 1.25;
  EXPECT_EQ(strictGateLine(dropped, true, 1700000000.4, true, true),
            "{\"t\":1700000000,\"dur\":1.25,\"score\":null,\"accepted\":false,"
            "\"learning\":true,\"start\":3.00,\"held\":true,\"dropped\":true}\n");
}

TEST(GateLog, FirstLineCreatesTheFileLaterLinesAppend) {
  testing::TempFolder dir;
  auto file = dir / "gate.jsonl";
  pellomar::Heard h;
  h.duration = 1.0;
  logDecision(file, h, true);
  h.score = 0.5f;
  h.accepted = true;
  logDecision(file, h, false);
  auto text = readFile(file);
  ASSERT_TRUE(text);
  auto first = text->find('\n');
  ASSERT_NE(first, std::string::npos);
  // logDecision is given no time, so the checks match the end of each line and leave t out.
  EXPECT_NE(text->find("\"score\":null,\"accepted\":false,\"learning\":true}\n"),
            std::string::npos);
  EXPECT_TRUE(text->ends_with(",\"score\":0.500,\"accepted\":true,\"learning\":false}\n"));
  // Two newlines mean the second call added to the file and did not replace it.
  EXPECT_EQ(std::count(text->begin(), text->end(), '\n'), 2);
  // A folder that does not exist loses the line quietly.
  logDecision(dir.path() / "missing" / "gate.jsonl", h, false);
}

}  // namespace
}  // namespace pellomar
