#include "gtk/desktop_app.h"

#include <glib-unix.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "common/data_files.h"
#include "common/data_folder.h"
#include "desktop/random_id.h"
#include "gtk/open_file.h"
#include "pulse/pulse_services.h"

namespace pellomar {

namespace fs = std::filesystem;

namespace {

double wallClock() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

double steadyClock() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

unsigned every(double seconds, std::function<void()>* work) {
  return g_timeout_add_full(
      G_PRIORITY_DEFAULT, static_cast<guint>(seconds * 1000.0),
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_CONTINUE;
      },
      work, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

// The feeders when the device could not be made: the engine says why at the model load, as for
// any feeder that fails, and listening goes on without the virtual microphone.
MicFeedFactory failingMicFeeds(std::string why) {
  return [why = std::move(why)](const std::string&,
                                std::optional<fs::path>) -> std::shared_ptr<MicFeed> {
    throw std::runtime_error(why);
  };
}

}  // namespace

DesktopApp::DesktopApp(DesktopConfig config, TestHooks hooks, fs::path programFolder,
                       fs::path dataFolder, fs::path cacheFolder)
    : config_(std::move(config)),
      hooks_(std::move(hooks)),
      program_(std::move(programFolder)),
      data_(std::move(dataFolder)),
      cache_(std::move(cacheFolder)),
      folders_(appFolders(config_.root, program_, data_, config_.searchPath)),
      settings_(data_ / data_files::settings),
      logFile_(std::make_unique<LogFile>(config_.logFile, "pellomar")) {
  app_ = gtk_application_new(applicationId, G_APPLICATION_DEFAULT_FLAGS);
  g_signal_connect_swapped(app_, "startup", G_CALLBACK(+[](DesktopApp* self) { self->launch(); }),
                           this);
  g_signal_connect_swapped(app_, "activate",
                           G_CALLBACK(+[](DesktopApp* self) { self->showWindow(); }), this);
  // A move made just before quitting has not been saved yet.
  g_signal_connect_swapped(app_, "shutdown",
                           G_CALLBACK(+[](DesktopApp* self) { self->saveFrame(); }), this);
}

DesktopApp::~DesktopApp() {
  for (unsigned source : {agentPoll_, snapshotTimer_, frameSave_})
    if (source) g_source_remove(source);
  // The controller takes its handlers back from the engine and the page as it goes, so it
  // goes before them: declared first, it would otherwise outlive the engine reset here.
  controller_.reset();
  engine_.reset();
  if (window_) gtk_widget_destroy(window_);
  g_object_unref(app_);
}

int DesktopApp::run(const char* programName) {
  char* argv[] = {const_cast<char*>(programName), nullptr};
  return g_application_run(G_APPLICATION(app_), 1, argv);
}

void DesktopApp::log(LogLevel level, std::string_view message) const {
  if (level == LogLevel::debug) {
    if (!config_.debug) return;
    std::string line = std::string(message) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
  } else if (level == LogLevel::warning) {
    std::string line = "pellomar: " + std::string(message) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    if (logFile_) logFile_->write("warning", message);
  } else if (logFile_) {
    logFile_->write("error", message);
  }
}

void DesktopApp::launch() {
  // The end of a session asks politely: quit as "Quit" does, so the web processes go too.
  for (int signal : {SIGTERM, SIGINT, SIGHUP})
    g_unix_signal_add(
        signal,
        [](gpointer app) -> gboolean {
          g_application_quit(G_APPLICATION(app));
          return G_SOURCE_CONTINUE;
        },
        app_);
  // The data folder; a failure shows later, where each file is written.
  ensureDataFolder(data_);
  LogSink sink = [this](LogLevel level, std::string_view message) { log(level, message); };
  notifier_ = std::make_unique<LibnotifyNotifier>(sink);

  // The page starts loading now; its messages reach the controller, made below before the main
  // loop runs, on this thread.
  view_ = std::make_unique<WebView>(WebViewOptions{.ui = folders_.ui,
                                                   .storage = data_ / data_files::pageStorage,
                                                   .sandbox = ::geteuid() != 0,
                                                   .automation = hooks_.automation,
                                                   .printConsole = config_.debug});
  web_ = std::make_unique<WebUI>(*view_, hooks_.injectedScript);
  view_->setOnLoadFailed([this](const std::string& why) {
    log(LogLevel::warning, "the page cannot be shown from " + folders_.ui.string() + ": " + why);
  });
  view_->load();

  probe_.emplace(cache_);
  // PELLOMAR_STRICT=1 wins over the page's saved choice, and locks the page's switch.
  const bool strictLocked = config_.engine.strict;
  EngineConfig engineConfig = config_.engine;
  if (!strictLocked && settings_.strict().value_or(false)) engineConfig.useStrictMode();
  // The same for the low-latency gate, which the feeder is built with: a change on the page
  // applies from the next start.
  const bool lowLatencyLocked = config_.engine.mic.lowLatency;
  if (!lowLatencyLocked && settings_.lowLatency().value_or(false))
    engineConfig.mic.lowLatency = true;
  // The microphone, its routes and the owner-only virtual microphone, all on the audio server.
  // The feeder is there whether or not the device is: it looks the device up at each start of
  // listening, and paces fed files either way. On plain PulseAudio the device is made here.
  PulseServices audio = pulseServices(engineConfig.mic, probe_->get());
  if (!audio.device.failure.empty()) audio.micFeeds = failingMicFeeds(audio.device.failure);
  engine_ = std::make_unique<Engine>(engineConfig, data_,
                                     EngineServices{.main = main_,
                                                    .log = sink,
                                                    .probe = probe_->get(),
                                                    .micFeeds = std::move(audio.micFeeds),
                                                    .captures = std::move(audio.captures),
                                                    .routes = std::move(audio.routes)});
  inbox_ = std::make_unique<Inbox>(data_, config_.dateLocale);
  micDevice_.folders = micFragmentFolders(config_.pipewireFolder, program_);
  autostart_ = std::make_unique<XdgAutostart>(config_.autostartFolder, program_ / "pellomar");
  controller_ = std::make_unique<AppController>(AppControllerServices{
      .web = *web_,
      .engine = *engine_,
      .inbox = *inbox_,
      .autostart = *autostart_,
      .notifier = *notifier_,
      .micDevice = micDevice_,
      .listenItem = *this,
      .paths = {.mcp = folders_.mcp,
                .inbox = inbox_->markdown(),
                .micDriver = folders_.micFragment,
                .fetchModels = folders_.fetchModels,
                .micRestart = audioServerRestart},
      .feed = config_.feed,
      .debug = config_.debug,
      .log = sink,
      .newId = randomUuid,
      .strictLocked = strictLocked,
      .lowLatency = {.running = engineConfig.mic.lowLatency, .locked = lowLatencyLocked},
      .settings = &settings_,
      .window = {.hide = [this] { hideWindow(); },
                 .quit = [this] { g_application_quit(G_APPLICATION(app_)); },
                 .trayHost = [this] { return tray_ && tray_->hostPresent(); }},
      .openFile = openWithDefaultApplication,
      .demoDataHome = config_.demo ? std::optional(data_.parent_path()) : std::nullopt,
      .clock = steadyClock});
  reminders_ = std::make_unique<ReminderScheduler>(
      data_ / data_files::reminders, timers_, wallClock,
      [this](const Reminder& reminder, const std::optional<Error>& notForgotten) {
        controller_->showReminder(reminder, notForgotten);
      });
  controller_->setReminders(*reminders_);

  agentPoll_ = every(10.0, new std::function<void()>([this] { controller_->pollAgents(); }));
  // The controller hears the engine from its making on, so no event of the loading is lost.
  engine_->load(folders_.models);
  // Reminders that fell due while the app was closed go out now.
  reminders_->restore();

  createWindow();
  tray_ = std::make_unique<Tray>(
      program_.parent_path() / "share" / "pellomar" / "icons",
      TrayActions{.open = [this] { showWindow(); },
                  .toggleListening = [this] { controller_->toggleListening(); },
                  .quit = [this] { g_application_quit(G_APPLICATION(app_)); }});
  if (hooks_.snapshot)
    snapshotTimer_ = every(hooks_.snapshot->interval, new std::function<void()>([this] {
                             view_->snapshot(hooks_.snapshot->fileName(snapshotFrame_++));
                           }));
}

void DesktopApp::createWindow() {
  window_ = gtk_application_window_new(app_);
  GtkWindow* window = GTK_WINDOW(window_);
  gtk_window_set_title(window, "pellomar");
  gtk_window_set_decorated(window, FALSE);
  // The page may leave parts of the window clear.
  if (GdkVisual* visual = gdk_screen_get_rgba_visual(gtk_widget_get_screen(window_)))
    gtk_widget_set_visual(window_, visual);
  gtk_widget_set_app_paintable(window_, TRUE);
  gtk_window_set_default_size(window, config_.window.width, config_.window.height);
  gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  if (config_.window.savedFrame) {
    frames_ = std::make_unique<WindowFrameStore>(data_ / data_files::windowFrame);
    if (auto frame = frames_->load(savedFrameKey)) {
      GdkRectangle area = {0, 0, 0, 0};
      GdkDisplay* display = gtk_widget_get_display(window_);
      if (GdkMonitor* monitor = gdk_display_get_primary_monitor(display)
                                    ? gdk_display_get_primary_monitor(display)
                                    : gdk_display_get_monitor(display, 0))
        gdk_monitor_get_workarea(monitor, &area);
      Placement place = placeFrame(*frame, {area.x, area.y, area.width, area.height});
      gtk_window_set_default_size(window, place.width, place.height);
      if (place.position) {
        gtk_window_set_position(window, GTK_WIN_POS_NONE);
        gtk_window_move(window, place.position->first, place.position->second);
      }
    }
    g_signal_connect_swapped(window_, "configure-event",
                             G_CALLBACK(+[](DesktopApp* self, GdkEvent*) -> gboolean {
                               self->frameChanged();
                               return FALSE;
                             }),
                             this);
  }
  // Closing hides the window while a tray item can bring it back; see close_rule.h.
  g_signal_connect_swapped(window_, "delete-event",
                           G_CALLBACK(+[](DesktopApp* self, GdkEvent*) -> gboolean {
                             self->controller_->closeWindow();
                             return TRUE;
                           }),
                           this);
  g_signal_connect_swapped(window_, "map-event",
                           G_CALLBACK(+[](DesktopApp* self, GdkEvent*) -> gboolean {
                             self->mapped_ = true;
                             self->windowShownChanged();
                             return FALSE;
                           }),
                           this);
  g_signal_connect_swapped(window_, "unmap-event",
                           G_CALLBACK(+[](DesktopApp* self, GdkEvent*) -> gboolean {
                             self->mapped_ = false;
                             self->windowShownChanged();
                             return FALSE;
                           }),
                           this);
  g_signal_connect_swapped(
      window_, "window-state-event",
      G_CALLBACK(+[](DesktopApp* self, GdkEventWindowState* event) -> gboolean {
        self->iconified_ = (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
        self->windowShownChanged();
        return FALSE;
      }),
      this);
  // Not on screen until it is first mapped.
  windowShownChanged();
  gtk_container_add(GTK_CONTAINER(window_), view_->widget());
  // A hidden view never paints, and showing the window does not show it.
  gtk_widget_show(view_->widget());
}

void DesktopApp::showWindow() {
  if (!window_) return;
  gtk_widget_show(window_);
  gtk_window_present(GTK_WINDOW(window_));
}

void DesktopApp::hideWindow() {
  if (!window_) return;
  saveFrame();
  gtk_widget_hide(window_);
}

void DesktopApp::windowShownChanged() {
  if (controller_) controller_->setWindowShown(mapped_ && !iconified_);
}

void DesktopApp::frameChanged() {
  // Saved once the window has kept still for a moment, not at every step of a drag.
  if (frameSave_) g_source_remove(frameSave_);
  frameSave_ = g_timeout_add(
      500,
      [](gpointer data) -> gboolean {
        auto* self = static_cast<DesktopApp*>(data);
        self->frameSave_ = 0;
        self->saveFrame();
        return G_SOURCE_REMOVE;
      },
      this);
}

void DesktopApp::saveFrame() {
  if (!frames_ || !window_ || !gtk_widget_get_visible(window_)) return;
  WindowFrame frame;
  gtk_window_get_position(GTK_WINDOW(window_), &frame.x, &frame.y);
  gtk_window_get_size(GTK_WINDOW(window_), &frame.width, &frame.height);
  frames_->save(savedFrameKey, frame);
}

void DesktopApp::setListenChecked(bool on) {
  if (tray_) tray_->setListenChecked(on);
}

}  // namespace pellomar
