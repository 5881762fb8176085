/*
 * Wraps one sherpa-onnx offline recognizer that lives as long as the object. Each transcribe()
 * call creates, feeds, decodes and destroys its own stream, so no audio carries over between
 * calls. The text is copied into a std::string before the library's result is freed.
 */
#include "core/recognizer.h"

#include "core/model_configs.h"
#include "core/model_error.h"
#include "core/samples.h"
#include "core/sherpa_binding.h"

namespace pellomar {

Recognizer::Recognizer(const Models& models, int threads) {
  RecognizerSetup setup(models, threads);
  recognizer_ = SherpaOnnxCreateOfflineRecognizer(&setup.config);
  // A constructor that throws never reaches its destructor, so the null handle is not passed to
  // the destroy call.
  if (!recognizer_) throw ModelError(models.asrDir + ": the speech recognizer could not be loaded");
}

Recognizer::~Recognizer() { SherpaOnnxDestroyOfflineRecognizer(recognizer_); }

std::optional<std::string> Recognizer::transcribe(std::span<const float> samples) const {
  const SherpaOnnxOfflineStream* stream = SherpaOnnxCreateOfflineStream(recognizer_);
  if (!stream) return std::nullopt;
  SherpaOnnxAcceptWaveformOffline(stream, sampleRate, samples.data(),
                                  static_cast<int32_t>(samples.size()));
  SherpaOnnxDecodeOfflineStream(recognizer_, stream);
  const SherpaOnnxOfflineRecognizerResult* result = SherpaOnnxGetOfflineStreamResult(stream);
  // Released before the null test so that both ways out free the stream.
  SherpaOnnxDestroyOfflineStream(stream);
  if (!result) return std::nullopt;
  std::string text = result->text ? trimmedHorizontal(result->text) : std::string();
  SherpaOnnxDestroyOfflineRecognizerResult(result);
  return text;
}

std::string trimmedHorizontal(std::string_view text) {
  size_t begin = text.find_first_not_of(" \t");
  // Blank text ends here, so the search below surely finds a character. For " a b" and a tab,
  // begin is 1 and end is 3, giving "a b".
  if (begin == std::string_view::npos) return {};
  size_t end = text.find_last_not_of(" \t");
  return std::string(text.substr(begin, end - begin + 1));
}

}  // namespace pellomar
