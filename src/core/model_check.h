// Model files are checked before they are loaded in-process: present, readable, and loaded
// once through the platform's probe.
#pragma once

#include <string>

#include "core/model_probe.h"
#include "core/models.h"

namespace pellomar {

// Throws ModelError naming the file when the VAD, speaker and recognizer files are missing,
// unreadable or cannot be loaded. Without a probe only presence and readability are checked.
// A file this process has already probed with the same size and time stamp is not probed again.
void checkModels(const Models& models, const ModelProbe* probe);
// The same for the speaker model alone.
void checkSpeakerModel(const std::string& path, const ModelProbe* probe);

}  // namespace pellomar
