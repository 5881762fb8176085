#include "desktop/level_pace.h"

#include <algorithm>

namespace pellomar {

bool LevelPace::offer(float rms, double now) {
  if (!shown_ || (next_ && now < *next_)) {
    latest_ = rms;
    return false;
  }
  // Steps of one interval from the last slot, so blocks that arrive a little more often than
  // the interval still go at its rate; never from a slot long past, which would let a burst by.
  next_ = std::max(next_.value_or(now) + interval_, now);
  latest_.reset();
  return true;
}

std::optional<float> LevelPace::setShown(bool shown) {
  bool wasShown = shown_;
  shown_ = shown;
  if (!shown || wasShown) return std::nullopt;
  std::optional<float> owed = latest_;
  latest_.reset();
  return owed;
}

}  // namespace pellomar
