// The status-area item on Linux (ayatana-appindicator): a small monochrome icon with the menu
// "Open pellomar", "Listen" (a check item that follows the engine, never the click) and "Quit".
#pragma once

#include <gtk/gtk.h>

#include <filesystem>
#include <functional>

#include "desktop/listen_indicator.h"

typedef struct _AppIndicator AppIndicator;

namespace pellomar {

struct TrayActions {
  std::function<void()> open;
  std::function<void()> toggleListening;
  std::function<void()> quit;
};

class Tray final : public ListenIndicator {
 public:
  // `icons` is the folder holding the icon "pellomar-tray".
  Tray(const std::filesystem::path& icons, TrayActions actions);
  ~Tray() override;
  Tray(const Tray&) = delete;
  Tray& operator=(const Tray&) = delete;

  void setListenChecked(bool on) override;
  // Whether a status-notifier host is there to show the item: without one (stock GNOME, say)
  // nothing on the screen shows that pellomar runs once its window is hidden.
  bool hostPresent() const { return hostPresent_; }

 private:
  static void listenToggled(GtkCheckMenuItem* item, gpointer self);

  TrayActions actions_;
  AppIndicator* indicator_ = nullptr;
  GtkWidget* menu_ = nullptr;
  GtkWidget* listen_ = nullptr;
  bool checked_ = false;
  bool updating_ = false;
  unsigned hostWatch_ = 0;
  bool hostPresent_ = false;
};

}  // namespace pellomar
