// Where the engine's messages go: the program decides (standard output and error for the
// tools, the journal or the page for the app).
#pragma once

#include <functional>
#include <string_view>

namespace pellomar {

enum class LogLevel {
  debug,    // the debug lines, only written when debugging is on
  warning,  // something failed that the user may want to know, and work went on
  error,    // an error the user has been shown where it happened, kept only in the log file
};

using LogSink = std::function<void(LogLevel level, std::string_view message)>;

}  // namespace pellomar
