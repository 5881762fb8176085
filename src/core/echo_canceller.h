// Echo cancellation as a stage of its own: the microphone, 10 ms at a time, with what the
// output played as the reference. The platform supplies the real canceller; the null one
// passes the microphone through untouched.
#pragma once

#include <cstddef>
#include <span>

namespace pellomar {

class EchoCanceller {
 public:
  virtual ~EchoCanceller() = default;

  // Frames in one 10 ms step at the rate the canceller was made for.
  virtual size_t stepFrames() const = 0;
  // One step of what the output played (mono), before the microphone step that may hold
  // its echo. On the capture thread; allocates nothing.
  virtual void reference(std::span<const float> step) = 0;
  // One step of the microphone (mono), cleaned in place. On the capture thread; allocates
  // nothing.
  virtual void process(std::span<float> step) = 0;
};

class NullEchoCanceller final : public EchoCanceller {
 public:
  explicit NullEchoCanceller(size_t rate) : step_(rate / 100) {}
  size_t stepFrames() const override { return step_; }
  void reference(std::span<const float>) override {}
  void process(std::span<float>) override {}

 private:
  size_t step_;
};

}  // namespace pellomar
