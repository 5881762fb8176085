// pellomar-model-check KIND PATH: loads one model with the app's own configuration, runs it once
// on a short synthetic signal the way the pipeline will, and exits 0 when all went well. Run in
// a child process: sherpa-onnx ends the process on a malformed model, and a valid model in
// another model's place loads fine and then crashes or throws on its first input.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "common/version.h"
#include "core/model_configs.h"
#include "core/samples.h"
#include "core/sherpa_binding.h"

namespace {

// sherpa-onnx returns an embedding as a bare new[] array of its real length, while the
// extractor reads as many values as the model's metadata declares. The array's length is
// known only to the allocation, so this program notes the last one made on each thread.
thread_local const void* lastArray = nullptr;
thread_local std::size_t lastArrayBytes = 0;

// A failure that is not a crash: the last line on stderr says what was wrong, so a message of
// several lines (ONNX Runtime's are) is put on one.
int fail(std::string why) {
  for (char& c : why)
    if (c == '\n' || c == '\r') c = ' ';
  std::fprintf(stderr, "%s\n", why.c_str());
  return 4;
}

// A quiet voice-like signal: a 140 Hz buzz with a few harmonics over low noise, fixed so that
// every run checks the same thing.
pellomar::Samples signal(double seconds) {
  pellomar::Samples s(static_cast<size_t>(seconds * pellomar::sampleRate));
  uint32_t noise = 12345;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / pellomar::sampleRate;
    double v = 0;
    for (int h = 1; h <= 4; ++h) v += std::sin(2 * M_PI * 140 * h * t) / h;
    noise = noise * 1664525u + 1013904223u;
    s[i] = static_cast<float>(0.05 * v + 0.003 * (noise / 4294967296.0 - 0.5));
  }
  return s;
}

int checkVad(const pellomar::Models& models) {
  pellomar::VadSetup setup(models, pellomar::VoiceDetectorSettings{});
  auto* vad = SherpaOnnxCreateVoiceActivityDetector(&setup.config, setup.bufferSeconds);
  if (!vad) return fail("the voice-activity model could not be loaded");
  const pellomar::Samples s = signal(0.5);
  const size_t chunk = static_cast<size_t>(setup.config.silero_vad.window_size);
  for (size_t at = 0; at + chunk <= s.size(); at += chunk)
    SherpaOnnxVoiceActivityDetectorAcceptWaveform(vad, s.data() + at, static_cast<int32_t>(chunk));
  SherpaOnnxVoiceActivityDetectorFlush(vad);
  while (SherpaOnnxVoiceActivityDetectorEmpty(vad) != 1) {
    const SherpaOnnxSpeechSegment* segment = SherpaOnnxVoiceActivityDetectorFront(vad);
    SherpaOnnxVoiceActivityDetectorPop(vad);
    if (segment) SherpaOnnxDestroySpeechSegment(segment);
  }
  SherpaOnnxDestroyVoiceActivityDetector(vad);
  return 0;
}

