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
// While the voiceprint is still learning: the leader's speech so far, and what is needed.
struct EnrollProgress {
  double seconds = 0;
  double needed = 0;
};
// The voiceprint stopped learning at this segment.
struct Enrolled {
  int windows = 0;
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

using EngineEvent = std::variant<engine_event::Level, engine_event::Speech, engine_event::Heard,
                                 engine_event::EnrollProgress, engine_event::Enrolled,
                                 engine_event::Ready, engine_event::Listening, engine_event::Error,
                                 engine_event::Strict, engine_event::Recording>;

}  // namespace pellomar
