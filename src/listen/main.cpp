// pellomar-listen: runs sound files through the listening engine, headless. On a terminal it
// prints a transcript for a person; otherwise one JSON line per engine event, for the
// benchmark driver, the end-to-end probe and other programs.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/data_folder.h"
#include "common/version.h"
#include "core/audio_file_check.h"
#include "engine/engine.h"
#include "engine/environment.h"
#include "engine/models_folder.h"
#include "engine/run_loop.h"
#include "listen/interrupts.h"
#include "listen/options.h"
#include "listen/progress.h"
#include "listen/report.h"
#include "listen/transcript.h"
#include "pulse/mic_fragment.h"
#include "pulse/pulse_capture.h"
#include "pulse/pulse_services.h"
#include "system/program_folder.h"
#include "system/program_model_probe.h"

namespace {

using namespace pellomar;
using listen::Report;
namespace fs = std::filesystem;

// What a run takes from its command line and its environment, worked out once at the start.
struct Setup {
  EngineConfig config;
  fs::path programFolder;
  std::optional<fs::path> root;  // PELLOMAR_ROOT
  std::string searchPath;        // PATH, for the fetch command
  fs::path data;
  fs::path models;
  fs::path userModels;  // the folder fetch-models fills
  fs::path cache;
  fs::path logFile;                          // kept while listening to the microphone
  std::vector<fs::path> micFragmentFolders;  // where the audio server reads the device from
};

// Nothing, once the reason is said, when the settings cannot be used or there is no data folder.
std::optional<Setup> readSetup(const listen::Options& options) {
  // Everything this program takes from its environment, read here once.
  const Environment environment = processEnvironment();
  Setup setup;
  setup.config = engineConfig(environment);
  if (options.strict) setup.config.useStrictMode();
  if (auto why = setup.config.validate()) {
    std::fprintf(stderr, "pellomar-listen: %s\n", why->c_str());
    return std::nullopt;
  }
  std::error_code ignored;
  setup.programFolder = runningProgramFolder().value_or(fs::current_path(ignored));
  setup.root = developmentRoot(environment);
  setup.searchPath = environment("PATH").value_or("");
  const fs::path userData = dataFolder();
  setup.data = options.data.empty() ? userData : options.data;
  // The user's models folder is the one fetch-models fills, whatever --data names.
  setup.userModels = userModelsFolder(userData);
  setup.models = options.models.empty()
                     ? defaultModelsFolder(setup.root, setup.programFolder, setup.userModels)
                     : options.models;
  setup.cache = cacheFolder();
  setup.logFile = stateFolder(environment) / "pellomar.log";
  setup.micFragmentFolders = micFragmentFolders(
      configHome(environment) / "pipewire" / "pipewire.conf.d", setup.programFolder);
  if (!ensureDataFolder(setup.data)) {
    std::fprintf(stderr, "pellomar-listen: cannot create the data folder %s\n", setup.data.c_str());
    return std::nullopt;
  }
  return setup;
}

// The clips and sound files that can be read.
struct Inputs {
  bool enrolling = false;
  std::vector<fs::path> files;
};

// Bad sound files are named before the models take their time to load.
Inputs readableInputs(const listen::Options& options, Report& report) {
  auto problem = [&](const fs::path& file) {
    auto why = audioFileProblem(file);
    if (why)
      report.fail(engine_event::ErrorKind::soundFile,
                  "could not read " + file.string() + ": " + *why);
    return why.has_value();
  };
  Inputs inputs;
  inputs.enrolling = !options.enroll.empty();
  for (const fs::path& clip : options.enroll)
    if (problem(clip)) inputs.enrolling = false;
  for (const fs::path& file : options.files)
    if (!problem(file)) inputs.files.push_back(file);
  return inputs;
}

// The folder's problem, or nothing when every model file is there.
std::optional<std::string> modelsProblem(const fs::path& models) {
  std::error_code ignored;
  if (!fs::is_directory(models, ignored)) return "no models folder at " + models.string();
  std::vector<std::string> missing = missingModelFiles(models);
  if (missing.empty()) return std::nullopt;
  // The load's own words, as when a model there is broken, and then which files are missing.
  if (missing.size() == 3)
    return "could not load the speech models: no speech models in " + models.string();
  std::string list;
  for (size_t k = 0; k < missing.size(); ++k)
    list += (k == 0 ? "" : k + 1 == missing.size() ? " and " : ", ") + missing[k];
  return "could not load the speech models: the models folder " + models.string() + " lacks " +
         list;
}

// Missing models, whether the folder, some files or all of them, are named with the two ways
// out, before the engine takes its time to load them.
bool modelsFolderFound(const listen::Options& options, const Setup& setup, Report& report) {
  std::optional<std::string> problem = modelsProblem(setup.models);
  if (!problem) return true;
  const fs::path& user = setup.userModels;
  std::string why = !options.models.empty() ? "given with --models"
                    : setup.root            ? "$PELLOMAR_ROOT/Models"
                    : setup.models == user  ? "the user's models folder"
                                            : "the installed folder; the user's models folder " +
                                                 user.string() + " holds none either";
  std::string fetch =
      options.models.empty()
          ? fetchModelsCommand(setup.root, setup.programFolder, setup.searchPath)
          : fetchModelsCommand(std::nullopt, setup.programFolder, setup.searchPath) + " " +
                options.models.string();
  report.fail(
      engine_event::ErrorKind::models,
      *problem + " (" + why + "): give one with --models DIR, or fetch the models with " + fetch);
  return false;
}

// --mic listens through the audio server as the app does, with the virtual microphone made
// here on plain PulseAudio; a run over files has no microphone and no virtual microphone.
PulseServices audioServices(const listen::Options& options, const Setup& setup,
                            const ModelProbe* probe) {
  // Recording the owner needs only the microphone.
  if (!options.mic) {
    PulseServices audio;
    if (options.enrollMic) audio.captures = pulseCaptures();
    return audio;
  }
  PulseServices audio = pulseServices(setup.config.mic, probe);
  if (!audio.device.failure.empty())
    std::fprintf(stderr,
                 "pellomar-listen: pellomar Microphone could not be made (%s); listening "
                 "without it\n",
                 audio.device.failure.c_str());
  else if (!audio.device.present && !micFragmentCopies(setup.micFragmentFolders).empty())
    std::fprintf(stderr,
                 "pellomar-listen: pellomar Microphone is installed but the audio server has not "
                 "loaded it yet (%s); listening without it\n",
                 audioServerRestart);
  else if (!audio.device.present)
    std::fprintf(stderr,
                 "pellomar-listen: pellomar Microphone is not installed (mic/install); "
                 "listening without it\n");
  return audio;
}

// The engine wired as the app wires it, with its events arriving on this thread's loop.
class Wiring {
 public:
  Wiring(const listen::Options& options, const Setup& setup, Report& report)
      : report_(report),
        probe_(setup.cache),
        engine_(setup.config, setup.data, services(options, setup)) {
    engine_.setOnEvent([this](const EngineEvent& event) { report_.engineEvent(event); });
  }

