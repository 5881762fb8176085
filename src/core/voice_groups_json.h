// voices.json: strict mode's voice groups between runs, each a centroid and its speech in
// seconds, and the one the election settled on, {"groups":[{"centroid":[...],"seconds":S},...],
// "elected":I}. Readers skip keys they do not know.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/voice_groups.h"

namespace pellomar {

// Nothing when a number is not finite.
std::optional<std::string> encodeVoiceGroups(const VoiceGroups& groups);

// The groups whose centroid has `dimension` finite numbers and whose seconds are a finite
// number of at least 0, each group's speech in `seconds` as it was stored (carryOver then
// weighs it down); nothing for text that is not such an object.
std::optional<VoiceGroups> decodeVoiceGroups(std::string_view json, std::size_t dimension);

}  // namespace pellomar
