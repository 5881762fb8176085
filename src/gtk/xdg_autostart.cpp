/*
 * Switches opening at login on or off by writing or deleting one file, whose presence is the whole
 * state. setEnabled builds the text first, then creates the folder and swaps the file in through
 * writeWhole; system errors travel back as text behind the path concerned.
 */
#include "gtk/xdg_autostart.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "common/files.h"

namespace pellomar {

namespace fs = std::filesystem;

namespace {

std::string failure(const fs::path& path, int error) {
  return path.string() + ": " + std::strerror(error);
}

// Replaces the file whole, or reports why not.
std::optional<std::string> writeWhole(const fs::path& path, const std::string& content) {
  // The temporary file sits beside the target, so the rename stays within one file system and
  // replaces the entry in one step.
  std::string tmp = path.string() + ".XXXXXX";
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) return failure(path, errno);
  // Keeps the first failure's errno, which the later close and unlink could overwrite.
  int error = 0;
  // mkstemp creates the file with mode 0600, hence the fchmod. The fsync comes before the rename
  // so that the final name doesn't point at content not yet on disk.
  if (::fchmod(fd, 0644) != 0 || !writeAll(fd, content) || ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(tmp.c_str(), path.c_str()) != 0) error = errno;
  if (error == 0) return std::nullopt;
  ::unlink(tmp.c_str());
  return failure(path, error);
}

// Building the json value checks nothing; it is dump() that throws on bytes that are not UTF-8.
bool validUtf8(const std::string& text) {
  try {
    (void)nlohmann::json(text).dump();
    return true;
  } catch (const nlohmann::json::exception&) {
    return false;
  }
}

}  // namespace

XdgAutostart::XdgAutostart(fs::path folder, fs::path program)
    : folder_(std::move(folder)), program_(std::move(program)) {}

std::optional<std::string> XdgAutostart::desktopEntry(const fs::path& program) {
  const std::string path = program.string();
  if (!validUtf8(path)) return std::nullopt;
  // Exec is one quoted argument; inside the quotes ", `, $ and \ take a backslash, then every
  // backslash is doubled again because the value is itself an escaped string, and "%" is
  // doubled so that it is no field code.
  std::string exec = "\"";
  for (char c : path) {
    // Without the cast, bytes of non-ASCII letters would be negative where char is signed, and be
    // refused as control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
    if (c == '"' || c == '`' || c == '$') {
      exec += "\\\\";
      exec += c;
    } else if (c == '\\') {
      // Four backslashes in the file for one in the path; a$b becomes a\\$b, and 50% becomes 50%%.
      exec += "\\\\\\\\";
    } else if (c == '%') {
      exec += "%%";
    } else {
      exec += c;
    }
  }
  exec += '"';
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=pellomar\n"
         "Comment=Personal voice inbox\n"
         "Exec=" +
         exec +
         "\n"
         "Terminal=false\n"
         "X-GNOME-Autostart-enabled=true\n";
}

bool XdgAutostart::enabled() const {
  std::error_code error;
  // With the error argument, a missing or unreachable entry gives false instead of an exception.
  return fs::is_regular_file(entry(), error);
}

std::optional<Error> XdgAutostart::setEnabled(bool on) {
  auto failed = [](std::string why) -> std::optional<Error> {
    return Error{ErrorKind::autostart, "open at login: " + why};
  };
  const fs::path file = entry();
  if (!on) {
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) return failed(failure(file, errno));
    return std::nullopt;
  }
  // Comes before any disk change, so a refused path leaves the folder and an existing entry alone.
  auto content = desktopEntry(program_);
  if (!content) return failed("the program's path cannot be written into " + file.string());
  std::error_code error;
  fs::create_directories(folder_, error);
  if (error) return failed(folder_.string() + ": " + error.message());
  if (auto why = writeWhole(file, *content)) return failed(*why);
  return std::nullopt;
}

}  // namespace pellomar
