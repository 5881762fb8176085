// A packet as the page makes it and inbox.jsonl keeps it: one JSON object per line. The page
// decides what goes in; these are the keys the native side reads back (the inbox's markdown
// copy and pellomar-mcp's filters), spelled once.
#pragma once

namespace pellomar::packet_key {

inline constexpr char time[] = "ts";                // when it was said, as 2025-06-18T09:30:00.000Z
inline constexpr char importance[] = "importance";  // 3 urgent or a promise, 2, 1 context
inline constexpr char category[] = "category";
inline constexpr char summary[] = "summary";
inline constexpr char rawClean[] = "raw_clean";  // the phrase with personal data tagged
inline constexpr char facts[] = "facts";         // strings
inline constexpr char promises[] = "promises";   // objects of {text, when}
inline constexpr char promiseText[] = "text";
inline constexpr char promiseWhen[] = "when";
inline constexpr char channel[] = "channel";  // "zdr" when a zero-data-retention service helped

}  // namespace pellomar::packet_key
