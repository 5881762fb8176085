// When the voiceprint is written back after a segment.
#pragma once

#include "core/voiceprint.h"

namespace pellomar {

// Always while it keeps candidates (so while learning, since the progress moves with every
// segment); a settled voiceprint changes only through accepted segments.
bool needsSaving(const Voiceprint& after, bool accepted);

}  // namespace pellomar
