// pellomar-listen: runs sound files through the listening engine, headless. On a terminal it
// prints a transcript for a person; otherwise one JSON line per engine event, for the
// benchmark driver, the end-to-end probe and other programs.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/data_folder.h"
#include "core/audio_file_check.h"
#include "core/sherpa_version.h"
#include "engine/engine.h"
#include "engine/environment.h"
#include "engine/event_message.h"
#include "engine/models_folder.h"
#include "engine/remembered_model_probe.h"
#include "engine/run_loop.h"
#include "listen/options.h"
#include "listen/progress.h"
#include "listen/transcript.h"
#include "pulse/pulse_capture.h"
#include "pulse/pulse_output_device.h"
#include "pulse/route_watch.h"
#include "pulse/virtual_mic_device.h"
#include "system/child_model_probe.h"
#include "system/program_folder.h"

namespace {

using namespace pellomar;
namespace fs = std::filesystem;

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

std::string modelsHelp(const fs::path& models, const char* why, const std::string& fetch) {
  return "no models folder at " + models.string() + " (" + why +
         "): give one with --models DIR, or fetch the models with " + fetch;
}

// Ctrl-C and SIGTERM while listening: the handler only writes a byte to a pipe, and a thread
// reading it tells the main loop.
class Interrupts {
 public:
  Interrupts() {
    if (pipe(fds_) != 0) fds_[0] = fds_[1] = -1;
    writeEnd_ = fds_[1];
    struct sigaction action {};
    action.sa_handler = [](int) {
      char byte = 'i';
      [[maybe_unused]] auto ignored = write(writeEnd_, &byte, 1);
    };
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
  }
  // Calls `then` on the reading thread at the first interrupt.
  void onInterrupt(std::function<void()> then) {
    reader_ = std::thread([this, then] {
      char byte = 0;
      while (read(fds_[0], &byte, 1) < 0 && errno == EINTR) {
      }
      if (byte == 'i') then();
    });
  }
  // No more interrupts are taken; a later one ends the program as usual.
  void finish() {
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    if (reader_.joinable()) {
      char byte = 'e';
      [[maybe_unused]] auto ignored = write(fds_[1], &byte, 1);
      reader_.join();
    }
  }
  ~Interrupts() {
    finish();
    for (int fd : fds_)
      if (fd >= 0) close(fd);
  }

