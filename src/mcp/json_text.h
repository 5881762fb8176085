// Writing JSON text: string escaping, and re-indenting values that a validating parser
// has already accepted, so a stored packet goes out exactly as it was stored.
#pragma once

#include <cstddef>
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

// What mendText replaced in a line.
struct Mended {
  bool bytes = false;       // bytes that are not UTF-8
  bool surrogates = false;  // \u escapes of lone surrogates inside strings
  bool any() const { return bytes || surrogates; }
};

// Mends, in place, the two faults of text alone for which a validating parser refuses JSON that
// is otherwise well formed: each byte that is not part of well-formed UTF-8 becomes '?', and the
// four hex digits of each \u escape of a lone surrogate inside a string become "fffd". The
// length stays, so every other byte keeps its place, and nothing else is touched: a line that
// was not JSON for any other reason stays refused.
Mended mendText(char* text, size_t size);

}  // namespace pellomar::mcp
