// Small file operations that keep data whole: atomic replacement and single-write appends.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pellomar {

// Writes every byte to the descriptor, resuming after interruptions and partial writes.
bool writeAll(int fd, std::string_view bytes);

// The whole content of a file, or nothing when it cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& path);

// Replaces the file's content through a temporary file in the same folder and a rename, so a
// reader sees either the old or the new content, never a torn one. The old content stays when
// any step fails. Returns whether the new content is in place.
bool replaceFile(const std::filesystem::path& path, std::string_view content, int mode = 0600);

// Appends the bytes with one write on a file opened for appending, creating it with `mode`
// when absent, so concurrent appenders never interleave inside one record.
bool appendToFile(const std::filesystem::path& path, std::string_view bytes, int mode = 0600);

}  // namespace pellomar
