/*
 * Sends engine events and the tool's own errors out as transcript lines or as JSON lines, a choice
 * fixed at construction. show() does the output for both engineEvent() and fail(), which add the
 * bookkeeping of the outcome around it.
 */
#include "listen/report.h"

#include <unistd.h>

#include <cstdio>

#include "engine/event_message.h"

namespace pellomar::listen {

// The two terminals are tested apart: with standard output piped and standard error on a terminal,
// events go out as JSON while progress still shows.
Report::Report(const Options& options, const EngineConfig& config)
    : readable_(!options.json && isatty(STDOUT_FILENO) == 1),
      progressShown_(isatty(STDERR_FILENO) == 1),
      levels_(options.levels),
      transcript_(config.pipeline.ownerCheck.secondsToLearn(config.strict)) {}

void Report::say(const std::string& line) {
  output_.write((progressShown_ ? "\r\033[K" : "") + line + "\n");
}

void Report::show(const EngineEvent& event) {
  const auto* error = std::get_if<engine_event::Error>(&event);
  // Kept before the form of output is chosen, so both forms log errors.
  if (error && log_) log_->write("error", error->text);
  if (readable_) {
    if (auto line = transcript_.line(event)) say(*line);
    return;
  }
  if (std::holds_alternative<engine_event::Level>(event) && !levels_) return;
  output_.write(eventMessageWithSpans(event).dump() + "\n");
  if (error) std::fprintf(stderr, "pellomar-listen: %s\n", validUtf8(error->text).c_str());
}

void Report::engineEvent(const EngineEvent& event) {
  if (std::holds_alternative<engine_event::Ready>(event)) outcome_.ready = true;
  // An error before the first Ready counts as loadFailed, a later one as failed; this relies on
  // ready being set above and not cleared here.
  if (std::holds_alternative<engine_event::Error>(event))
    (outcome_.ready ? outcome_.failed : outcome_.loadFailed) = true;
  show(event);
}

void Report::fail(engine_event::ErrorKind kind, std::string text) {
  show(engine_event::Error{kind, std::move(text)});
  outcome_.failed = true;
}

void Report::log(LogLevel level, std::string_view message) {
  if (level == LogLevel::debug) {
    output_.write(std::string(message) + "\n");
  } else {
    std::fprintf(stderr, "pellomar: %s\n", validUtf8(message).c_str());
    if (log_) log_->write("warning", message);
  }
}

void Report::summary(double seconds) { output_.write(transcript_.summary(seconds) + "\n"); }

}  // namespace pellomar::listen
