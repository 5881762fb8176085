// What the engine reports, one value per happening, always delivered on the main thread.
#pragma once

#include <string>
#include <variant>

#include "common/error.h"
#include "core/heard.h"

namespace pellomar {

namespace engine_event {

// RMS of one 16 kHz block, sent at the start of every consumed block.
struct Level {
  float rms = 0;
};
// The detector went into or out of speech.
struct Speech {
  bool on = false;
};
// One processed segment.
struct Heard {
  pellomar::Heard heard;
};
// While the voiceprint is still learning: the leader's speech so far (never past `needed`),
// and what is needed. Once the leader has that much, what holds it back is its lead: the next
// voice has `rival` seconds, and the leader needs `leadNeeded` against it (0: no lead asked).
// The usual mode's events keep their old form (its seconds uncapped, the rest unsent): only
// strict mode's messages carry the lead.
struct EnrollProgress {
  double seconds = 0;
  double needed = 0;
  double leader = 0;  // the leader's speech, uncapped
  double rival = 0;
  double leadNeeded = 0;
  bool strict = false;
};
// The voiceprint stopped learning at this segment. `settled`: the election is over (it may
// stay open in the usual mode after its leader is trusted); `again`: it settled before in this
// run, on another voice or before the lead was lost.
struct Enrolled {
  int windows = 0;
  bool settled = true;
  bool again = false;
  bool strict = false;
};
// A held segment let go undecided: over the held budget, or at the end of a file or of
// listening before the voice settled.
struct Dropped {
  double start = 0;
  double duration = 0;
  bool unsettled = false;  // else over the budget
};
// Models loaded, or the voice was reset.
struct Ready {
  bool enrolled = false;
  double learned = 0;
};
// Capture started or stopped.
struct Listening {
  bool on = false;
};
// Strict owner mode is now on or off, as setStrict asked and the pipeline applied.
struct Strict {
  bool on = false;
};
// The owner's reading for an enrolment: seconds recorded so far, and of how many.
struct Recording {
  double seconds = 0;
  double needed = 0;
};
// A failure for the user, with what it is about.
using ErrorKind = pellomar::ErrorKind;
using Error = pellomar::Error;

}  // namespace engine_event

using EngineEvent =
    std::variant<engine_event::Level, engine_event::Speech, engine_event::Heard,
                 engine_event::EnrollProgress, engine_event::Enrolled, engine_event::Ready,
                 engine_event::Listening, engine_event::Error, engine_event::Strict,
                 engine_event::Dropped, engine_event::Recording>;

}  // namespace pellomar
