// The transcript pellomar-listen prints on a terminal.
#include "listen/transcript.h"

#include <gtest/gtest.h>

#include "core/learning.h"

namespace pellomar::listen {
namespace {

using namespace engine_event;

// The duration is the same for each segment, so a rejected one reads "2.7 s" whatever its start.
// Kept speech is counted from the spans instead, which is why tests that check the summary pass
// them.
engine_event::Heard segment(double start, std::optional<float> score, bool accepted,
                            std::string text = "", std::vector<Span> spans = {}) {
  // Qualified, because the using directive above brings in the event of the same name, which wraps
  // this one.
  pellomar::Heard h;
  h.start = start;
  h.duration = 2.67;
  h.score = score;
  h.accepted = accepted;
  h.text = std::move(text);
  h.spans = std::move(spans);
  return {h};
}

// One transcript takes all the events in turn, and the order matters: the first Ready prints a
// "ready:" line, while later ones report a settled or a forgotten voice.
TEST(Transcript, ALinePerSegmentLearningStepAndError) {
  struct Case {
    EngineEvent event;
    // None: the event prints nothing.
    std::optional<std::string> line;
  };
  // The values sit on rounding edges. A score of -0.004 must print as 0.00 without a minus sign,
  // and 12.9 s of learning as 12. Minutes run past the hour: 3725.2 s is 62 minutes and 5 s. A
  // byte that is not UTF-8 becomes the replacement character.
  const Case cases[] = {
      {Ready{false, 0.0}, "ready: learning the owner's voice from what it hears"},
      {Level{0.2f}, std::nullopt},
      {Speech{true}, std::nullopt},
      {segment(0.67, 1.0000005f, true, "alpha bravo", {{0.0, 3.3}}),
       "0:00  owner   1.00  alpha bravo"},
      {EnrollProgress{12.9, 20.0}, "learning the owner's voice: 12 of 20 s"},
      {Enrolled{6}, "owner's voice settled"},
      // Whole seconds down: 59.99 s is not yet a minute.
      {segment(59.99, -0.5738f, false), "0:59  other  -0.57  (not kept, 2.7 s)"},
      {segment(61.0, std::nullopt, false), "1:01  other      \u2014  (not kept, 2.7 s)"},
      {segment(3725.2, -0.004f, true, "", {{0.0, 1.0}, {2.0, 2.5}}),
       "62:05  owner   0.00  (no text)"},
      {segment(3726.0, 0.456f, true, "caf\xe9", {{0.0, 0.5}}), "62:06  owner   0.46  caf\uFFFD"},
      {Ready{true, 0.0}, "owner's voice settled"},  // after an enrolment
      {Ready{false, 0.0}, "the owner's voice is forgotten"},
      {Error{ErrorKind::soundFile, "could not read caf\xe9.wav"},
       "error: could not read caf\uFFFD.wav"},
      // With --mic, around every start and restart of capture.
      {Listening{true}, "listening to the microphone"},
      {Listening{false}, "not listening"},
      // With --enroll-mic: the start, every fifth second and the end.
      {engine_event::Recording{0.0, 12.0}, "recording the owner's voice: read aloud for 12 s"},
      {engine_event::Recording{4.5, 12.0}, std::nullopt},
      {engine_event::Recording{5.0, 12.0}, "recording the owner's voice: 5 of 12 s"},
      {engine_event::Recording{12.0, 12.0}, "recording the owner's voice: 12 of 12 s"},
  };
  // The summary at the end adds up what this one object was given: spans of 3.3, 1.0 + 0.5 and 0.5
  // s make 5.3 s, where three whole segments of 2.67 s would make 8.0.
  Transcript transcript(LearningSettings{}.learnSeconds);
  for (const Case& c : cases) {
    std::optional<std::string> line = transcript.line(c.event);
    EXPECT_EQ(line, c.line);
  }
  // Kept speech is the owner's spans, not the whole segments.
  EXPECT_EQ(transcript.summary(2.04), "3 segments kept (5.3 s of speech), 2 rejected, in 2.0 s");
}

TEST(Transcript, FirstReadySaysWhatIsKnownOfTheVoice) {
  const std::pair<Ready, const char*> cases[] = {
      {{true, 0.0}, "ready: the owner's voice is known"},
      {{false, 7.5}, "ready: learning the owner's voice: 7 of 20 s"},
  };
  for (const auto& [ready, line] : cases) {
    // A new transcript for each case, since only the first Ready it sees gets this wording.
    Transcript transcript(LearningSettings{}.learnSeconds);
    EXPECT_EQ(transcript.line(ready), line);
  }
  // A mode that settles later counts against its own amount.
  EXPECT_EQ(Transcript(36.0).line(Ready{false, 7.5}),
            "ready: learning the owner's voice: 7 of 36 s");
}

TEST(Transcript, SummaryOfOneSegment) {
  Transcript transcript(LearningSettings{}.learnSeconds);
  // The returned line is not needed here; the call itself is what adds the segment to the summary.
  // Its span is 1.5 - 0.25 = 1.25 s, printed as 1.2.
  transcript.line(segment(1.0, 0.9f, true, "note", {{0.25, 1.5}}));
  EXPECT_EQ(transcript.summary(0.0), "1 segment kept (1.2 s of speech), 0 rejected, in 0.0 s");
}

// The order of the events carries meaning: 9 s after 16 s is explained as a regrouping, and
// progress after Enrolled is worded as learning "again". Seconds past the target are shown as the
// target, so 112 of 20 reads "20 of 20 s", and the line goes on to the lead still needed, here 140
// s against the next voice's 70 s.
TEST(Transcript, LearningNeverPassesItsTargetAndSaysWhatIsMissing) {
  struct Case {
    EngineEvent event;
    // Not optional, unlike in the first test: each event here must print a line.
    std::string line;
  };
  // The usual mode's events: seconds past the target while the leader waits for its lead.
  const Case cases[] = {
      {EnrollProgress{16.0, 20.0}, "learning the owner's voice: 16 of 20 s"},
      {EnrollProgress{9.0, 20.0},
       "learning the owner's voice: 9 of 20 s (fewer than before: the voices heard were grouped "
       "anew)"},
      {EnrollProgress{112.0, 20.0, 112.0, 70.0, 140.0},
       "learning the owner's voice: 20 of 20 s; it must lead the next voice: 112 of 140 s "
       "against its 70 s"},
      // Strict mode, one voice heard and nothing else: it waits for its own speech.
      {EnrollProgress{36.0, 36.0, 43.0, 0.0, 60.0, true},
       "learning the owner's voice: 36 of 36 s; no other voice heard yet, a lone voice needs "
       "more: 43 of 60 s"},
      {Enrolled{6, false}, "owner's voice settled"},
      {EnrollProgress{30.0, 20.0, 30.0, 16.0, 32.0},
       "learning the owner's voice again: 20 of 20 s; it must lead the next voice: 30 of 32 s "
       "against its 16 s"},
      {Enrolled{6, false, true},
       "owner's voice trusted again: it has twice the next voice's speech"},
      {Enrolled{6, true, true, true},
       "owner's voice settled anew, on the voice that now clearly leads"},
      {Dropped{75.5, 2.25, true},
       "1:15  held       \u2014  (not decided: the voice had not settled, 2.2 s)"},
      {Dropped{3.0, 1.0, false},
       "0:03  held       \u2014  (not decided: over the held audio's budget, 1.0 s)"},
  };
  Transcript transcript(LearningSettings{}.learnSeconds);
  for (const Case& c : cases) EXPECT_EQ(transcript.line(c.event), c.line);
  // Dropped segments count as neither kept nor rejected. They have their own total, split by the
  // event's last flag: true for a voice that had not settled, false for the held budget.
  EXPECT_EQ(transcript.summary(1.0),
            "0 segments kept (0.0 s of speech), 0 rejected, 2 not decided (1 over the held budget, "
            "1 before the voice settled), in 1.0 s");
}

}  // namespace
}  // namespace pellomar::listen
