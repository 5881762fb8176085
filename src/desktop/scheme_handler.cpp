/*
 * Resolves a request URL to an open regular file below a root folder. SchemeHandler::answer
 * decodes the path with uriPath, normalises it as text with pathInside, then has openBelow walk
 * the real folders, so ".." is settled before the file system is touched and links are refused
 * during the walk. A failure at any step ends as an empty optional. On success the descriptor
 * travels to the caller inside a ServedFile, which closes it. mayLoad is a separate prefix test
 * that answer does not call.
 */
#include "desktop/scheme_handler.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <utility>
#include <vector>

#include "desktop/mime_type.h"

namespace pellomar {
namespace fs = std::filesystem;
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Owns a directory descriptor, so an early return from openBelow closes the folder it had reached.
// Copying is deleted because two owners would close the same number twice.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Opens each component below the root without following a link, so that nothing placed inside
// the folder can lead a request out of it; only a regular file is answered.
std::optional<std::pair<ServedFile, uint64_t>> openBelow(const fs::path& root,
                                                         const fs::path& relative) {
  // The root itself may be a symbolic link; O_NOFOLLOW applies only to the components below it.
  auto dir = std::make_unique<Descriptor>(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir->get() < 0) return std::nullopt;
  std::vector<std::string> parts;
  for (const fs::path& part : relative) parts.push_back(part.string());
  if (parts.empty()) return std::nullopt;
  // For a/b/c.js this opens a, then b relative to a, and leaves c.js to the final open.
  for (size_t k = 0; k + 1 < parts.size(); ++k) {
    int next =
        ::openat(dir->get(), parts[k].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) return std::nullopt;
    dir = std::make_unique<Descriptor>(next);
  }
  // Non-blocking: opening a FIFO must not wait for a writer.
  ServedFile file(
      ::openat(dir->get(), parts.back().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat info;
  // The type and size are taken from the open descriptor, not from the path, so they describe the
  // very file that will be read even if the name is replaced meanwhile.
  if (file.fd() < 0 || ::fstat(file.fd(), &info) != 0 || !S_ISREG(info.st_mode))
    return std::nullopt;
  // Reads block again: the stream over it must not see EAGAIN.
  int status = ::fcntl(file.fd(), F_GETFL);
  if (status < 0 || ::fcntl(file.fd(), F_SETFL, status & ~O_NONBLOCK) != 0) return std::nullopt;
  return std::pair{std::move(file), static_cast<uint64_t>(info.st_size)};
}

}  // namespace

std::optional<std::string> uriPath(std::string_view uri) {
  std::string_view rest = uri;
  if (auto scheme = rest.find("://"); scheme != std::string_view::npos) {
    rest.remove_prefix(scheme + 3);
    auto slash = rest.find_first_of("/?#");
    rest.remove_prefix(slash == std::string_view::npos ? rest.size() : slash);
  } else if (auto colon = rest.find(':'); colon != std::string_view::npos) {
    rest.remove_prefix(colon + 1);
  }
  rest = rest.substr(0, rest.find_first_of("?#"));
  std::string path;
  for (size_t k = 0; k < rest.size(); ++k) {
    int hi = -1, lo = -1;
    // An escape needs two hex digits after the "%"; "%zz", or "%4" at the very end, stays in the
    // path as plain text.
    if (rest[k] == '%' && k + 2 < rest.size()) {
      hi = hexValue(rest[k + 1]);
      lo = hexValue(rest[k + 2]);
    }
    if (hi >= 0 && lo >= 0) {
      char c = static_cast<char>(hi * 16 + lo);
      // A NUL would end the C string given to openat, which would then open a shorter name than
      // the one checked.
      if (c == '\0') return std::nullopt;
      path += c;
      k += 2;
    } else {
      path += rest[k];
    }
  }
  return path;
}

std::optional<fs::path> pathInside(const fs::path& root, std::string_view requestPath) {
  std::string relative(requestPath);
  if (relative.empty() || relative == "/") relative = "/index.html";
  if (relative.front() == '/') relative.erase(0, 1);
  // Joined as text: a second leading "/" must not make the path absolute.
  fs::path base = root.lexically_normal();
  // A root written as "/ui/" keeps its trailing slash when normalised and so has no file name; its
  // parent path is "/ui".
  if (base.has_filename() == false && base != base.root_path()) base = base.parent_path();
  fs::path full = fs::path(base.string() + "/" + relative).lexically_normal();
  fs::path inside = full.lexically_relative(base);
  // With root "/ui", "/a/../b.js" comes out as "b.js", while "/../x" comes out as "../x" and is
  // refused.
  if (inside.empty() || *inside.begin() == "..") return std::nullopt;
  if (inside == ".") return fs::path();
  return inside;
}

ServedFile::~ServedFile() {
  if (fd_ >= 0) ::close(fd_);
}

ServedFile& ServedFile::operator=(ServedFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.release();
  }
  return *this;
}

int ServedFile::release() {
  int fd = fd_;
  fd_ = -1;
  return fd;
}

SchemeHandler::SchemeHandler(fs::path root) : root_(std::move(root)) {}

std::optional<SchemeResponse> SchemeHandler::answer(std::string_view uri) const {
  auto path = uriPath(uri);
  if (!path) return std::nullopt;
  auto inside = pathInside(root_, *path);
  if (!inside || inside->empty()) return std::nullopt;
  auto opened = openBelow(root_, *inside);
  if (!opened) return std::nullopt;
  SchemeResponse response{std::move(opened->first), opened->second, mimeType(*inside),
                          std::nullopt};
  response.encoding = textEncoding(response.mimeType);
  return response;
}

bool mayLoad(std::string_view uri) {
  constexpr std::string_view host = "pellomar://app";
  if (!uri.starts_with(host)) return false;
  uri.remove_prefix(host.size());
  return uri.empty() || uri.front() == '/' || uri.front() == '?' || uri.front() == '#';
}

}  // namespace pellomar
