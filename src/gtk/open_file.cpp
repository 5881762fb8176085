/*
 * Turns the path into a URI for GIO to launch, and words a failure of either step for the user.
 */
#include "gtk/open_file.h"

#include <gio/gio.h>

#include <system_error>

namespace pellomar {

std::optional<Error> openWithDefaultApplication(const std::filesystem::path& file) {
  // With this overload a failed lookup reads as not a regular file instead of throwing.
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(file, ignored))
    return Error{ErrorKind::other, file.filename().string() +
                                       " cannot be opened: nothing has been "
                                       "stored in it yet"};
  GError* error = nullptr;
  char* uri = g_filename_to_uri(file.c_str(), nullptr, &error);
  if (uri && g_app_info_launch_default_for_uri(uri, nullptr, &error)) {
    g_free(uri);
    return std::nullopt;
  }
  // After a failed conversion uri is null, which g_free accepts, and error holds the reason.
  g_free(uri);
  Error failure{ErrorKind::other, file.filename().string() + " cannot be opened: " +
                                      (error ? error->message : "no program opens it")};
  g_clear_error(&error);
  return failure;
}

}  // namespace pellomar
