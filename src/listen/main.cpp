// pellomar-listen: runs sound files through the listening engine, headless, and prints one
// JSON line per engine event. The batch tool, the benchmark driver and the end-to-end probe.
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "app/engine.h"
#include "app/environment.h"
#include "app/event_message.h"
#include "app/models_folder.h"
#include "app/run_loop.h"
#include "common/data_folder.h"
#include "linux/child_model_probe.h"
#include "linux/program_folder.h"
#include "listen/options.h"
#include "listen/progress.h"

namespace {

using namespace pellomar;

// Standard output, written from the main thread and, for debug lines, the pipeline queue.
// The first write that fails is said once on standard error; nothing is written after it.
class Output {
 public:
  void write(std::string_view text) {
    std::lock_guard lock(mutex_);
    if (failed_) return;
    // Flushed each time: a reader sees each line as it happens, and a full disk shows here.
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
      return;
    failed_ = true;
    std::fprintf(stderr, "pellomar-listen: could not write the output: %s\n", std::strerror(errno));
  }
  bool failed() const { return failed_; }

 private:
  std::mutex mutex_;
  std::atomic<bool> failed_{false};
};

struct Outcome {
  bool ready = false;
  bool loadFailed = false;
  bool failed = false;  // some error other than the models
};

int run(const listen::Options& options) {
  // Everything this program takes from its environment, read here once.
  const Environment environment = processEnvironment();
  const EngineConfig config = engineConfig(environment);
  if (auto why = config.validate()) {
    std::fprintf(stderr, "pellomar-listen: %s\n", why->c_str());
    return 2;
  }
  std::error_code ignored;
  const std::filesystem::path programFolder =
      runningProgramFolder().value_or(std::filesystem::current_path(ignored));
  std::filesystem::path models =
      options.models.empty() ? defaultModelsFolder(developmentRoot(environment), programFolder)
                             : options.models;
  std::filesystem::path data = options.data.empty() ? dataFolder() : options.data;
  if (!ensureDataFolder(data)) {
    std::fprintf(stderr, "pellomar-listen: cannot create the data folder %s\n", data.c_str());
    return 2;
  }

  Output output;
  // Debug lines on standard output, as the app prints them; warnings on standard error.
  auto writeLog = [&output](LogLevel level, std::string_view message) {
    if (level == LogLevel::debug) {
      output.write(std::string(message) + "\n");
    } else {
      std::fprintf(stderr, "pellomar: %s\n", validUtf8(message).c_str());
    }
  };
  int settled = 0;  // whenIdle calls answered
  // Without the checker beside the program, models are only checked for presence.
  const std::optional<ChildModelProbe> probe = ChildModelProbe::forThisProgram();
  RunLoop loop;
  // A headless run has no microphone and no virtual microphone.
  Engine engine(config, data,
                {.main = loop,
                 .log = writeLog,
                 .probe = probe ? &*probe : nullptr,
                 .micFeeds = {},
                 .captures = {}});
  Outcome outcome;
  engine.setOnEvent([&](const EngineEvent& event) {
    output.write(eventMessageWithSpans(event).dump() + "\n");
    if (std::holds_alternative<engine_event::Ready>(event)) outcome.ready = true;
    if (const auto* error = std::get_if<engine_event::Error>(&event)) {
      std::fprintf(stderr, "pellomar-listen: %s\n", validUtf8(error->text).c_str());
      (outcome.ready ? outcome.failed : outcome.loadFailed) = true;
    }
  });

  // Until the queued work is done, or until nothing more can be written.
  auto settle = [&] {
    int wanted = settled + 1;
    engine.whenIdle([&] { ++settled; });
    loop.runUntil([&] { return settled == wanted || output.failed(); });
  };

  engine.load(models);
  settle();
  if (output.failed()) return 1;
  if (!outcome.ready) return 2;

  if (options.reset) engine.resetVoice();
  if (!options.enroll.empty()) engine.enroll(options.enroll, *options.threshold);
  listen::Progress progress(isatty(STDERR_FILENO) == 1);
  for (const auto& file : options.files)
    engine.feedFile(file, progress.reporter(file.filename().string()));
  settle();
  return output.failed() || outcome.failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = pellomar::listen::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::fprintf(stderr, "pellomar-listen: %s\n%s", parsed.error.c_str(), pellomar::listen::usage);
    return 2;
  }
  if (parsed.options->help) {
    std::fputs(pellomar::listen::usage, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  return run(*parsed.options);
}
