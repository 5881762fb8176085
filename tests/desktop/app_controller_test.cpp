// The page's commands and the engine's events as the desktop app handles them, on a real engine
// without models, with the platform's window, tray and services replaced by fakes.
#include "desktop/app_controller.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "common/files.h"
#include "common/version.h"
#include "engine/run_loop.h"
#include "support/temp_folder.h"

namespace pellomar {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Stands in for the page and keeps each message as parsed JSON, in the order sent, so a test can
// compare whole messages without caring about key order. Chrome changes and the message handler
// are dropped, as tests hand their commands straight to WebUI::receive.
struct FakeView : PageView {
  std::vector<json> delivered;
  void evaluate(const std::string& script) override {
    static const std::string head = "window.pellomarNative && window.pellomarNative(";
    // Strips the call's head and its last character, the closing parenthesis, so what remains must
    // be exactly one JSON value: a call with {"type":"x"} as its argument leaves {"type":"x"}. A
    // script with a trailing semicolon would make the parse throw, and a script with another head
    // is ignored.
    if (script.starts_with(head))
      delivered.push_back(json::parse(script.substr(head.size(), script.size() - head.size() - 1)));
  }
  void setChrome(Chrome) override {}
  void setOnMessage(Message) override {}
};

// Notes each request before looking at `failure`, so refused requests show up in `calls` too. `on`
// moves only when the request succeeds, as a real login entry would.
struct FakeAutostart : Autostart {
  std::vector<bool> calls;
  std::optional<Error> failure;
  bool on = false;
  std::optional<Error> setEnabled(bool enable) override {
    calls.push_back(enable);
    if (!failure) on = enable;
    return failure;
  }
  bool enabled() const override { return on; }
};

// Records the notification even when `works` is false, so a test can see that showing was tried
// although the service refused it.
struct FakeNotifier : Notifier {
  bool works = true;
  std::vector<std::string> shown;
  bool show(const std::string& title, const std::string& body) override {
    shown.push_back(title + " | " + body);
    return works;
  }
};

// Never on the server; a copy of its fragment waits for the server's restart when `copied`.
struct FakeMicDevice : MicDeviceLookup {
  bool copied = false;
  bool present() const override { return false; }
  bool awaitingRestart() const override { return copied; }
};

// Keeps the whole history of check marks rather than the last one, which lets a test tell "set to
// off" from "never touched".
struct FakeIndicator : ListenIndicator {
  std::vector<bool> marks;
  void setListenChecked(bool on) override { marks.push_back(on); }
};

// A microphone that grants access and starts, delivering nothing.
struct SilentCapture : Capture {
  // The answer comes inside the call itself, so access is settled before connect returns.
  void connect(std::function<void(bool)> answer) override { answer(true); }
  CaptureFormat format() override { return {16000, 1, "test"}; }
  bool echoCancelling() const override { return false; }
  bool startEchoCancelling() override { return false; }
  void stopEchoCancelling() override {}
  bool outputReachesMic() override { return false; }
  std::optional<std::string> outputName() override { return std::nullopt; }
  void setOnBuffers(Buffers) override {}
  void clearOnBuffers() override {}
  // An absent value means the capture started; a string would be the reason it did not.
  std::optional<std::string> start() override { return std::nullopt; }
  void stop() override {}
};

// Holds scheduled work instead of running it, whatever the delay; a test runs `due` by hand when
// it wants the timers to fire. Ids are the list's length after the push, so they start at 1.
// Cancelling leaves the work in the list.
struct NoTimers : Timers {
  std::vector<std::function<void()>> due;
  Id after(double, std::function<void()> work) override {
    due.push_back(std::move(work));
    return due.size();
  }
  void cancel(Id) override {}
};

EngineConfig engineConfig(bool strict) {
  EngineConfig config;
  if (strict) config.useStrictMode();
  return config;
}

// A whole desktop app over a temporary folder. Members are built in the order declared and
// destroyed in reverse, so the order matters: the folder outlives all that writes into it, the
// loop and the view come before the engine and the WebUI that refer to them, and the controller
// goes before the services it was given.
struct App {
  testing::TempFolder data;
  SettingsStore settings{data / "settings.json"};
  RunLoop loop;
  FakeView view;
  WebUI web{view};
  Engine engine;
  Inbox inbox{data.path(), "en_US_POSIX"};
  FakeAutostart autostart;
  FakeNotifier notifier;
  FakeMicDevice mic;
  FakeIndicator indicator;
  std::vector<std::string> logged;
  std::vector<std::string> errors;  // for the log file only
  NoTimers timers;
  std::vector<std::string> windowCalls;  // "hide", "quit"
  bool trayHost = true;
  std::vector<fs::path> opened;
  double clock = 100;  // seconds; levels are paced by it
  std::unique_ptr<AppController> controller;
  // Declared after the controller, hence destroyed before it: the scheduler's callback uses the
  // controller and must not outlive it.
  std::unique_ptr<ReminderScheduler> reminders;

