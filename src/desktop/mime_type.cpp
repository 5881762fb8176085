/*
 * Looks a file's extension up in a fixed table and tells from the resulting type whether a text
 * encoding goes with it.
 */
#include "desktop/mime_type.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace pellomar {
namespace {

// The keys are lower case without the dot, as mimeType compares them. The size must equal the
// number of rows: a spare one would be a pair of empty strings, which a file without an extension
// would match.
constexpr std::array<std::pair<std::string_view, std::string_view>, 30> types{{
    {"html", "text/html"},
    {"htm", "text/html"},
    {"css", "text/css"},
    {"js", "text/javascript"},
    {"mjs", "text/javascript"},
    {"json", "application/json"},
    {"map", "application/json"},
    {"webmanifest", "application/manifest+json"},
    {"txt", "text/plain"},
    {"md", "text/markdown"},
    {"xml", "application/xml"},
    {"svg", "image/svg+xml"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"webp", "image/webp"},
    {"avif", "image/avif"},
    {"ico", "image/vnd.microsoft.icon"},
    {"bmp", "image/bmp"},
    {"woff", "font/woff"},
    {"woff2", "font/woff2"},
    {"ttf", "font/ttf"},
    {"otf", "font/otf"},
    {"wasm", "application/wasm"},
    {"wav", "audio/wav"},
    {"mp3", "audio/mpeg"},
    {"ogg", "audio/ogg"},
    {"mp4", "video/mp4"},
    {"webm", "video/webm"},
}};

}  // namespace

std::string mimeType(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  // Takes the dot off. A name ending in a bare dot keeps it and matches no row.
  if (extension.size() > 1) extension.erase(0, 1);
  // Only A to Z are folded, so the result does not depend on the locale.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
  for (auto [ext, type] : types)
    if (ext == extension) return std::string(type);
  return "application/octet-stream";
}

std::optional<std::string> textEncoding(const std::string& mimeType) {
  // JSON and SVG types contain neither word and so get no encoding.
  if (mimeType.starts_with("text") || mimeType.find("javascript") != std::string::npos)
    return "utf-8";
  return std::nullopt;
}

}  // namespace pellomar
