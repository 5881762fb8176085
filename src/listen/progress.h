// Progress of long files on standard error, for a person watching a terminal.
#pragma once

#include <string>

#include "engine/engine.h"

namespace pellomar::listen {

class Progress {
 public:
  // Files shorter than this finish before progress would help.
  static constexpr double longSeconds = 30.0;

  explicit Progress(bool terminal) : terminal_(terminal) {}

  // A reporter for one file, or none when nothing would be shown.
  Engine::FeedProgress reporter(std::string name) const;

 private:
  bool terminal_;
};

}  // namespace pellomar::listen
