// How the listening engine runs: filled once by the program from its environment.
#pragma once

#include <optional>
#include <string>

#include "core/pipeline_config.h"
#include "engine/virtual_mic_config.h"

namespace pellomar {

struct EngineConfig {
  PipelineConfig pipeline;  // model threads, the silence that ends a segment, owner check
  VirtualMicConfig mic;
  bool debug = false;     // debug lines, and mic.jsonl beside gate.jsonl
  bool plainMic = false;  // never switch on echo cancellation
  // Strict owner mode as the engine starts; the engine owns it from then on. Off: the owner
  // check as it always was, bit for bit.
  bool strict = false;

  // Starts in strict owner mode, with the live gate at strict mode's threshold unless a
  // threshold of its own was given.
  void useStrictMode();

  // Why the record cannot be used, in words for the user; nothing when it can.
  std::optional<std::string> validate() const;
  std::string toString() const;
};

}  // namespace pellomar
