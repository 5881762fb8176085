// gate.jsonl: one decision line per processed segment, appended for later inspection.
#pragma once

#include <filesystem>
#include <string>

#include "core/heard.h"

namespace pellomar {

// {"t":<seconds since 1970, no decimals>,"dur":<2 decimals>,"score":<3 decimals or null>,
//  "accepted":<bool>,"learning":<bool>} and a line feed.
std::string gateLine(const Heard& heard, bool learning, double unixSeconds);

// Strict mode's line: the same keys, then "start" (the segment's stream time, 2 decimals), and
// "held": whether it was heard while electing and decided only now; a held segment let go
// let go undecided has "dropped":true: because the held audio was over its budget, or, with
// "reason":"unsettled", because the file or the listening ended before the voice settled. "t" is
// when it was decided (or dropped), not when it was heard.
std::string strictGateLine(const Heard& heard, bool learning, double unixSeconds, bool held,
                           bool dropped, bool unsettled = false);

// Appends the line for `heard`, stamped with the current time, in one write. A failed write
// is dropped: the log is a diagnostic, never worth failing a segment over.
void logDecision(const std::filesystem::path& file, const Heard& heard, bool learning);
void logStrictDecision(const std::filesystem::path& file, const Heard& heard, bool learning,
                       bool held, bool dropped, bool unsettled = false);

}  // namespace pellomar