  // `strictLocked`: started with PELLOMAR_STRICT=1.
  explicit App(bool withMicrophone = false, std::vector<fs::path> feed = {}, bool debug = false,
               bool strictLocked = false, std::optional<fs::path> demoDataHome = std::nullopt,
               AppControllerServices::LowLatency lowLatency = {})
      : engine(engineConfig(strictLocked), data.path(),
               EngineServices{.main = loop,
                              .log = {},
                              .probe = nullptr,
                              .micFeeds = {},
                              .captures = withMicrophone ? CaptureFactory([] {
                                // Each capture the engine asks for is a fresh SilentCapture.
                                // Without a microphone the factory is left empty, and starting to
                                // listen then ends in a microphone error.
                                return std::make_unique<SilentCapture>();
                              })
                                                         : CaptureFactory(),
                              .routes = {}}) {
    // Built in the constructor's body, once all the members it refers to exist. Its callbacks
    // capture `this`, so an App has to stay where it was constructed.
    controller = std::make_unique<AppController>(AppControllerServices{
        .web = web,
        .engine = engine,
        .inbox = inbox,
        .autostart = autostart,
        .notifier = notifier,
        .micDevice = mic,
        .listenItem = indicator,
        .paths = {"/opt/p/bin/pellomar-mcp", inbox.markdown(), "/opt/p/share/mic.conf",
                  "pellomar-fetch-models", "restart the server"},
        .feed = std::move(feed),
        .debug = debug,
        .log =
            [this](LogLevel level, std::string_view line) {
              (level == LogLevel::error ? errors : logged).emplace_back(line);
            },
        .newId = [] { return std::string("FRESH-ID"); },
        .strictLocked = strictLocked,
        .lowLatency = lowLatency,
        .settings = &settings,
        .window = {.hide = [this] { windowCalls.push_back("hide"); },
                   .quit = [this] { windowCalls.push_back("quit"); },
                   .trayHost = [this] { return trayHost; }},
        .openFile = [this](const fs::path& file) -> std::optional<Error> {
          opened.push_back(file);
          return std::nullopt;
        },
        .demoDataHome = std::move(demoDataHome),
        .clock = [this] { return clock; }});
    // Time stands still for the scheduler, so whether a reminder lies ahead does not depend on the
    // day the tests run.
    reminders = std::make_unique<ReminderScheduler>(
        data / "reminders.json", timers, [] { return 1750239000.0; },
        [this](const Reminder& r, const std::optional<Error>& e) {
          controller->showReminder(r, e);
        });
    // Controller and scheduler need each other: the scheduler reports due reminders to the
    // controller, and the controller passes it the page's schedule and cancel commands. So the
    // controller is made first and given the scheduler afterwards.
    controller->setReminders(*reminders);
  }

