// The sherpa-onnx offline transducer recognizer.
#pragma once

#include "core/models.h"
#include "core/transcriber.h"

struct SherpaOnnxOfflineRecognizer;

namespace pellomar {

class Recognizer final : public Transcriber {
 public:
  // Throws ModelError when the recognizer cannot be created.
  Recognizer(const Models& models, int threads);
  ~Recognizer();
  Recognizer(const Recognizer&) = delete;
  Recognizer& operator=(const Recognizer&) = delete;

  std::optional<std::string> transcribe(std::span<const float> samples) const override;

 private:
  const SherpaOnnxOfflineRecognizer* recognizer_;
};

// Leading and trailing spaces and tabs removed; line breaks stay.
std::string trimmedHorizontal(std::string_view text);

}  // namespace pellomar
