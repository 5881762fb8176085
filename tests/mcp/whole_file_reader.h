// The rules for which bytes of inbox.jsonl count, written the plain way the server once read
// them: the whole file in memory, cut to its bound, then checked in one piece.
#pragma once

#include <simdjson.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace pellomar::testing {

inline std::string wholeFileText(std::string_view file, size_t bound) {
  std::string_view text = file;
  if (file.size() > bound) {
    // Only whole lines of the tail: what comes before the first line break there goes.
    text = file.substr(file.size() - bound - 1);
    size_t lf = text.find('\n');
    text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
  }
  if (simdjson::validate_utf8(text.data(), text.size())) return std::string(text);
  // A character cut short at the very end costs its whole line; anything else empties it all.
  size_t cut = text.size();
  for (size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    unsigned char c = static_cast<unsigned char>(text[text.size() - back]);
    if ((c & 0xC0) == 0x80) continue;
    size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    if (c >= 0xC2 && c <= 0xF4 && length > back) cut = text.size() - back;
    break;
  }
  if (cut == text.size() || !simdjson::validate_utf8(text.data(), cut)) return {};
  size_t lf = text.substr(0, cut).rfind('\n');
  return std::string(lf == std::string_view::npos ? std::string_view() : text.substr(0, lf + 1));
}

}  // namespace pellomar::testing
