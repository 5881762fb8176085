// The three model sets, derived from one models folder. Nothing here touches the disk.
#pragma once

#include <filesystem>
#include <string>

namespace pellomar {

struct Models {
  std::string vad;      // Silero voice-activity model
  std::string speaker;  // speaker-embedding model
  std::string asrDir;   // transducer folder: encoder, decoder, joiner, tokens

  explicit Models(const std::filesystem::path& root);

  std::string encoder() const { return asrDir + "/encoder.int8.onnx"; }
  std::string decoder() const { return asrDir + "/decoder.int8.onnx"; }
  std::string joiner() const { return asrDir + "/joiner.int8.onnx"; }
  std::string tokens() const { return asrDir + "/tokens.txt"; }
};

}  // namespace pellomar