 private:
  static inline int writeEnd_ = -1;
  int fds_[2];
  std::thread reader_;
};

int run(const listen::Options& options) {
  const auto began = std::chrono::steady_clock::now();
  std::optional<Interrupts> interrupts;
  if (options.mic) interrupts.emplace();
  // Everything this program takes from its environment, read here once.
  const Environment environment = processEnvironment();
  EngineConfig config = engineConfig(environment);
  if (options.strict) config.useStrictMode();
  if (auto why = config.validate()) {
    std::fprintf(stderr, "pellomar-listen: %s\n", why->c_str());
    return 2;
  }
  std::error_code ignored;
  const std::filesystem::path programFolder =
      runningProgramFolder().value_or(std::filesystem::current_path(ignored));
  const std::optional<fs::path> root = developmentRoot(environment);
  std::filesystem::path data = options.data.empty() ? dataFolder() : options.data;
  // The user's models folder is the one fetch-models fills, whatever --data names.
  std::filesystem::path models =
      options.models.empty()
          ? defaultModelsFolder(root, programFolder, userModelsFolder(dataFolder()))
          : options.models;
  if (!ensureDataFolder(data)) {
    std::fprintf(stderr, "pellomar-listen: cannot create the data folder %s\n", data.c_str());
    return 2;
  }

  const bool readable = !options.json && isatty(STDOUT_FILENO) == 1;
  const bool progressShown = isatty(STDERR_FILENO) == 1;
  Output output;
  listen::Transcript transcript(config.pipeline.ownerCheck.secondsToLearn(config.strict));
  Outcome outcome;
  // A progress line may stand on the terminal: a transcript line replaces it.
  auto say = [&output, progressShown](const std::string& line) {
    output.write((progressShown ? "\r\033[K" : "") + line + "\n");
  };
  // The engine's events and the tool's own errors go out the same way.
  auto show = [&](const EngineEvent& event) {
    const auto* error = std::get_if<engine_event::Error>(&event);
    if (readable) {
      if (auto line = transcript.line(event)) say(*line);
      return;
    }
    if (std::holds_alternative<engine_event::Level>(event) && !options.levels) return;
    output.write(eventMessageWithSpans(event).dump() + "\n");
    if (error) std::fprintf(stderr, "pellomar-listen: %s\n", validUtf8(error->text).c_str());
  };
  auto fail = [&](engine_event::ErrorKind kind, std::string text) {
    show(engine_event::Error{kind, std::move(text)});
    outcome.failed = true;
  };

  // Bad sound files are named before the models take their time to load.
  auto problem = [&](const fs::path& file) {
    auto why = audioFileProblem(file);
    if (why)
      fail(engine_event::ErrorKind::soundFile, "could not read " + file.string() + ": " + *why);
    return why.has_value();
  };
  bool enrolling = !options.enroll.empty();
  for (const fs::path& clip : options.enroll)
    if (problem(clip)) enrolling = false;
  std::vector<fs::path> files;
  for (const fs::path& file : options.files)
    if (!problem(file)) files.push_back(file);
  if (!enrolling && files.empty() && !options.reset && !options.mic)
    return 1;  // nothing left to do

  if (!fs::is_directory(models, ignored)) {
    fail(engine_event::ErrorKind::models,
         modelsHelp(models,
                    !options.models.empty() ? "given with --models"
                    : root                  ? "$PELLOMAR_ROOT/Models"
                           : "neither the user's models folder nor the installed one",
                    options.models.empty()
                        ? fetchModelsCommand(root, programFolder, environment("PATH").value_or(""))
                        : fetchModelsCommand(std::nullopt, programFolder,
                                             environment("PATH").value_or("")) +
                              " " + options.models.string()));
    return 2;
  }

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
  const std::optional<ChildModelProbe> child = ChildModelProbe::forThisProgram();
  // Models that passed at an earlier start are not checked again.
  std::optional<RememberedModelProbe> probe;
  if (child) probe.emplace(*child, cacheFolder() / "model-checks.json", sherpaOnnxVersion());
  RunLoop loop;
  // A run over files has no microphone and no virtual microphone; --mic has both, as the
  // app does.
  MicFeedFactory micFeeds;
  if (options.mic) {
    // On plain PulseAudio the device is made here, as the app makes it.
    VirtualMicDevice::Prepared device = VirtualMicDevice::prepare();
    if (!device.failure.empty())
      std::fprintf(stderr,
                   "pellomar-listen: pellomar Microphone could not be made (%s); listening "
                   "without it\n",
                   device.failure.c_str());
    else if (!device.present)
      std::fprintf(stderr,
                   "pellomar-listen: pellomar Microphone is not installed (mic/install); "
                   "listening without it\n");
    micFeeds = pulseMicFeeds(config.mic, probe ? &*probe : nullptr);
  }
  Engine engine(config, data,
                {.main = loop,
                 .log = writeLog,
                 .probe = probe ? &*probe : nullptr,
                 .micFeeds = micFeeds,
                 .captures = options.mic ? pulseCaptures() : CaptureFactory{},
                 .routes = options.mic ? pulseRouteWatches() : RouteWatchFactory{}});
  engine.setOnEvent([&](const EngineEvent& event) {
    if (std::holds_alternative<engine_event::Ready>(event)) outcome.ready = true;
    if (std::holds_alternative<engine_event::Error>(event))
      (outcome.ready ? outcome.failed : outcome.loadFailed) = true;
    show(event);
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
  if (enrolling) engine.enroll(options.enroll, *options.threshold);
  listen::Progress progress(progressShown);
  for (const auto& file : files) {
    // Run after the work before it, so the heading lands just before the file's lines.
    if (readable && files.size() > 1)
      engine.whenIdle([&say, file] { say(listen::Transcript::fileLine(file.string())); });
    engine.feedFile(file, progress.reporter(file.filename().string()));
  }
  settle();
  // Errors while listening (a microphone that goes away) are shown; the run still ends well.
  const bool failedBefore = outcome.failed;
  if (options.mic) {
    std::atomic<bool> interrupted{false};
    interrupts->onInterrupt([&] { loop.post([&] { interrupted = true; }); });
    engine.start();
    loop.runUntil([&] { return interrupted.load() || output.failed(); });
    interrupts->finish();
    engine.stop();
    // What was heard up to the stop is processed, saved and shown.
    settle();
  }
  if (readable && (!files.empty() || options.mic)) {
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    output.write(transcript.summary(took.count()) + "\n");
  }
  if (options.mic) outcome.failed = failedBefore;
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
