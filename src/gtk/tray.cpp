/*
 * Builds the tray menu and indicator once, then keeps two outside states: the check mark, written
 * through setListenChecked, and hostPresent_, flipped by a session-bus name watch. The GTK and
 * D-Bus callbacks hold plain pointers to the Tray or its actions_, so the destructor ends the
 * watch and destroys the menu while those members still exist.
 */
#include "gtk/tray.h"

#include <libayatana-appindicator/app-indicator.h>

namespace pellomar {

namespace {

GtkWidget* addItem(GtkWidget* menu, GtkWidget* item) {
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
  return item;
}

// `action` is kept as a pointer, not copied, so it must outlive the item; an empty function is
// skipped at the click.
void onActivate(GtkWidget* item, const std::function<void()>* action) {
  g_signal_connect_swapped(item, "activate", G_CALLBACK(+[](const std::function<void()>* a) {
                             if (*a) (*a)();
                           }),
                           const_cast<std::function<void()>*>(action));
}

}  // namespace

Tray::Tray(const std::filesystem::path& icons, TrayActions actions) : actions_(std::move(actions)) {
  menu_ = gtk_menu_new();
  // Turns the new menu's floating reference into an owned one, which the destructor's last unref
  // gives back.
  g_object_ref_sink(menu_);
  onActivate(addItem(menu_, gtk_menu_item_new_with_label("Open pellomar")), &actions_.open);
  listen_ = addItem(menu_, gtk_check_menu_item_new_with_label("Listen"));
  g_signal_connect(listen_, "toggled", G_CALLBACK(&Tray::listenToggled), this);
  addItem(menu_, gtk_separator_menu_item_new());
  onActivate(addItem(menu_, gtk_menu_item_new_with_label("Quit")), &actions_.quit);
  gtk_widget_show_all(menu_);

  indicator_ =
      app_indicator_new("pellomar", "pellomar-tray", APP_INDICATOR_CATEGORY_APPLICATION_STATUS);
  app_indicator_set_icon_theme_path(indicator_, icons.c_str());
  app_indicator_set_title(indicator_, "pellomar");
  app_indicator_set_menu(indicator_, GTK_MENU(menu_));
  app_indicator_set_status(indicator_, APP_INDICATOR_STATUS_ACTIVE);
  hostWatch_ = g_bus_watch_name(
      G_BUS_TYPE_SESSION, "org.kde.StatusNotifierWatcher", G_BUS_NAME_WATCHER_FLAGS_NONE,
      +[](GDBusConnection*, const gchar*, const gchar*, gpointer self) {
        static_cast<Tray*>(self)->hostPresent_ = true;
      },
      +[](GDBusConnection*, const gchar*, gpointer self) {
        static_cast<Tray*>(self)->hostPresent_ = false;
      },
      this, nullptr);
}

Tray::~Tray() {
  g_bus_unwatch_name(hostWatch_);
  g_object_unref(indicator_);
  gtk_widget_destroy(menu_);
  g_object_unref(menu_);
}

void Tray::setListenChecked(bool on) {
  checked_ = on;
  // Setting a different state emits "toggled" before the call returns; the flag keeps
  // listenToggled from treating that as a click.
  updating_ = true;
  gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(listen_), on);
  updating_ = false;
}

// With checked_ false, a click turns the mark on, this turns it off again, and then the action
// runs.
void Tray::listenToggled(GtkCheckMenuItem*, gpointer data) {
  auto* self = static_cast<Tray*>(data);
  if (self->updating_) return;
  // The click toggled the mark; only the engine's answer may set it.
  self->setListenChecked(self->checked_);
  if (self->actions_.toggleListening) self->actions_.toggleListening();
}

}  // namespace pellomar
