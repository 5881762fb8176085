/*
 * Makes callbacks that redraw a single terminal line in place as a file is fed.
 */
#include "listen/progress.h"

#include <cstdio>
#include <memory>

namespace pellomar::listen {

Engine::FeedProgress Progress::reporter(std::string name) const {
  if (!terminal_) return {};
  // Shared by all copies of the callback, so a percentage is drawn once; -1 lets 0% count as new.
  auto shown = std::make_shared<int>(-1);
  return [name = std::move(name), shown](double done, double total) {
    if (total < longSeconds) return;
    // Rounded down: 15 of 95 seconds shows as 15% of 1:35.
    int percent = static_cast<int>(100.0 * done / total);
    if (percent == *shown) return;
    *shown = percent;
    if (done >= total) {
      std::fputs("\r\033[K", stderr);  // clear the line once the file is through
    } else {
      int t = static_cast<int>(total);
      std::fprintf(stderr, "\r%s: %3d%% of %d:%02d", name.c_str(), percent, t / 60, t % 60);
    }
    std::fflush(stderr);
  };
}

}  // namespace pellomar::listen
