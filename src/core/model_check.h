// Model files are checked before they are loaded in-process: sherpa-onnx ends the process on
// a malformed model, so each one is first loaded once in a short-lived child process.
#pragma once

#include <optional>
#include <string>

#include "core/models.h"

namespace pellomar {

enum class ModelKind { vad, speaker, recognizer };

// Throws ModelError naming the file when the VAD, speaker and recognizer files are missing,
// unreadable or cannot be loaded.
void checkModels(const Models& models);
// The same for the speaker model alone.
void checkSpeakerModel(const std::string& path);

// Loads one model in a child process. Returns why it failed, or nothing when it loaded or when
// no child process can be run here (the in-process load then reports what it can).
// Defined by the platform layer.
std::optional<std::string> probeModel(ModelKind kind, const Models& models);

}  // namespace pellomar
