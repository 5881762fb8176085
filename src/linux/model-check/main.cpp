// pellomar-model-check KIND PATH: loads one model with the app's own configuration and exits
// 0 when it loaded. Run in a child process, so a model that makes sherpa-onnx end the process
// takes down only this program.
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "core/model_configs.h"
#include "core/sherpa_binding.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pellomar-model-check vad|speaker|recognizer PATH\n");
    return 2;
  }
  const char* kind = argv[1];
  pellomar::Models models{std::filesystem::path()};
  if (std::strcmp(kind, "vad") == 0) {
    models.vad = argv[2];
    pellomar::VadSetup setup(models, 0.5f);
    auto* vad = SherpaOnnxCreateVoiceActivityDetector(&setup.config, setup.bufferSeconds);
    if (!vad) return 3;
    SherpaOnnxDestroyVoiceActivityDetector(vad);
  } else if (std::strcmp(kind, "speaker") == 0) {
    pellomar::ExtractorSetup setup(argv[2], 1);
    auto* extractor = SherpaOnnxCreateSpeakerEmbeddingExtractor(&setup.config);
    if (!extractor) return 3;
    SherpaOnnxDestroySpeakerEmbeddingExtractor(extractor);
  } else if (std::strcmp(kind, "recognizer") == 0) {
    models.asrDir = argv[2];
    pellomar::RecognizerSetup setup(models, 1);
    auto* recognizer = SherpaOnnxCreateOfflineRecognizer(&setup.config);
    if (!recognizer) return 3;
    SherpaOnnxDestroyOfflineRecognizer(recognizer);
  } else {
    std::fprintf(stderr, "unknown model kind: %s\n", kind);
    return 2;
  }
  return 0;
}
