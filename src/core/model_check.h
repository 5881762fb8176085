// Model files are checked before they are loaded in-process: present, readable, and loaded and
// run once through the platform's probe.
#pragma once

#include <string>

#include "core/model_probe.h"
#include "core/models.h"

namespace pellomar {

// Throws ModelError naming the file when the VAD, speaker and recognizer files are missing,
// unreadable or cannot be loaded and run. Without a probe only presence and readability are
// checked. A model this process has already probed as the same kind, its files at the same
// sizes and time stamps, is not probed again.
void checkModels(const Models& models, const ModelProbe* probe);
// The same for the speaker model alone.
void checkSpeakerModel(const std::string& path, const ModelProbe* probe);

}  // namespace pellomar
