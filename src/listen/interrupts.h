// Ctrl-C and SIGTERM while pellomar-listen listens: the handler only writes a byte to a pipe,
// and a thread reading it tells the main loop.
#pragma once

#include <functional>
#include <thread>

namespace pellomar::listen {

class Interrupts {
 public:
  Interrupts();
  ~Interrupts();
  Interrupts(const Interrupts&) = delete;
  Interrupts& operator=(const Interrupts&) = delete;

  // Calls `then` on the reading thread at the first interrupt.
  void onInterrupt(std::function<void()> then);
  // No more interrupts are taken; a later one ends the program as usual.
  void finish();

 private:
  static inline int writeEnd_ = -1;
  int fds_[2];
  std::thread reader_;
};

}  // namespace pellomar::listen