  Engine& engine() { return engine_; }
  RunLoop& loop() { return loop_; }

  // Until the queued work is done, or until nothing more can be written.
  void settle() {
    int wanted = settled_ + 1;
    engine_.whenIdle([this] { ++settled_; });
    loop_.runUntil([&] { return settled_ == wanted || report_.writeFailed(); });
  }

 private:
  // Made while the engine is: everything it uses is there by then.
  EngineServices services(const listen::Options& options, const Setup& setup) {
    PulseServices audio = audioServices(options, setup, probe_.get());
    return {
        .main = loop_,
        .log = [this](LogLevel level, std::string_view message) { report_.log(level, message); },
        .probe = probe_.get(),
        .micFeeds = std::move(audio.micFeeds),
        .captures = std::move(audio.captures),
        .routes = std::move(audio.routes)};
  }

  Report& report_;
  ProgramModelProbe probe_;
  RunLoop loop_;
  int settled_ = 0;  // whenIdle calls answered
  Engine engine_;    // last: gone before anything it reports to
};

// The reset, the enrolment and the files, in that order, until they are done.
void runFiles(const listen::Options& options, const Inputs& inputs, Wiring& wiring,
              Report& report) {
  Engine& engine = wiring.engine();
  if (options.reset) engine.resetVoice();
  if (inputs.enrolling) engine.enroll(options.enroll, *options.threshold);
  listen::Progress progress(report.progressShown());
  for (const auto& file : inputs.files) {
    // Run after the work before it, so the heading lands just before the file's lines.
    if (report.readable() && inputs.files.size() > 1)
      engine.whenIdle([&report, file] { report.say(listen::Transcript::fileLine(file.string())); });
    engine.feedFile(file, progress.reporter(file.filename().string()));
  }
  // Nothing held is left unsaid when the files are through.
  if (!inputs.files.empty()) engine.finishHeld();
  wiring.settle();
}

// The owner reading aloud for --enroll-mic, until it is enrolled or has failed; an interrupt
// cancels it. Whether it was not cancelled.
bool recordOnMic(double seconds, std::optional<float> threshold,
                 const std::atomic<bool>& interrupted, Wiring& wiring, Report& report) {
  Engine& engine = wiring.engine();
  engine.record(seconds, threshold);
  wiring.loop().runUntil(
      [&] { return !engine.recording() || interrupted.load() || report.writeFailed(); });
  if (!engine.recording()) {
    wiring.settle();
    return true;
  }
  engine.cancelRecording();
  wiring.settle();
  std::fprintf(stderr, "pellomar-listen: the recording was cancelled; the voice is as it was\n");
  report.outcome().failed = true;
  return false;
}

// Until Ctrl-C or SIGTERM. Errors while listening (a microphone that goes away) are shown; the
// run still ends well.
void listenOnMic(listen::Interrupts& interrupts, const std::atomic<bool>& interrupted,
                 Wiring& wiring, Report& report) {
  const bool failedBefore = report.outcome().failed;
  wiring.engine().start();
  wiring.loop().runUntil([&] { return interrupted.load() || report.writeFailed(); });
  interrupts.finish();
  wiring.engine().stop();
  // What was heard up to the stop is processed, saved and shown.
  wiring.settle();
  report.outcome().failed = failedBefore;
}

// The command that fills the user's models folder, as this program's surroundings name it.
std::string fetchCommand() {
  const Environment environment = processEnvironment();
  std::error_code ignored;
  return fetchModelsCommand(developmentRoot(environment),
                            runningProgramFolder().value_or(fs::current_path(ignored)),
                            environment("PATH").value_or(""));
}

int run(const listen::Options& options) {
  const auto began = std::chrono::steady_clock::now();
  std::optional<listen::Interrupts> interrupts;
  if (options.mic || options.enrollMic) interrupts.emplace();
  const std::optional<Setup> setup = readSetup(options);
  if (!setup) return 2;

  Report report(options, setup->config);
  // Listening live, like the app, it keeps what went wrong; a run over files shows it all.
  std::optional<LogFile> log;
  if (options.mic) report.keepIn(log.emplace(setup->logFile, "pellomar-listen"));
  const Inputs inputs = readableInputs(options, report);
  if (!inputs.enrolling && inputs.files.empty() && !options.reset && !options.mic &&
      !options.enrollMic)
    return 1;  // nothing left to do
  if (!modelsFolderFound(options, *setup, report)) return 2;

  Wiring wiring(options, *setup, report);
  wiring.engine().load(setup->models);
  wiring.settle();
  if (report.writeFailed()) return 1;
  if (!report.outcome().ready) return 2;

  std::atomic<bool> interrupted{false};
  if (interrupts) interrupts->onInterrupt([&] { wiring.loop().post([&] { interrupted = true; }); });
  bool cancelled = false;
  if (options.enrollMic) {
    if (options.reset) wiring.engine().resetVoice();
    cancelled = !recordOnMic(*options.enrollMic, options.threshold, interrupted, wiring, report);
  }
  listen::Options rest = options;
  if (options.enrollMic) rest.reset = false;  // done before the recording
  if (!cancelled) runFiles(rest, inputs, wiring, report);
  if (options.mic && !cancelled) listenOnMic(*interrupts, interrupted, wiring, report);
  if (interrupts) interrupts->finish();
  if (report.readable() && (!inputs.files.empty() || options.mic)) {
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
    report.summary(took.count());
  }
  return report.writeFailed() || report.outcome().failed ? 1 : 0;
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
    std::printf("\nThe models are fetched with: %s\n", fetchCommand().c_str());
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (parsed.options->version) {
    std::printf("pellomar-listen %.*s\n", static_cast<int>(pellomar::version().size()),
                pellomar::version().data());
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  return run(*parsed.options);
}
