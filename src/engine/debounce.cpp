#include "engine/debounce.h"

namespace pellomar {

Debounce::Debounce(MainThread& main, std::chrono::milliseconds delay, std::function<void()> work)
    : main_(main), delay_(delay), state_(std::make_shared<State>(State{std::move(work)})) {}

void Debounce::schedule() {
  const uint64_t request = ++state_->latest;
  // The main thread has no cancellable timer: a timer that a later request overtook finds
  // itself stale and does nothing.
  main_.postAfter(delay_, [weak = std::weak_ptr<State>(state_), request] {
    auto state = weak.lock();
    if (state && state->latest == request) state->work();
  });
}

}  // namespace pellomar
