/*
 * Asks for a save while candidates is set, even if empty.
 */
#include "engine/save_policy.h"

namespace pellomar {

bool needsSaving(const Voiceprint& after, bool accepted) { return after.candidates || accepted; }

}  // namespace pellomar
