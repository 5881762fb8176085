// The exact sherpa-onnx configurations of the three models. Each holds the strings its
// config points into, so it is built in place and never copied or moved.
#pragma once

#include <string>

#include "core/models.h"
#include "core/sherpa_binding.h"
#include "core/voice_detector_settings.h"

namespace pellomar {

struct VadSetup {
  VadSetup(const Models& models, const VoiceDetectorSettings& settings);
  VadSetup(const VadSetup&) = delete;
  VadSetup& operator=(const VadSetup&) = delete;

  static constexpr float bufferSeconds = 60.0f;
  std::string model;
  SherpaOnnxVadModelConfig config{};
};

struct ExtractorSetup {
  ExtractorSetup(const std::string& modelPath, int threads);
  ExtractorSetup(const ExtractorSetup&) = delete;
  ExtractorSetup& operator=(const ExtractorSetup&) = delete;

  std::string model;
  SherpaOnnxSpeakerEmbeddingExtractorConfig config{};
};

struct RecognizerSetup {
  RecognizerSetup(const Models& models, int threads);
  RecognizerSetup(const RecognizerSetup&) = delete;
  RecognizerSetup& operator=(const RecognizerSetup&) = delete;

  std::string encoder, decoder, joiner, tokens;
  SherpaOnnxOfflineRecognizerConfig config{};
};

}  // namespace pellomar
