// gate.jsonl: one decision line per processed segment, appended for later inspection.
#pragma once

#include <filesystem>
#include <string>

#include "core/heard.h"

namespace pellomar {

// {"t":<seconds since 1970, no decimals>,"dur":<2 decimals>,"score":<3 decimals or null>,
//  "accepted":<bool>,"learning":<bool>} and a line feed.
std::string gateLine(const Heard& heard, bool learning, double unixSeconds);

// Appends the line for `heard`, stamped with the current time, in one write. A failed write
// is dropped: the log is a diagnostic, never worth failing a segment over.
void logDecision(const std::filesystem::path& file, const Heard& heard, bool learning);

}  // namespace pellomar
