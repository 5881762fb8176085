// Engine events as messages for the page: one JSON object per event, its kind under "type".
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/engine_event.h"

namespace pellomar {

// The page's message for an event. A result without a score has no "score" key at all. Its
// texts are made valid UTF-8 (validUtf8): file names and model files come in any encoding,
// and JSON takes only UTF-8.
nlohmann::json eventMessage(const EngineEvent& event);

// An error's kind as the page's messages name it under "kind": "models", "microphone",
// "sound_file", "autostart" or "other". eventMessage leaves it out: the headless tools print
// errors as they always have, and the desktop app adds it for the page.
const char* errorKindName(engine_event::ErrorKind kind);

// The same, plus "spans" on results ("heard" and "rejected"): [start, end] pairs in seconds
// from the segment's start. For the headless tools; the page does not get them.
nlohmann::json eventMessageWithSpans(const EngineEvent& event);

// The text with each maximal ill-formed UTF-8 sequence replaced by one U+FFFD, as Unicode
// recommends; valid text comes back unchanged.
std::string validUtf8(std::string_view text);

// A 32-bit value as the JSON number that prints as its shortest round-tripping text, so
// 0.1f goes out as 0.1 rather than 0.10000000149011612.
nlohmann::json floatNumber(float value);

}  // namespace pellomar
