// voiceprint.json: compact JSON, keys by field name, absent fields left out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/voiceprint.h"

namespace pellomar {

// Nothing when the record holds a NaN or an infinity: such a record is not written at all,
// so the file on disk keeps its last good content.
std::optional<std::string> encodeVoiceprint(const Voiceprint& voiceprint);

// The whole record, or nothing when any part of the text does not fit the form.
std::optional<Voiceprint> decodeVoiceprint(std::string_view json);

}  // namespace pellomar
