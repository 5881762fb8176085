// A sherpa-onnx speaker-embedding extractor with the one embedding procedure the whole
// system uses. The pipeline and the live gate each own one.
#pragma once

#include <span>
#include <string>

#include "core/embedder.h"
#include "core/model_probe.h"
#include "core/samples.h"

struct SherpaOnnxSpeakerEmbeddingExtractor;

namespace pellomar {

class SpeakerExtractor final : public Embedder {
 public:
  // Throws ModelError when the model file is missing, unreadable or, as far as `probe` can
  // tell, malformed.
  SpeakerExtractor(const std::string& modelPath, int threads, const ModelProbe* probe);
  ~SpeakerExtractor();
  SpeakerExtractor(const SpeakerExtractor&) = delete;
  SpeakerExtractor& operator=(const SpeakerExtractor&) = delete;

  // Unit-length embedding of 16 kHz samples; empty when the extractor is not ready for them.
  Embedding embed(std::span<const float> samples) const override;

  int dimension() const;

 private:
  const SherpaOnnxSpeakerEmbeddingExtractor* extractor_;
};

}  // namespace pellomar
