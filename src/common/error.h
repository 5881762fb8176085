// How a step of pellomar says it failed, in every layer: it returns std::optional<Error> (nothing
// when it worked), or a value beside one. The text is for the user and whole ("could not write X:
// reason"); the kind is what the page tells failures apart by, never the wording. Lower steps hand
// a failure up; it is said once, at the program's edge, where the user can act: as an engine
// event, a message for the page, or a line on standard error. Constructors and factories that
// cannot return one throw std::runtime_error with the same text instead.
#pragma once

#include <string>

namespace pellomar {

enum class ErrorKind {
  models,      // the speech models are missing, damaged or not loaded
  microphone,  // capture could not start
  soundFile,   // a sound file could not be read
  autostart,   // the autostart entry could not be changed (the desktop app's own)
  enrollment,  // too little of the owner's speech to make a voiceprint from
  other,
};

struct Error {
  ErrorKind kind = ErrorKind::other;
  std::string text;
};

}  // namespace pellomar
