#include "mcp/lowercase.h"

#include <unicode/ucasemap.h>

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

bool isAscii(std::string_view text) {
  unsigned char any = 0;
  for (char c : text) any |= static_cast<unsigned char>(c);
  return any < 0x80;
}

}  // namespace

void lowercase(std::string_view text, std::string& out) {
  if (isAscii(text)) {
    // Most packets are plain ASCII, where the mapping is this one.
    out.resize(text.size());
    for (size_t k = 0; k < text.size(); ++k) {
      char c = text[k];
      out[k] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
    }
    return;
  }
  UCaseMap* map = text.size() < (1u << 29) ? rootCaseMap() : nullptr;
  out.resize(text.size() + text.size() / 2 + 16);
  for (int attempt = 0; map && attempt < 2; ++attempt) {
    UErrorCode error = U_ZERO_ERROR;
    int32_t n = ucasemap_utf8ToLower(map, out.data(), static_cast<int32_t>(out.size()),
                                     text.data(), static_cast<int32_t>(text.size()), &error);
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
