// What the desktop app does with the page's commands, the engine's events, the agent list and
// reminders, apart from the platform's window, tray and services, which it reaches through
// small interfaces. Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "desktop/autostart.h"
#include "desktop/close_rule.h"
#include "desktop/level_pace.h"
#include "desktop/listen_indicator.h"
#include "desktop/mic_device_lookup.h"
#include "desktop/notifier.h"
#include "desktop/reminder_scheduler.h"
#include "desktop/settings_store.h"
#include "desktop/web_ui.h"
#include "engine/engine.h"
#include "engine/log_sink.h"
#include "inbox/inbox.h"

namespace pellomar {

// The paths the page shows the owner, those of this install.
struct NativePaths {
  std::filesystem::path mcp;        // the pellomar-mcp program
  std::filesystem::path inbox;      // inbox.md
  std::filesystem::path micDriver;  // the audio server's fragment for the virtual microphone
  std::string fetchModels;          // the command that fetches the speech models
  std::string micRestart;           // the command that makes an installed device appear
};

// The window and the application, as the page's title bar and "Quit" reach them.
struct WindowControls {
  std::function<void()> hide;
  std::function<void()> quit;
  std::function<bool()> trayHost;  // whether a tray item can bring the window back
};

struct AppControllerServices {
  WebUI& web;
  Engine& engine;
  const Inbox& inbox;
  Autostart& autostart;
  Notifier& notifier;
  const MicDeviceLookup& micDevice;
  ListenIndicator& listenItem;
  NativePaths paths;
  std::vector<std::filesystem::path> feed;  // PELLOMAR_FEED, fed at the first `ready`
  bool debug = false;                       // an "event:" line per event but levels
  LogSink log;                              // where the debug lines go
  std::function<std::string()> newId;       // an id for a reminder the page did not name
  // Strict owner mode is the engine's; locked when PELLOMAR_STRICT turned it on, and the page's
  // switch then changes nothing. The page's choice is kept in `settings`.
  bool strictLocked = false;
  // The virtual microphone's low-latency gate as this run has it; locked when
  // PELLOMAR_LOW_LATENCY turned it on. The page's choice is kept in `settings` and applies
  // from the next start.
  struct LowLatency {
    bool running = false;
    bool locked = false;
  } lowLatency;
  const SettingsStore* settings = nullptr;
  WindowControls window;
  // Opens a file with the desktop's default application for it.
  std::function<std::optional<Error>(const std::filesystem::path&)> openFile;
  // PELLOMAR_DEMO: a throwaway data folder under this data home; "Open at login" is refused.
  std::optional<std::filesystem::path> demoDataHome;
  std::function<double()> clock;  // seconds on a monotonic clock, which levels are paced by
};

class AppController {
 public:
  // Takes the page's commands and the engine's events from now on, until it goes.
  explicit AppController(AppControllerServices services);
  ~AppController();
  AppController(const AppController&) = delete;
  AppController& operator=(const AppController&) = delete;

  // The reminders, which show through this controller; set once, before any page message.
  void setReminders(ReminderScheduler& reminders) { reminders_ = &reminders; }

  // One page message (every one but "chrome").
  void handle(const nlohmann::json& message);
  // One engine event: exactly one message for the page.
  void forward(const EngineEvent& event);
  // The agent-list poll: sends "agents" when the list differs from the one sent last.
  void pollAgents();
  // A reminder fell due: the notification, then "reminder_fired" to the page, which gets it
  // even when the notification service is missing.
  void showReminder(const Reminder& reminder, const std::optional<Error>& notForgotten);
  // The "Listen" menu item.
  void toggleListening();
  // The window's close button, or the page's: see close_rule.h.
  void closeWindow();
  // Whether the window is on screen: a hidden or minimised one is sent no levels and no speech
  // marks, and gets the latest of each once shown again.
  void setWindowShown(bool shown);

  // The most levels a second the page is sent. Each one the page draws costs a frame in both
  // processes, a few milliseconds where the window is painted in software; measured over a
  // conversation, the app listening shown cost about a tenth more at ten a second than at five.
  static constexpr double levelsPerSecond = 5;

  nlohmann::json nativeMessage() const;

  static constexpr const char* reminderTitle = "pellomar reminder";
  // How long the page's passage is read for: about 80 words at a calm pace, which leaves some
  // 18 s of speech once pauses are cut, six of the enrolment's 3 s windows, about the speech
  // the voice is otherwise learned from, and still one short passage to read without tiring.
  static constexpr double teachSeconds = 25.0;

 private:
  void startListening();
  void setStrict(bool on);
  void setLowLatency(bool on);
  nlohmann::json lowLatencyMessage() const;
  nlohmann::json strictMessage(bool on) const;

  AppControllerServices s_;
  ReminderScheduler* reminders_ = nullptr;
  LevelPace levels_{1.0 / levelsPerSecond};
  std::optional<bool> heldSpeech_;  // the speech mark while the window is hidden
  bool fed_ = false;
  // As the events have told it: whether the voiceprint counts as enrolled.
  bool enrolled_ = false;
  bool lowLatencyKept_ = false;  // the page's choice for the next start
  std::vector<std::string> lastAgents_;
  bool inboxFailureReported_ = false;  // until a packet is stored again
  bool reminderLoadFailureSaid_ = false;
  // Until the models load: listening cannot start, and the models' error is what the page shows.
  bool modelsMissing_ = false;
};

}  // namespace pellomar
