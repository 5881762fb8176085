/*
 * Carries a signal to a waiting thread as one byte, 'i' for an interrupt and 'e' for the end. The
 * pipe is made before the handlers that write to it are installed, and is closed only after
 * finish() has joined the reader.
 */
#include "listen/interrupts.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace pellomar::listen {

Interrupts::Interrupts() {
  if (pipe(fds_) != 0) fds_[0] = fds_[1] = -1;
  writeEnd_ = fds_[1];
  struct sigaction action {};
  action.sa_handler = [](int) {
    char byte = 'i';
    [[maybe_unused]] auto ignored = write(writeEnd_, &byte, 1);
  };
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

void Interrupts::onInterrupt(std::function<void()> then) {
  reader_ = std::thread([this, then] {
    char byte = 0;
    while (read(fds_[0], &byte, 1) < 0 && errno == EINTR) {
    }
    if (byte == 'i') then();
  });
}

void Interrupts::finish() {
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  if (reader_.joinable()) {
    // Wakes a reader still blocked in read() and lets it end without calling `then`.
    char byte = 'e';
    [[maybe_unused]] auto ignored = write(fds_[1], &byte, 1);
    reader_.join();
  }
}

Interrupts::~Interrupts() {
  finish();
  for (int fd : fds_)
    if (fd >= 0) close(fd);
}

}  // namespace pellomar::listen