int checkSpeaker(const char* path) {
  pellomar::ExtractorSetup setup(path, 1);
  auto* extractor = SherpaOnnxCreateSpeakerEmbeddingExtractor(&setup.config);
  if (!extractor) return fail("the speaker model could not be loaded");
  const int dim = SherpaOnnxSpeakerEmbeddingExtractorDim(extractor);
  if (dim <= 0)
    return fail("the speaker model declares embeddings of " + std::to_string(dim) + " values");
  const SherpaOnnxOnlineStream* stream = SherpaOnnxSpeakerEmbeddingExtractorCreateStream(extractor);
  if (!stream) return fail("the speaker model gave no stream");
  const pellomar::Samples s = signal(1.5);
  SherpaOnnxOnlineStreamAcceptWaveform(stream, pellomar::sampleRate, s.data(),
                                       static_cast<int32_t>(s.size()));
  SherpaOnnxOnlineStreamInputFinished(stream);
  if (SherpaOnnxSpeakerEmbeddingExtractorIsReady(extractor, stream) != 1)
    return fail("the speaker model is not ready after 1.5 s of audio");
  const float* v = SherpaOnnxSpeakerEmbeddingExtractorComputeEmbedding(extractor, stream);
  if (!v) return fail("the speaker model gave no embedding");
  if (v != lastArray) return fail("the embedding's length could not be told");
  const size_t got = lastArrayBytes / sizeof(float);
  if (got != static_cast<size_t>(dim))
    return fail("the embedding has " + std::to_string(got) + " values, not " + std::to_string(dim));
  for (int i = 0; i < dim; ++i)
    if (!std::isfinite(v[i])) return fail("the embedding has a value that is not finite");
  SherpaOnnxSpeakerEmbeddingExtractorDestroyEmbedding(v);
  SherpaOnnxDestroyOnlineStream(stream);
  SherpaOnnxDestroySpeakerEmbeddingExtractor(extractor);
  return 0;
}

int checkRecognizer(const pellomar::Models& models) {
  pellomar::RecognizerSetup setup(models, 1);
  auto* recognizer = SherpaOnnxCreateOfflineRecognizer(&setup.config);
  if (!recognizer) return fail("the speech recognizer could not be loaded");
  const SherpaOnnxOfflineStream* stream = SherpaOnnxCreateOfflineStream(recognizer);
  if (!stream) return fail("the speech recognizer gave no stream");
  const pellomar::Samples s = signal(1.0);
  SherpaOnnxAcceptWaveformOffline(stream, pellomar::sampleRate, s.data(),
                                  static_cast<int32_t>(s.size()));
  SherpaOnnxDecodeOfflineStream(recognizer, stream);
  // The text may well be empty; that the result comes back is what counts.
  const SherpaOnnxOfflineRecognizerResult* result = SherpaOnnxGetOfflineStreamResult(stream);
  if (!result) return fail("the speech recognizer gave no result");
  SherpaOnnxDestroyOfflineRecognizerResult(result);
  SherpaOnnxDestroyOfflineStream(stream);
  SherpaOnnxDestroyOfflineRecognizer(recognizer);
  return 0;
}

}  // namespace

void* operator new[](std::size_t bytes) {
  void* p = std::malloc(bytes ? bytes : 1);
  if (!p) throw std::bad_alloc();
  lastArray = p;
  lastArrayBytes = bytes;
  return p;
}
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::printf(
        "usage: pellomar-model-check vad|speaker|recognizer PATH\n\n"
        "Loads one model (the recognizer: its folder) and runs it once on a short synthetic\n"
        "signal, for pellomar and pellomar-fetch-models, which start it in a child process\n"
        "because a malformed model ends the process that loads it. Exit status 0 when the\n"
        "model works, 2 for a bad command line, another status when the model does not work.\n\n"
        "  -h, --help     this text\n"
        "  --version      the version\n");
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("pellomar-model-check %.*s\n", static_cast<int>(pellomar::version().size()),
                pellomar::version().data());
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: pellomar-model-check vad|speaker|recognizer PATH\n");
    return 2;
  }
  const char* kind = argv[1];
  pellomar::Models models{std::filesystem::path()};
  try {
    if (std::strcmp(kind, "vad") == 0) {
      models.vad = argv[2];
      return checkVad(models);
    }
    if (std::strcmp(kind, "speaker") == 0) return checkSpeaker(argv[2]);
    if (std::strcmp(kind, "recognizer") == 0) {
      models.asrDir = argv[2];
      return checkRecognizer(models);
    }
  } catch (const std::exception& e) {
    // ONNX Runtime throws when a model is fed inputs it does not take.
    return fail(std::string("running the model failed: ") + e.what());
  }
  std::fprintf(stderr, "unknown model kind: %s\n", kind);
  return 2;
}
