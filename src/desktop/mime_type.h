// The MIME types of the page's files, by name extension: the web engine trusts these, so they
// are ours and fixed rather than whatever the machine's own registry says.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pellomar {

// The standard type for the file's extension (any letter case); "application/octet-stream"
// for an extension the table does not know and for a file without one.
std::string mimeType(const std::filesystem::path& file);

// "utf-8" for text and scripts; nothing for the rest.
std::optional<std::string> textEncoding(const std::string& mimeType);

}  // namespace pellomar
