// What pellomar-listen shows of a run: on a terminal a transcript for a person, otherwise one
// JSON line per event; and how the run went.
#pragma once

#include <string>
#include <string_view>

#include "common/log_file.h"
#include "engine/engine_config.h"
#include "engine/engine_event.h"
#include "engine/log_sink.h"
#include "listen/options.h"
#include "listen/output.h"
#include "listen/transcript.h"

namespace pellomar::listen {

struct Outcome {
  bool ready = false;
  bool loadFailed = false;
  bool failed = false;  // some error other than the models
};

class Report {
 public:
  // Decides between transcript and JSON lines from the options and the terminals.
  Report(const Options& options, const EngineConfig& config);

  bool readable() const { return readable_; }
  bool progressShown() const { return progressShown_; }
  bool writeFailed() const { return output_.failed(); }
  Outcome& outcome() { return outcome_; }

  // A line for the person at the terminal; a progress line standing there gives way to it.
  void say(const std::string& line);
  // The engine's events and the tool's own errors go out the same way.
  void show(const EngineEvent& event);
  // An event from the engine: shown, and an error counts against the load or the run.
  void engineEvent(const EngineEvent& event);
  // One of the tool's own errors, shown as the engine's are.
  void fail(engine_event::ErrorKind kind, std::string text);
  // Debug lines on standard output, as the app prints them; warnings on standard error.
  void log(LogLevel level, std::string_view message);
  // The transcript's closing line, after `seconds` of running.
  void summary(double seconds);
  // Where warnings and errors are kept as well, from now on.
  void keepIn(LogFile& log) { log_ = &log; }

 private:
  const bool readable_;
  const bool progressShown_;
  const bool levels_;
  Output output_;
  Transcript transcript_;
  Outcome outcome_;
  LogFile* log_ = nullptr;
};

}  // namespace pellomar::listen
