// Small file operations that keep data whole: atomic replacement and all-or-nothing appends.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pellomar {

// Writes every byte to the descriptor, resuming after interruptions and partial writes.
bool writeAll(int fd, std::string_view bytes);

// Opens a regular file, never through a symbolic link and without waiting: a link, FIFO,
// device or folder at `path` fails. `flags` are open(2)'s, with `mode` for O_CREAT. The
// descriptor is blocking and closed on exec; -1 when it cannot be opened.
int openRegularFile(const std::filesystem::path& path, int flags, int mode = 0);

// Takes an exclusive advisory lock (flock) on a folder without waiting, never through a
// symbolic link. The returned descriptor holds it until closed; -1 when it cannot be taken,
// with errno EWOULDBLOCK when another descriptor holds it.
int lockFolder(const std::filesystem::path& folder);

// The records read whole (agents.json, voiceprint.json) are a few kilobytes: anything much
// bigger is not one of ours, and must not be read into memory.
constexpr size_t recordFileLimit = size_t{16} << 20;

// The whole content of a regular file (see openRegularFile), or nothing when it cannot be read
// or holds more than `limit` bytes.
std::optional<std::string> readFile(const std::filesystem::path& path,
                                    size_t limit = recordFileLimit);

// Replaces the file's content through a temporary file in the same folder and a rename, so a
// reader sees either the old or the new content, never a torn one. The old content stays when
// any step fails. A link at `path` is itself replaced; the file it pointed at is never
// written. Returns whether the new content is in place.
bool replaceFile(const std::filesystem::path& path, std::string_view content, int mode = 0600);

// Appends the bytes to the regular file at `path`, creating it with `mode` when absent; like
// openRegularFile, it fails on a link or anything else in the file's place. Appenders hold an
// exclusive lock on the file while they write, so concurrent ones never interleave inside one
// record. An append that cannot finish (a full disk) is taken back: the file stays as it was,
// or empty when this call created it. Returns whether every byte was appended.
bool appendToFile(const std::filesystem::path& path, std::string_view bytes, int mode = 0600);

}  // namespace pellomar
