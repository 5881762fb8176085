/*
 * Turns speech samples into a normalized voice embedding through the C API. The constructor checks
 * the model before loading it and throws if no extractor comes back, so the other methods can rely
 * on the handle. Each embed call uses a fresh stream, so nothing carries over from one segment to
 * the next.
 */
#include "core/speaker_extractor.h"

#include "core/model_check.h"
#include "core/model_configs.h"
#include "core/model_error.h"
#include "core/sherpa_binding.h"

namespace pellomar {

SpeakerExtractor::SpeakerExtractor(const std::string& modelPath, int threads,
                                   const ModelProbe* probe) {
  checkSpeakerModel(modelPath, probe);
  ExtractorSetup setup(modelPath, threads);
  extractor_ = SherpaOnnxCreateSpeakerEmbeddingExtractor(&setup.config);
  // The destructor does not run for a constructor that throws, so it never sees this null handle.
  if (!extractor_) throw ModelError(modelPath + ": the speaker model could not be loaded");
}

SpeakerExtractor::~SpeakerExtractor() { SherpaOnnxDestroySpeakerEmbeddingExtractor(extractor_); }

int SpeakerExtractor::dimension() const {
  return SherpaOnnxSpeakerEmbeddingExtractorDim(extractor_);
}

Embedding SpeakerExtractor::embed(std::span<const float> samples) const {
  const SherpaOnnxOnlineStream* stream =
      SherpaOnnxSpeakerEmbeddingExtractorCreateStream(extractor_);
  if (!stream) return {};
  SherpaOnnxOnlineStreamAcceptWaveform(stream, sampleRate, samples.data(),
                                       static_cast<int32_t>(samples.size()));
  SherpaOnnxOnlineStreamInputFinished(stream);
  Embedding e;
  if (SherpaOnnxSpeakerEmbeddingExtractorIsReady(extractor_, stream) == 1) {
    if (const float* v = SherpaOnnxSpeakerEmbeddingExtractorComputeEmbedding(extractor_, stream)) {
      // Copied out because the library's array is released right after.
      e.assign(v, v + SherpaOnnxSpeakerEmbeddingExtractorDim(extractor_));
      SherpaOnnxSpeakerEmbeddingExtractorDestroyEmbedding(v);
    }
  }
  SherpaOnnxDestroyOnlineStream(stream);
  // `e` is still empty here if the extractor was not ready or returned nothing.
  return normalized(e);
}

}  // namespace pellomar