  // Posts a page message and runs what it set off on the engine.
  void page(const json& message) {
    // The message is handled on this thread, but the engine may finish its part later; without
    // settling, a test could look at the messages before the answer is there.
    web.receive(message);
    settle();
  }
  // Waits until the engine reports itself idle, running the main loop meanwhile because the
  // engine's events arrive through it. A failed ASSERT leaves only this function, not the test
  // that called it, so after a timeout of 30 seconds the test goes on with the failure recorded
  // and the loop undrained.
  void settle() {
    bool idle = false;
    engine.whenIdle([&] { idle = true; });
    ASSERT_TRUE(loop.runUntil([&] { return idle; }, std::chrono::seconds(30)));
    // Capture starts on the main thread, after the pipeline queue has gone idle.
    loop.drain();
  }
  // The messages' kinds alone, in order of delivery, for tests where sequence matters more than
  // content.
  std::vector<std::string> types() const {
    std::vector<std::string> t;
    for (const json& m : view.delivered) t.push_back(m["type"]);
    return t;
  }
};

// A copy of the fragment the server has not loaded yet is an install that waits for the
// server's restart: the page says so rather than offer a second copy.
TEST(AppController, AMicWaitingForTheServersRestartIsPendingNotMissing) {
  App app;
  app.page({{"cmd", "loaded"}});
  EXPECT_EQ(app.view.delivered.back()["paths"]["micPending"], false);
  app.mic.copied = true;
  app.page({{"cmd", "loaded"}});
  // Refers into the list of delivered messages, so it is good only until the next delivery, which
  // may move the list's elements.
  const json& paths = app.view.delivered.back()["paths"];
  // Stays false in both answers: a copied fragment is reported through `micPending` alone, never
  // as an installed microphone.
  EXPECT_EQ(paths["micInstalled"], false);
  EXPECT_EQ(paths["micPending"], true);
  EXPECT_EQ(paths["micRestart"], "restart the server");
}

// An error raised before the page has loaded is held back, then delivered ahead of the "native"
// message that answers "loaded".
TEST(AppController, TheNativeMessageBeforeTheModelsLoad) {
  App app;
  app.controller->forward(engine_event::Error{engine_event::ErrorKind::other, "early"});
  app.page({{"cmd", "loaded"}});
  ASSERT_EQ(app.types(), (std::vector<std::string>{"error", "native"}));
  EXPECT_EQ(app.view.delivered[0], (json{{"type", "error"}, {"text", "early"}, {"kind", "other"}}));
  // The whole message is compared, so a field added to or dropped from it has to be changed here
  // as well. The inbox path and the version are spliced in because they differ between runs and
  // builds; key order makes no difference to the comparison.
  EXPECT_EQ(app.view.delivered[1],
            json::parse(R"({"type": "native", "platform": "linux", "listening": false,
              "enrolled": false, "strict": false, "strictLocked": false, "lowLatency": false,
              "lowLatencyRunning": false, "lowLatencyLocked": false, "autostart": false,
              "agents": [],
              "paths": {"mcp": "/opt/p/bin/pellomar-mcp", "inbox": ")" +
                        app.inbox.markdown().string() + R"(",
                "micDriver": "/opt/p/share/mic.conf", "fetchModels": "pellomar-fetch-models",
                "micInstalled": false, "micPending": false, "micRestart": "restart the server"},
              "version": ")" +
                        std::string(version()) + R"(",
              "licences": [{"part": "pellomar", "licence": "none yet: all rights reserved"},
                {"part": "sherpa-onnx", "licence": "Apache-2.0"},
                {"part": "ONNX Runtime", "licence": "MIT"}]})"));

  // The events tell whether the voiceprint counts as enrolled; agents are read afresh.
  ASSERT_TRUE(replaceFile(app.data / "agents.json", R"({"desk": "2025-06-18T09:30:00.000Z"})"));
  // The engine here has no voiceprint of its own, so these events alone decide what the next
  // "native" message says about enrolment.
  app.controller->forward(engine_event::Ready{true, 30});
  app.page({{"cmd", "loaded"}});
  EXPECT_EQ(app.view.delivered.back()["enrolled"], true);
  app.controller->forward(engine_event::Ready{false, 0});
  // Follows a Ready that said "not enrolled": Enrolled by itself must turn the answer to true,
  // without another Ready.
  app.controller->forward(engine_event::Enrolled{9});
  app.page({{"cmd", "loaded"}});
  EXPECT_EQ(app.view.delivered.back()["enrolled"], true);
  EXPECT_EQ(app.view.delivered.back()["agents"], app.inbox.agents());
}

// Anything but a boolean false starts listening: a missing "on", the string "false" and the number
// 0 all count as start. A page that wants to stop has to send a real false.
TEST(AppController, ListenTakesOnlyABooleanFalseForStop) {
  App app(true);
  app.page({{"cmd", "loaded"}});
  app.page({{"cmd", "listen"}});
  EXPECT_TRUE(app.engine.listening());
  app.view.delivered.clear();
  // Already listening: nothing changes, nothing is sent.
  app.page({{"cmd", "listen"}, {"on", true}});
  app.page({{"cmd", "listen"}});
  EXPECT_TRUE(app.view.delivered.empty());
  app.page({{"cmd", "listen"}, {"on", "false"}});
  EXPECT_TRUE(app.engine.listening());
  app.page({{"cmd", "listen"}, {"on", 0}});
  EXPECT_TRUE(app.engine.listening());
  app.page({{"cmd", "listen"}, {"on", false}});
  EXPECT_FALSE(app.engine.listening());
  app.page({{"cmd", "listen"}});
  EXPECT_TRUE(app.engine.listening());
  // Two messages for the stop and the restart; the first start's message was cleared above, and
  // the commands that changed nothing sent none. The check marks below were not cleared, so they
  // hold all three changes.
  EXPECT_EQ(app.types(), (std::vector<std::string>{"listening", "listening"}));
  // The menu's check mark follows the engine's events.
  EXPECT_EQ(app.indicator.marks, (std::vector<bool>{true, false, true}));

  app.controller->toggleListening();
  // toggleListening is the tray item's way in and does not pass through page(), so the wait for
  // the engine has to be asked for here.
  app.settle();
  EXPECT_FALSE(app.engine.listening());
  EXPECT_EQ(app.indicator.marks.back(), false);
}

TEST(AppController, WithoutAMicrophoneTheCheckMarkStaysOff) {
  App app;
  app.page({{"cmd", "loaded"}});
  app.controller->toggleListening();
  app.settle();
  // No "listening" event ever came, so the mark was not set even once, not even to off. The
  // attempt shows up as an error on the page instead.
  EXPECT_TRUE(app.indicator.marks.empty());
  ASSERT_EQ(app.types().back(), "error");
  // Only the start of the text is fixed; what follows is the reason the engine gives.
  EXPECT_TRUE(app.view.delivered.back()["text"].get<std::string>().starts_with(
      "the microphone did not start: "));
  EXPECT_EQ(app.view.delivered.back()["kind"], "microphone");
}

// The page tells errors apart by their kind alone, each of them named; the text goes as it is.
TEST(AppController, EveryErrorTellsThePageItsKind) {
  using engine_event::ErrorKind;
  const std::pair<ErrorKind, const char*> kinds[] = {
      {ErrorKind::models, "models"},         {ErrorKind::microphone, "microphone"},
      {ErrorKind::soundFile, "sound_file"},  {ErrorKind::autostart, "autostart"},
      {ErrorKind::enrollment, "enrollment"}, {ErrorKind::other, "other"}};
  App app;
  app.page({{"cmd", "loaded"}});
  for (const auto& [kind, name] : kinds) {
    // The same text goes out under each kind, and it speaks of the models even when the kind is
    // the microphone. The kind therefore has to come from the event and cannot be worked out from
    // the words.
    app.controller->forward(engine_event::Error{kind, "could not load the speech models: x"});
    EXPECT_EQ(
        app.view.delivered.back(),
        (json{{"type", "error"}, {"text", "could not load the speech models: x"}, {"kind", name}}));
  }
  // The byte e9 alone is not valid UTF-8, and writing it as JSON throws by default. It is replaced
  // by U+FFFD on the way out, so the message still reaches the page with the rest of its text
  // intact.
  app.controller->forward(engine_event::Error{ErrorKind::soundFile, "could not read caf\xe9.wav"});
  EXPECT_EQ(app.view.delivered.back()["text"], "could not read caf\uFFFD.wav");
}

TEST(AppController, TeachRecordsForTheEngineAndItsProgressGoesToThePage) {
  App app(true);
  app.page({{"cmd", "loaded"}});
  app.view.delivered.clear();
  // No models loaded here: the recording ends at once with their error, no microphone opened.
  app.page({{"cmd", "teach"}});
  EXPECT_FALSE(app.engine.recording());
  ASSERT_EQ(app.types(), (std::vector<std::string>{"error"}));
  EXPECT_EQ(app.view.delivered.back()["kind"], "models");
  EXPECT_FALSE(app.engine.listening());
  app.page({{"cmd", "teach"}, {"on", false}});
  // Stopping when nothing is being recorded is silent: the one message is still the error from the
  // attempt before.
  EXPECT_EQ(app.types().size(), 1u);

  // `teachSeconds` reaches the page as "needed", 25 here, beside the seconds recorded so far.
  app.controller->forward(engine_event::Recording{12.5, AppController::teachSeconds});
  EXPECT_EQ(app.view.delivered.back(),
            (json{{"type", "recording"}, {"seconds", 12.5}, {"needed", 25.0}}));
}

TEST(AppController, ReadyAndStrictSayWhatTheVoiceIsLearnedFrom) {
  App app;
  app.page({{"cmd", "loaded"}});
  app.controller->forward(engine_event::Ready{false, 3});
  // Ready carries no "needed" figure; the controller adds it from the mode in force, 20 seconds
  // normally and 36 in strict mode. The event's second value becomes "learned".
  EXPECT_EQ(app.view.delivered.back(),
            (json{{"type", "ready"}, {"enrolled", false}, {"learned", 3.0}, {"needed", 20.0}}));
  // Strict mode learns from the election's own figure, and "ready" follows the mode.
  app.page({{"cmd", "strict"}, {"on", true}});
  EXPECT_EQ(app.view.delivered.back(),
            (json{{"type", "strict"}, {"on", true}, {"locked", false}, {"needed", 36.0}}));
  // The same event as before the switch now goes out with 36, so the figure must be looked up for
  // each message and not remembered from the first.
  app.controller->forward(engine_event::Ready{true, 0});
  EXPECT_EQ(app.view.delivered.back()["needed"], 36.0);
  app.page({{"cmd", "strict"}, {"on", false}});
  EXPECT_EQ(app.view.delivered.back()["needed"], 20.0);
  // The engine's progress already carries its figure, as it always has.
  app.controller->forward(engine_event::EnrollProgress{5, 20});
  EXPECT_EQ(app.view.delivered.back(),
            (json{{"type", "enroll_progress"}, {"seconds", 5.0}, {"needed", 20.0}}));
}

// Strict mode is both applied to the running engine and written to the settings. The page gets a
// single answer that states the mode in force, rather than an echo of what it asked for.
TEST(AppController, StrictIsKeptAndAnsweredOnceTheEngineHasSwitched) {
  App app;
  app.page({{"cmd", "loaded"}});
  app.view.delivered.clear();
  app.page({{"cmd", "strict"}, {"on", true}});
  EXPECT_EQ(
      app.view.delivered,
      (std::vector<json>{{{"type", "strict"}, {"on", true}, {"locked", false}, {"needed", 36.0}}}));
  EXPECT_EQ(app.settings.strict(), true);
  // The mask leaves just the nine read, write and execute bits. The file has to be readable and
  // writable by its owner and by nobody else.
  EXPECT_EQ(fs::status(app.data / "settings.json").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  app.page({{"cmd", "loaded"}});
  EXPECT_EQ(app.view.delivered.back()["strict"], true);

  // Only a boolean false turns it off, as with the other switches.
  app.page({{"cmd", "strict"}, {"on", "no"}});
  EXPECT_EQ(app.view.delivered.back()["on"], true);
  app.page({{"cmd", "strict"}, {"on", false}});
  EXPECT_EQ(app.view.delivered.back(),
            (json{{"type", "strict"}, {"on", false}, {"locked", false}, {"needed", 20.0}}));
  EXPECT_EQ(app.settings.strict(), false);

  // A choice that cannot be kept still switches now, and says so.
  fs::remove(app.data / "settings.json");
  // A folder that is not empty now stands where the file should go, so the settings cannot be
  // written there.
  fs::create_directories(app.data / "settings.json" / "kept");
  app.view.delivered.clear();
  app.page({{"cmd", "strict"}, {"on", true}});
  // The error comes first and the answer second, and the answer says "on": the engine has switched
  // although the choice will be gone at the next start.
  EXPECT_EQ(app.types(), (std::vector<std::string>{"error", "strict"}));
  EXPECT_EQ(app.view.delivered.front()["kind"], "other");
  EXPECT_EQ(app.view.delivered.back()["on"], true);
}

TEST(AppController, StrictFromTheEnvironmentIsLocked) {
  // The fourth argument sets strict mode in the engine's own configuration and also tells the
  // controller that it is locked; one without the other would let the page and the engine
  // disagree.
  App app(false, {}, false, true);
  app.page({{"cmd", "loaded"}});
  EXPECT_EQ(app.view.delivered.back()["strict"], true);
  EXPECT_EQ(app.view.delivered.back()["strictLocked"], true);
  app.view.delivered.clear();
  app.page({{"cmd", "strict"}, {"on", false}});
  // The request is still answered, with the state that holds: on and locked. The page can set its
  // switch back from that.
  EXPECT_EQ(
      app.view.delivered,
      (std::vector<json>{{{"type", "strict"}, {"on", true}, {"locked", true}, {"needed", 36.0}}}));
  // A refused choice leaves no trace in the settings, so it cannot take effect at a later start
  // without the lock.
  EXPECT_FALSE(fs::exists(app.data / "settings.json"));
}

TEST(AppController, TheLowLatencyChoiceIsKeptForTheNextStart) {
  App app;
  app.page({{"cmd", "loaded"}});
  app.page({{"cmd", "lowLatency"}, {"on", true}});
  // "on" is the kept choice and "running" is what this process started with. They differ here
  // because the choice does not reach the running engine, unlike strict mode.
  EXPECT_EQ(app.view.delivered.back(),
            (json{{"type", "lowLatency"}, {"on", true}, {"running", false}, {"locked", false}}));
  EXPECT_EQ(app.settings.lowLatency(), true);
  // Absent, not false: saving one choice must not write a default for the other.
  EXPECT_EQ(app.settings.strict(), std::nullopt);  // the other choice untouched
  app.page({{"cmd", "loaded"}});
  EXPECT_EQ(app.view.delivered.back()["lowLatency"], true);
  EXPECT_EQ(app.view.delivered.back()["lowLatencyRunning"], false);

  // A choice that cannot be kept is not taken: nothing would change at the next start.
  fs::remove(app.data / "settings.json");
  fs::create_directories(app.data / "settings.json" / "kept");
  app.view.delivered.clear();
  app.page({{"cmd", "lowLatency"}, {"on", false}});
  EXPECT_EQ(app.types(), (std::vector<std::string>{"error", "lowLatency"}));
  // The choice kept earlier still stands, so the page is told "on" although it asked for off.
  // Strict mode goes the other way when saving fails, since it can at least switch at once.
  EXPECT_EQ(app.view.delivered.back()["on"], true);
}

TEST(AppController, TheLowLatencyGateFromTheEnvironmentIsLocked) {
  // Running and locked come from the start-up arguments, with nothing kept in the settings. The
  // page's "off" is answered with the gate still on, and no settings file is made.
  App locked(false, {}, false, false, std::nullopt, {.running = true, .locked = true});
  locked.page({{"cmd", "loaded"}});
  EXPECT_EQ(locked.view.delivered.back()["lowLatencyLocked"], true);
  locked.page({{"cmd", "lowLatency"}, {"on", false}});
  EXPECT_EQ(locked.view.delivered.back(),
            (json{{"type", "lowLatency"}, {"on", true}, {"running", true}, {"locked", true}}));
  EXPECT_FALSE(fs::exists(locked.data / "settings.json"));
}

TEST(AppController, InboxCommands) {
  App app;
  // An item has to be a JSON object. A string, an array, null and, below, a missing item are
  // dropped before storage, so not even an empty file appears.
  for (json item : {json("a string"), json::array({1, 2}), json(nullptr)})
    app.page({{"cmd", "inbox_add"}, {"item", item}});
  app.page({{"cmd", "inbox_add"}});
  EXPECT_FALSE(fs::exists(app.inbox.jsonl()));
  json packet = {{"id", "p1"}, {"summary", "buy milk"}, {"ts", "2025-06-18T09:30:00.000Z"}};
  app.page({{"cmd", "inbox_add"}, {"item", packet}});
  // One packet is one line: its JSON followed by a newline, with nothing added to what the page
  // sent.
  EXPECT_EQ(readFile(app.inbox.jsonl()), packet.dump() + "\n");
  EXPECT_TRUE(fs::exists(app.inbox.markdown()));
  app.page({{"cmd", "inbox_clear"}});
  EXPECT_FALSE(fs::exists(app.inbox.jsonl()));
  EXPECT_FALSE(fs::exists(app.inbox.markdown()));
}

TEST(AppController, DeleteAndSearchAnswerThePageAndOpenTakesNoPath) {
  App app;
  app.page({{"cmd", "loaded"}});
  for (const char* id : {"p1", "p2"})
    app.page(
        {{"cmd", "inbox_add"}, {"item", {{"id", id}, {"summary", std::string("milk ") + id}}}});
  app.view.delivered.clear();
  // Deleting twice is harmless: the first answer says true, the second false as p1 is gone. An id
  // that is not a string is read as empty and deletes nothing, but is answered too, so the page is
  // not left waiting.
  app.page({{"cmd", "inbox_delete"}, {"id", "p1"}});
  app.page({{"cmd", "inbox_delete"}, {"id", "p1"}});
  app.page({{"cmd", "inbox_delete"}, {"id", 7}});
  EXPECT_EQ(app.view.delivered,
            (std::vector<json>{{{"type", "inbox_deleted"}, {"id", "p1"}, {"deleted", true}},
                               {{"type", "inbox_deleted"}, {"id", "p1"}, {"deleted", false}},
                               {{"type", "inbox_deleted"}, {"id", ""}, {"deleted", false}}}));
  app.view.delivered.clear();
  // The search ignores case, and the answer repeats the query as typed so the page can match
  // answers to queries. p1 would have matched as well, had it not been deleted above.
  app.page({{"cmd", "inbox_search"}, {"q", "MILK"}});
  ASSERT_EQ(app.view.delivered.size(), 1u);
  EXPECT_EQ(app.view.delivered[0]["type"], "inbox_found");
  EXPECT_EQ(app.view.delivered[0]["q"], "MILK");
  EXPECT_EQ(app.view.delivered[0]["packets"],
            json::array({{{"id", "p2"}, {"summary", "milk p2"}}}));
  // The page does not get to choose which file is opened: the "path" it sends is ignored and the
  // inbox's markdown file is opened.
  app.page({{"cmd", "open_inbox"}, {"path", "/etc/passwd"}});
  EXPECT_EQ(app.opened, std::vector<fs::path>{app.inbox.markdown()});
}

// Closing hides the window only while a tray item can bring it back.
TEST(AppController, CloseHidesWithATrayHostElseQuitsOrAsksWhileListening) {
  // A tray host decides by itself, whatever the other two say. Without one, closing means
  // quitting, except while listening with a loaded page. The last row quits even while listening,
  // because the question is put by the page and an unloaded page cannot ask it.
  struct Case {
    bool trayHost, listening, loaded;
    CloseAction action;
  } cases[] = {{true, true, true, CloseAction::hide},
               {true, false, false, CloseAction::hide},
               {false, false, true, CloseAction::quit},
               {false, true, true, CloseAction::ask},
               {false, true, false, CloseAction::quit}};
  for (const Case& c : cases)
    EXPECT_EQ(closeAction(c.trayHost, c.listening, c.loaded), c.action)
        << c.trayHost << c.listening << c.loaded;

  App app(true);
  app.page({{"cmd", "loaded"}});
  app.page({{"cmd", "close"}});
  app.trayHost = false;
  app.controller->closeWindow();
  EXPECT_EQ(app.windowCalls, (std::vector<std::string>{"hide", "quit"}));
  // Listening without a tray host is the one case that asks: the page gets "quit_asked" and the
  // window stays until the page answers with "quit".
  app.page({{"cmd", "listen"}});
  app.view.delivered.clear();
  app.controller->closeWindow();
  EXPECT_EQ(app.view.delivered, (std::vector<json>{{{"type", "quit_asked"}}}));
  app.page({{"cmd", "quit"}});
  EXPECT_EQ(app.windowCalls.back(), "quit");
}

// Without models listening cannot work: neither the page nor the tray item starts it, so the
// models' error is not buried under the microphone's.
TEST(AppController, NoListeningUntilTheModelsLoad) {
  App app(true);
  app.page({{"cmd", "loaded"}});
  // From here until a Ready event, both ways of starting to listen do nothing. The microphone is
  // there, so it is the models' error alone that holds them back.
  app.controller->forward(engine_event::Error{engine_event::ErrorKind::models, "no models"});
  app.page({{"cmd", "listen"}});
  app.controller->toggleListening();
  app.settle();
  EXPECT_FALSE(app.engine.listening());
  EXPECT_EQ(app.types().back(), "error");
  // Ready lifts the block whether or not a voice is enrolled, and the next "listen" works without
  // a restart.
  app.controller->forward(engine_event::Ready{false, 0});
  app.page({{"cmd", "listen"}});
  EXPECT_TRUE(app.engine.listening());
}

// The demo says so, names its own data home for agents, and writes no autostart entry.
TEST(AppController, TheDemoTouchesNothingOfTheOwners) {
  App app(false, {}, false, false, fs::path("/tmp/demo/data"));
  app.page({{"cmd", "loaded"}});
  EXPECT_EQ(app.view.delivered.back()["demo"], (json{{"dataHome", "/tmp/demo/data"}}));
  // The demo swallows the command before it reaches the autostart service, so the owner's login
  // entry is neither written nor removed.
  app.page({{"cmd", "autostart"}, {"on", true}});
  EXPECT_TRUE(app.autostart.calls.empty());

  App owner;
  owner.page({{"cmd", "loaded"}});
  // The key is left out altogether rather than sent as null or false, so its presence is what
  // marks a demo.
  EXPECT_FALSE(owner.view.delivered.back().contains("demo"));
}

// Every packet not stored is told to the page, which keeps it; why is said once until a packet
// is stored again.
TEST(AppController, APacketNotStoredIsToldToThePage) {
  App app;
  app.page({{"cmd", "loaded"}});
  app.view.delivered.clear();
  fs::create_directory(app.data / "inbox.md");  // where no block can go
  for (const char* id : {"p1", "p2"})
    app.page({{"cmd", "inbox_add"}, {"item", {{"id", id}, {"summary", "milk"}}}});
  // The first packet brings the reason and its own failure; the second brings only its failure, as
  // the reason was already said. Both failures carry their packet's id, which tells the page what
  // to keep.
  ASSERT_EQ(app.types(), (std::vector<std::string>{"error", "inbox_failed", "inbox_failed"}));
  const std::string text = app.view.delivered[0]["text"];
  EXPECT_EQ(text,
            "a packet was not stored in " + (app.data / "inbox.md").string() + ": Is a directory");
  EXPECT_EQ(app.view.delivered[0]["kind"], "other");
  EXPECT_EQ(app.view.delivered[2], (json{{"type", "inbox_failed"}, {"id", "p2"}, {"text", text}}));
  EXPECT_EQ(readFile(app.inbox.jsonl()), "");  // neither file has them
  fs::remove(app.data / "inbox.md");
  app.view.delivered.clear();
  app.page({{"cmd", "inbox_add"}, {"item", {{"id", "p1"}, {"summary", "milk"}}}});
  EXPECT_EQ(app.types(), std::vector<std::string>{"inbox_stored"});
}

TEST(AppController, AutostartReportsOnlyItsFailure) {
  App app;
  app.page({{"cmd", "loaded"}});
  app.view.delivered.clear();
  // A missing "on" and the string "no" both enable, and only a boolean false disables, hence true,
  // true, false. Success is silent; the page hears of failures alone.
  app.page({{"cmd", "autostart"}});
  app.page({{"cmd", "autostart"}, {"on", "no"}});
  app.page({{"cmd", "autostart"}, {"on", false}});
  EXPECT_EQ(app.autostart.calls, (std::vector<bool>{true, true, false}));
  EXPECT_TRUE(app.view.delivered.empty());
  app.autostart.failure =
      Error{ErrorKind::autostart, "open at login: /home/o/.config/autostart: Permission denied"};
  app.page({{"cmd", "autostart"}, {"on", true}});
  EXPECT_EQ(app.view.delivered, (std::vector<json>{{{"type", "error"},
                                                    {"text",
                                                     "open at login: /home/o/.config/autostart: "
                                                     "Permission denied"},
                                                    {"kind", "autostart"}}}));
  // A folder named in no UTF-8 still makes a message the page can read.
  app.autostart.failure = Error{
      ErrorKind::autostart, "open at login: /home/caf\xe9/.config/autostart: Permission denied"};
  app.page({{"cmd", "autostart"}, {"on", true}});
  EXPECT_EQ(app.view.delivered.back()["text"],
            "open at login: /home/caf\uFFFD/.config/autostart: Permission denied");
}

TEST(AppController, RemindersReachThePageEvenWithoutANotificationService) {
  App app;
  app.page({{"cmd", "loaded"}});
  app.view.delivered.clear();
  app.notifier.works = false;
  // Faulty fields do not lose a reminder. A missing or non-string id is replaced by one from
  // `newId`, and a missing or non-string body becomes empty. None of the three has a usable time,
  // yet each is stored and gets its turn.
  app.page({{"cmd", "schedule"}, {"body", "water the plants"}});
  app.page({{"cmd", "schedule"}, {"id", "r2"}, {"at", 5}});  // "at" of the wrong type
  app.page({{"cmd", "schedule"}, {"id", 7}, {"body", false}});
  // The timers do not fire by themselves here, so their work is run by hand, in the order it was
  // scheduled.
  for (auto& due : app.timers.due) due();
  EXPECT_EQ(app.notifier.shown,
            (std::vector<std::string>{"pellomar reminder | water the plants",
                                      "pellomar reminder | ", "pellomar reminder | "}));
  // The page gets "reminder_fired" even though the notifier refused each one. The first and third
  // share an id but both are expected, so the later one does not displace the earlier.
  EXPECT_EQ(app.view.delivered,
            (std::vector<json>{
                {{"type", "reminder_stored"}, {"id", "FRESH-ID"}},
                {{"type", "reminder_stored"}, {"id", "r2"}},
                {{"type", "reminder_stored"}, {"id", "FRESH-ID"}},
                {{"type", "reminder_fired"}, {"id", "FRESH-ID"}, {"body", "water the plants"}},
                {{"type", "reminder_fired"}, {"id", "r2"}, {"body", ""}},
                {{"type", "reminder_fired"}, {"id", "FRESH-ID"}, {"body", ""}}}));
  // A cancel without an id, or for one that is not pending, must be taken without throwing.
  app.page({{"cmd", "cancel"}});
  app.page({{"cmd", "cancel"}, {"id", "not-pending"}});
}

TEST(AppController, AReminderNotStoredIsToldToThePage) {
  App app;
  app.page({{"cmd", "loaded"}});
  app.view.delivered.clear();
  // Neither the list nor its journal can be written.
  fs::create_directory(app.data / "reminders.json");
  fs::create_directory(app.data / "reminders.json.journal");
  app.page({{"cmd", "schedule"}, {"id", "r1"}, {"at", "2025-06-19T09:30:00Z"}, {"body", "tea"}});
  // The error is for the user to read, and "reminder_failed" names the reminder so the page can
  // act on it. Both carry the same text.
  ASSERT_EQ(app.types(), (std::vector<std::string>{"error", "reminder_failed"}));
  const std::string text = app.view.delivered[0]["text"];
  // rfind from position 0 finds the text only at the very start, so this checks a prefix; the rest
  // names the file and differs from run to run.
  EXPECT_EQ(text.rfind("the reminder \"tea\" could not be saved: could not write ", 0), 0u) << text;
  EXPECT_EQ(app.view.delivered[0]["kind"], "other");
  EXPECT_EQ(app.view.delivered[1],
            (json{{"type", "reminder_failed"}, {"id", "r1"}, {"text", text}}));
  // A reminder reported as not stored is not kept in memory either; otherwise it could still fire
  // after the page was told it failed.
  EXPECT_EQ(app.reminders->pendingCount(), 0u);
}

// Every command that stores something is answered: stored, or not and why.
TEST(AppController, EveryStoringCommandIsAnsweredWithWhetherItWasStored) {
  App app;
  app.page({{"cmd", "loaded"}});
  app.view.delivered.clear();
  app.page({{"cmd", "inbox_add"}, {"item", {{"id", "p1"}, {"summary", "milk"}}}});
  app.page({{"cmd", "schedule"}, {"id", "r1"}, {"at", "2025-06-19T09:30:00Z"}, {"body", "tea"}});
  app.page({{"cmd", "cancel"}, {"id", "r1"}});
  EXPECT_EQ(app.view.delivered,
            (std::vector<json>{{{"type", "inbox_stored"}, {"id", "p1"}},
                               {{"type", "reminder_stored"}, {"id", "r1"}},
                               {{"type", "reminder_cancelled"}, {"id", "r1"}}}));

  app.page({{"cmd", "schedule"}, {"id", "r2"}, {"at", "2025-06-19T09:30:00Z"}, {"body", "tea"}});
  // r2 is stored while the journal can still be written. Swapping the journal for a folder
  // afterwards makes the cancel the first write to fail.
  fs::remove(app.data / "reminders.json.journal");
  fs::create_directory(app.data / "reminders.json.journal");
  app.view.delivered.clear();
  app.page({{"cmd", "cancel"}, {"id", "r2"}});
  ASSERT_EQ(app.types(), (std::vector<std::string>{"error", "cancel_failed"}));
  const std::string text = app.view.delivered[0]["text"];
  EXPECT_EQ(app.view.delivered[1], (json{{"type", "cancel_failed"}, {"id", "r2"}, {"text", text}}));
}

TEST(AppController, RemindersThatCouldNotBeReadAreSaidOnceToThePage) {
  App app;
  ASSERT_TRUE(replaceFile(app.data / "reminders.json", "{\"pending\": [tor"));
  // Restoring runs before the page has loaded, so the failure has to be remembered until there is
  // a page to tell.
  app.reminders->restore();
  app.page({{"cmd", "loaded"}});
  app.page({{"cmd", "loaded"}});
  // The error follows the first "native" and is not repeated after the second, so reloading the
  // page does not raise it again.
  ASSERT_EQ(app.types(), (std::vector<std::string>{"native", "error", "native"}));
  EXPECT_NE(app.view.delivered[1]["text"].get<std::string>().find(
                "reminders.json.unreadable: the reminders in it will not be shown"),
            std::string::npos);
}

TEST(AppController, FeedOnceAtTheFirstReady) {
  App app(false, {"a.wav", "b.wav"}, true);
  app.page({{"cmd", "loaded"}});
  // The first Ready starts the feeding and the second does not repeat it. Neither file exists, so
  // each one fed shows up as exactly one error, which makes the feeding countable without models.
  app.controller->forward(engine_event::Ready{false, 0});
  app.settle();
  app.controller->forward(engine_event::Ready{false, 0});
  app.settle();
  app.controller->forward(engine_event::Level{0.5f});
  // Fed a then b, once; "ready" went out before the feeding's own events.
  EXPECT_EQ(app.types(),
            (std::vector<std::string>{"native", "ready", "error", "error", "ready", "level"}));
  EXPECT_EQ(app.view.delivered[2]["text"], "could not read a.wav");
  EXPECT_EQ(app.view.delivered[3]["text"], "could not read b.wav");
  EXPECT_EQ(app.view.delivered[3]["kind"], "sound_file");
  // A debug line per event but levels, as the engine's event prints: without what the page's
  // message adds.
  EXPECT_EQ(app.logged, (std::vector<std::string>{
                            R"(event: {"enrolled":false,"learned":0.0,"type":"ready"})",
                            R"(event: {"text":"could not read a.wav","type":"error"})",
                            R"(event: {"text":"could not read b.wav","type":"error"})",
                            R"(event: {"enrolled":false,"learned":0.0,"type":"ready"})"}));
  // The errors the page showed are kept for the log file too, debugging or not.
  EXPECT_EQ(app.errors, (std::vector<std::string>{"could not read a.wav", "could not read b.wav"}));
}

// Levels as the engine gives them, one per capture block, reach the page at the meter's pace,
// the same in content; none while the window is hidden, and the latest once it is shown. The
// speech mark likewise: only drawn, so a hidden window gets its latest state on showing.
TEST(AppController, LevelsGoAtTheMetersPaceAndNotToAHiddenWindow) {
  App app(true);
  app.page({{"cmd", "loaded"}});
  app.page({{"cmd", "listen"}});
  ASSERT_TRUE(app.engine.listening());
  app.view.delivered.clear();
  // Takes the levels out and empties the list, other messages included, so the next step starts
  // from nothing.
  auto levels = [&] {
    std::vector<json> found;
    for (const json& m : app.view.delivered)
      if (m["type"] == "level") found.push_back(m);
    app.view.delivered.clear();
    return found;
  };
  // 120 levels a twelfth of a second apart span ten seconds of the test's clock, so about ten
  // times `levelsPerSecond` should get through. The margin of 2 allows for the first level and for
  // rounding at the edges.
  for (int i = 0; i < 120; ++i, app.clock += 1.0 / 12)
    app.controller->forward(engine_event::Level{0.5f});
  auto paced = levels();
  EXPECT_NEAR(static_cast<double>(paced.size()), 10 * AppController::levelsPerSecond, 2);
  EXPECT_EQ(paced.front(), (json{{"type", "level"}, {"rms", 0.5}}));

  app.controller->setWindowShown(false);
  for (int i = 0; i < 120; ++i, app.clock += 1.0 / 12)
    app.controller->forward(engine_event::Level{0.25f});
  // On, off and on again while hidden: only the last state is owed, so showing the window brings
  // one "speech" message and not three.
  app.controller->forward(engine_event::Speech{true});
  app.controller->forward(engine_event::Dropped{1.0, 2.0, true});
  app.controller->forward(engine_event::Speech{false});
  app.controller->forward(engine_event::Speech{true});
  // What the page keeps still goes: it counts and makes packets while hidden.
  EXPECT_EQ(app.types(), (std::vector<std::string>{"dropped"}));
  app.view.delivered.clear();
  app.controller->setWindowShown(true);
  // What is owed is sent on showing, the speech mark before the level. The level is the latest,
  // 0.25, and not the 0.5 sent before hiding.
  EXPECT_EQ(app.view.delivered, (std::vector<json>{{{"type", "speech"}, {"on", true}},
                                                   {{"type", "level"}, {"rms", 0.25}}}));
  app.view.delivered.clear();
  // Shown, the marks go as they come, and nothing is owed twice.
  app.controller->forward(engine_event::Speech{false});
  // Showing a window that is already shown must send nothing: what was owed went out the first
  // time.
  app.controller->setWindowShown(true);
  EXPECT_EQ(app.view.delivered, (std::vector<json>{{{"type", "speech"}, {"on", false}}}));
  app.view.delivered.clear();

  // Stopped while hidden: the page's meter is at rest, and no old level or mark is owed.
  app.controller->setWindowShown(false);
  app.controller->forward(engine_event::Level{0.5f});
  app.controller->forward(engine_event::Speech{true});
  // Stopping discards the level and the mark held back while hidden. The "listening" message
  // itself is not held back, so it is the only one found once the window is shown.
  app.page({{"cmd", "listen"}, {"on", false}});
  app.controller->setWindowShown(true);
  EXPECT_EQ(app.types(), (std::vector<std::string>{"listening"}));
}

TEST(AppController, FeedFileTakesARelativePathAgainstTheWorkingFolder) {
  App app;
  app.page({{"cmd", "feed_file"}});
  app.page({{"cmd", "feed_file"}, {"path", 3}});
  EXPECT_TRUE(app.view.delivered.empty());
  app.page({{"cmd", "feed_file"}, {"path", "relative/missing.wav"}});
  app.page({{"cmd", "loaded"}});
  // Errors raised before loading are delivered first, so this being the front message shows that
  // the two commands without a usable path left none behind. The text gives the file's name
  // without its folder.
  EXPECT_EQ(app.view.delivered.front()["text"], "could not read missing.wav");
}

TEST(AppController, AgentsAreSentWhenTheListChanges) {
  App app;
  app.page({{"cmd", "loaded"}});
  app.view.delivered.clear();
  app.controller->pollAgents();  // empty, as last sent
  EXPECT_TRUE(app.view.delivered.empty());
  auto agents = [&](const std::string& list) {
    ASSERT_TRUE(replaceFile(app.data / "agents.json", list));
    app.controller->pollAgents();
  };
  // The names go out with the latest seen first: desk at 09:30 comes before laptop at 09:00. The
  // next list holds the same times written in another order and sends nothing. The third swaps the
  // times, so laptop moves to the front and the names are sent again.
  agents(R"({"desk": "2025-06-18T09:30:00.000Z", "laptop": "2025-06-18T09:00:00.000Z"})");
  agents(R"({"laptop": "2025-06-18T09:00:00.000Z", "desk": "2025-06-18T09:30:00.000Z"})");
  agents(R"({"desk": "2025-06-18T09:00:00.000Z", "laptop": "2025-06-18T09:30:00.000Z"})");
  ASSERT_EQ(app.view.delivered.size(), 2u);
  // Only the order changed the second time: sent again.
  EXPECT_EQ(app.view.delivered[0],
            json::parse(R"({"type": "agents", "names": ["desk", "laptop"]})"));
  EXPECT_EQ(app.view.delivered[1],
            json::parse(R"({"type": "agents", "names": ["laptop", "desk"]})"));
}

TEST(AppController, UnknownCommandsAreIgnored) {
  App app;
  // An unknown name, a name that is not a string, a missing "cmd" and a name in the wrong case.
  // Names have to match exactly, so "LOADED" does not count as the page having loaded.
  for (json m :
       {json{{"cmd", "nope"}}, json{{"cmd", 1}}, json{{"x", "loaded"}}, json{{"cmd", "LOADED"}}})
    app.page(m);
  EXPECT_TRUE(app.view.delivered.empty());
  EXPECT_FALSE(app.web.loaded());
}

}  // namespace
}  // namespace pellomar
