// pellomar-listen: runs sound files through the listening engine, headless, and prints one
// JSON line per engine event. The batch tool, the benchmark driver and the end-to-end probe.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/engine.h"
#include "app/event_message.h"
#include "app/listen/options.h"
#include "app/listen/progress.h"
#include "app/models_folder.h"
#include "app/run_loop.h"
#include "common/data_folder.h"

namespace {

using namespace pellomar;

// Filled in by the event handler while the loop runs and read by run after it has settled.
struct Outcome {
  bool ready = false;
  bool loadFailed = false;
  bool failed = false;  // some error other than the models
};

// Returns 2 when the data folder or the models are not available, 1 when an error followed a
// successful load, and 0 otherwise.
int run(const listen::Options& options) {
  std::filesystem::path models = options.models.empty() ? defaultModelsFolder() : options.models;
  std::filesystem::path data = options.data.empty() ? dataFolder() : options.data;
  if (!ensureDataFolder(data)) {
    std::fprintf(stderr, "pellomar-listen: cannot create the data folder %s\n", data.c_str());
    return 2;
  }

  // Declared before the engine so that it is destroyed after it: the engine keeps a reference to
  // it for posting.
  RunLoop loop;
  Engine engine(data, loop);
  Outcome outcome;
  // The handler runs inside settle, on this thread, so it can change outcome without a lock.
  engine.setOnEvent([&](const EngineEvent& event) {
    std::string line = eventMessageWithSpans(event).dump() + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
    if (std::holds_alternative<engine_event::Ready>(event)) outcome.ready = true;
    // Whether Ready has come decides what an error means: before it the load failed, after it a
    // later step did.
    if (const auto* error = std::get_if<engine_event::Error>(&event)) {
      std::fprintf(stderr, "pellomar-listen: %s\n", error->text.c_str());
      (outcome.ready ? outcome.failed : outcome.loadFailed) = true;
    }
  });

  // Runs the loop until a marker queued behind the earlier work comes back, so that work's events
  // have been printed when this returns.
  auto settle = [&] {
    bool idle = false;
    engine.whenIdle([&] { idle = true; });
    loop.runUntil([&] { return idle; });
  };

  engine.load(models);
  settle();
  if (!outcome.ready) return 2;

  // The jobs run in the order they are queued, so the files are judged after the reset and against
  // the newly enrolled voice.
  if (options.reset) engine.resetVoice();
  // Needs a threshold to be present whenever there are clips.
  if (!options.enroll.empty()) engine.enroll(options.enroll, *options.threshold);
  listen::Progress progress(isatty(STDERR_FILENO) == 1);
  for (const auto& file : options.files)
    engine.feedFile(file, progress.reporter(file.filename().string()));
  settle();
  return outcome.failed ? 1 : 0;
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
    return 0;
  }
  return run(*parsed.options);
}
