// What a person reads on a terminal instead of JSON lines: a line per speech segment, the
// learning of the owner's voice, errors, and a closing summary.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/engine_event.h"

namespace pellomar::listen {

class Transcript {
 public:
  // `learnSeconds` is how much of the leader's speech settles the voice in this run's mode.
  explicit Transcript(double learnSeconds) : learnSeconds_(learnSeconds) {}

  // The line for an event, without its line feed; nothing for the events a person need not
  // see (levels, the detector going into and out of speech).
  std::optional<std::string> line(const EngineEvent& event);
  // The line that heads a file's segments when several files run.
  static std::string fileLine(std::string_view name);
  // The closing line, after `seconds` of running.
  std::string summary(double seconds) const;

 private:
  double learnSeconds_;
  bool ready_ = false;
  int kept_ = 0;
  int rejected_ = 0;
  double keptSeconds_ = 0;
  int overBudget_ = 0;  // held segments let go undecided, for each reason
  int unsettled_ = 0;
  bool known_ = false;              // the voice counted as known when last said
  std::optional<int> lastLearned_;  // the last progress shown, whole seconds
};

}  // namespace pellomar::listen
