// Answers the "pellomar" scheme: every request is a file of the UI folder, and nothing else.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pellomar {

// A file of the UI folder, open: whoever serves it reads it as it goes, so a file of any size
// costs no more memory than a small one.
class ServedFile {
 public:
  explicit ServedFile(int fd) : fd_(fd) {}
  ~ServedFile();
  ServedFile(ServedFile&& other) noexcept : fd_(other.release()) {}
  ServedFile& operator=(ServedFile&& other) noexcept;
  int fd() const { return fd_; }
  // Hands the descriptor over; the caller closes it.
  int release();

 private:
  int fd_;
};

struct SchemeResponse {
  ServedFile file;
  uint64_t size = 0;  // the file's length when it was opened
  std::string mimeType;
  std::optional<std::string> encoding;  // "utf-8" for text and scripts
};

class SchemeHandler {
 public:
  // The start page, on the one origin the view may ever show.
  static constexpr std::string_view startPage = "pellomar://app/index.html";
  // Sent with every answer: the page's own files only, no frames, no plugins. Connections may
  // also go to the optional text service the owner sets up on the page (https, or a server on
  // this machine), as the page's own policy allows.
  static constexpr std::string_view contentSecurityPolicy =
      "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; "
      "img-src 'self' data: blob:; font-src 'self' data:; media-src 'self' blob:; "
      "connect-src 'self' https: http://localhost:* http://127.0.0.1:*; frame-src 'none'; "
      "child-src 'none'; worker-src 'self'; object-src 'none'; base-uri 'none'; "
      "form-action 'none'";

  explicit SchemeHandler(std::filesystem::path root);

  // The open file for a request's URL, or nothing when the request must fail: a path that leaves
  // the UI folder once "." and ".." are resolved, a file that is missing, not a regular file or
  // reached through a symbolic link. The host is not looked at; "/" and "" mean "/index.html".
  std::optional<SchemeResponse> answer(std::string_view uri) const;

  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

// The percent-decoded path of a URL, without query or fragment; nothing when it decodes to a
// NUL byte.
std::optional<std::string> uriPath(std::string_view uri);

// The path below `root` that a request path names, normalised, as components relative to the
// root; nothing when it does not lie inside the root.
std::optional<std::filesystem::path> pathInside(const std::filesystem::path& root,
                                                std::string_view requestPath);

// Whether the view may load this URL at all, in any frame: pellomar://app and what lies
// below it.
bool mayLoad(std::string_view uri);

}  // namespace pellomar
