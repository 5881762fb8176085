#include "mcp/lowercase.h"

#include <unicode/ucasemap.h>

#include <cstdint>
#include <cstring>

namespace pellomar::mcp {
namespace {

UCaseMap* rootCaseMap() {
  static UCaseMap* map = [] {
    UErrorCode error = U_ZERO_ERROR;
    UCaseMap* m = ucasemap_open("", 0, &error);
    return U_SUCCESS(error) ? m : nullptr;
  }();
  return map;
}

// Lowercases ASCII text eight bytes at a time; false (and `out` unusable) when the text holds
// anything else.
bool lowercaseAscii(std::string_view text, std::string& out) {
  constexpr uint64_t high = 0x8080808080808080ull;
  out.resize(text.size());
  const char* from = text.data();
  char* to = out.data();
  size_t n = text.size(), k = 0;
  for (; k + 8 <= n; k += 8) {
    uint64_t w;
    std::memcpy(&w, from + k, 8);
    if (w & high) return false;
    // Per byte: the high bit of b + (0x80 - 'A') says b >= 'A', that of b + (0x7F - 'Z') b > 'Z'.
    uint64_t upper = (w + 0x3f3f3f3f3f3f3f3full) & ~(w + 0x2525252525252525ull) & high;
    w |= upper >> 2;
    std::memcpy(to + k, &w, 8);
  }
  for (; k < n; ++k) {
    char c = from[k];
    if (static_cast<unsigned char>(c) >= 0x80) return false;
    to[k] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
  }
  return true;
}

}  // namespace

void lowercase(std::string_view text, std::string& out) {
  // Most packets are plain ASCII, where the full mapping is just A-Z to a-z.
  if (lowercaseAscii(text, out)) return;
  UCaseMap* map = text.size() < (1u << 29) ? rootCaseMap() : nullptr;
  out.resize(text.size() + text.size() / 2 + 16);
  for (int attempt = 0; map && attempt < 2; ++attempt) {
    UErrorCode error = U_ZERO_ERROR;
    int32_t n = ucasemap_utf8ToLower(map, out.data(), static_cast<int32_t>(out.size()), text.data(),
                                     static_cast<int32_t>(text.size()), &error);
    if (U_SUCCESS(error)) {
      out.resize(static_cast<size_t>(n));
      return;
    }
    if (error != U_BUFFER_OVERFLOW_ERROR) break;
    out.resize(static_cast<size_t>(n));
  }
  out.assign(text);
}

}  // namespace pellomar::mcp
