// Writing JSON text: string escaping, and re-indenting values that a validating parser
// has already accepted, so a stored packet goes out exactly as it was stored.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pellomar::mcp {

// Appends `text` (UTF-8) as a JSON string: quotes, backslashes and control characters are
// escaped; "/" and non-ASCII characters are written as themselves.
void appendJsonString(std::string& out, std::string_view text);

// Appends one JSON value given as valid JSON text. Structure, key order and number spelling are
// kept; each string gets the escaping of appendJsonString. With `indent` 0 the output is compact;
// otherwise nested members go on their own lines, `indent` spaces deeper per level, the value
// itself standing at `depth` levels.
void appendJsonValue(std::string& out, std::string_view json, int indent = 0, int depth = 0);

// The text of member `key` of a valid JSON object (its last occurrence), or nothing.
std::optional<std::string_view> findMember(std::string_view object, std::string_view key);

}  // namespace pellomar::mcp
