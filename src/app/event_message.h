// Engine events as messages for the page: one JSON object per event, its kind under "type".
#pragma once

#include <nlohmann/json.hpp>

#include "app/engine_event.h"

namespace pellomar {

// The page's message for an event. A result without a score has no "score" key at all.
nlohmann::json eventMessage(const EngineEvent& event);

// The same, plus "spans" on results ("heard" and "rejected"): [start, end] pairs in seconds
// from the segment's start. For the headless tools; the page does not get them.
nlohmann::json eventMessageWithSpans(const EngineEvent& event);

// A 32-bit value as the JSON number that prints as its shortest round-tripping text, so
// 0.1f goes out as 0.1 rather than 0.10000000149011612.
nlohmann::json floatNumber(float value);

}  // namespace pellomar
