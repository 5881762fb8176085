// The desktop application on Linux: a GtkApplication with a fixed id, so a second start shows
// the running instance's window. At startup it builds the page's view and bridge, the engine,
// the inbox, the window, the tray item, the reminders and the timers, and wires them to the
// AppController.
#pragma once

#include <gtk/gtk.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "common/log_file.h"
#include "desktop/app_controller.h"
#include "desktop/app_folders.h"
#include "desktop/desktop_config.h"
#include "desktop/mic_device_lookup.h"
#include "desktop/reminder_scheduler.h"
#include "desktop/settings_store.h"
#include "desktop/test_hooks.h"
#include "desktop/web_ui.h"
#include "desktop/window_frame.h"
#include "engine/engine.h"
#include "gtk/glib_main_thread.h"
#include "gtk/libnotify_notifier.h"
#include "gtk/tray.h"
#include "gtk/web_view.h"
#include "gtk/xdg_autostart.h"
#include "inbox/inbox.h"
#include "pulse/mic_fragment.h"
#include "pulse/virtual_mic_device.h"
#include "system/program_model_probe.h"

namespace pellomar {

class DesktopApp final : public ListenIndicator {
 public:
  static constexpr const char* applicationId = "org.pellomar.Pellomar";
  // The saved frame's key in window.json, as earlier versions stored it.
  static constexpr const char* savedFrameKey = "PellomarMain";

  DesktopApp(DesktopConfig config, TestHooks hooks, std::filesystem::path programFolder,
             std::filesystem::path dataFolder, std::filesystem::path cacheFolder);
  ~DesktopApp() override;
  DesktopApp(const DesktopApp&) = delete;
  DesktopApp& operator=(const DesktopApp&) = delete;

  // Runs until "Quit". Command-line arguments are not read.
  int run(const char* programName);

  void setListenChecked(bool on) override;

 private:
  void launch();
  void createWindow();
  void showWindow();
  void hideWindow();
  void saveFrame();
  void frameChanged();
  // Tells the controller whether the window is on screen: mapped and not minimised.
  void windowShownChanged();
  void log(LogLevel level, std::string_view message) const;

  const DesktopConfig config_;
  const TestHooks hooks_;
  const std::filesystem::path program_;
  const std::filesystem::path data_;
  const std::filesystem::path cache_;
  const AppFolders folders_;
  const SettingsStore settings_;
  // Early, so it outlives everything that reports to it.
  std::unique_ptr<LogFile> logFile_;
  GtkApplication* app_ = nullptr;

  // Declared first: engine events and timers post here until the very end.
  GlibMainThread main_;
  GlibTimers timers_;

  std::optional<ProgramModelProbe> probe_;
  std::unique_ptr<WebView> view_;
  std::unique_ptr<WebUI> web_;
  std::unique_ptr<Inbox> inbox_;
  std::unique_ptr<XdgAutostart> autostart_;
  std::unique_ptr<LibnotifyNotifier> notifier_;
  // Asks the audio server whether the virtual microphone is there.
  struct ServerMicDevice final : MicDeviceLookup {
    bool present() const override { return VirtualMicDevice::installed(); }
    bool awaitingRestart() const override { return !micFragmentCopies(folders).empty(); }
    std::vector<std::filesystem::path> folders;  // where the server reads fragments
  } micDevice_;
  std::unique_ptr<Tray> tray_;
  std::unique_ptr<AppController> controller_;
  std::unique_ptr<ReminderScheduler> reminders_;
  std::unique_ptr<WindowFrameStore> frames_;
  // Last: stopped and drained before anything it reports to goes.
  std::unique_ptr<Engine> engine_;

  GtkWidget* window_ = nullptr;
  unsigned agentPoll_ = 0;
  unsigned snapshotTimer_ = 0;
  unsigned frameSave_ = 0;
  long snapshotFrame_ = 0;
  bool mapped_ = false;
  bool iconified_ = false;
};

}  // namespace pellomar
