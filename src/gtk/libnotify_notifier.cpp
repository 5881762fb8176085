#include "gtk/libnotify_notifier.h"

#include <libnotify/notify.h>

namespace pellomar {

LibnotifyNotifier::LibnotifyNotifier(LogSink log) : log_(std::move(log)) {
  notify_init("pellomar");
}

LibnotifyNotifier::~LibnotifyNotifier() { notify_uninit(); }

namespace {

// Whether the notification service reads markup in a body; asked each time, since the service
// may be replaced while the app runs.
bool readsMarkup() {
  GList* caps = notify_get_server_caps();
  bool markup = false;
  for (GList* c = caps; c; c = c->next)
    if (g_strcmp0(static_cast<const char*>(c->data), "body-markup") == 0) markup = true;
  g_list_free_full(caps, g_free);
  return markup;
}

}  // namespace

bool LibnotifyNotifier::show(const std::string& title, const std::string& body) {
  // The page's text is shown as it is: a service that reads markup gets it escaped, so no tag
  // in it can add a link or load an image.
  std::string text = body;
  if (readsMarkup()) {
    char* escaped = g_markup_escape_text(body.c_str(), static_cast<gssize>(body.size()));
    text = escaped;
    g_free(escaped);
  }
  NotifyNotification* notification = notify_notification_new(title.c_str(), text.c_str(), nullptr);
  // The sound theme's standard sound for a message.
  notify_notification_set_hint(notification, "sound-name",
                               g_variant_new_string("message-new-instant"));
  GError* error = nullptr;
  bool shown = notify_notification_show(notification, &error);
  g_object_unref(notification);
  if (!shown && !warned_ && log_) {
    warned_ = true;
    log_(LogLevel::warning, std::string("reminders cannot be shown as notifications: ") +
                                (error ? error->message : "the service refused"));
  }
  if (error) g_error_free(error);
  return shown;
}

}  // namespace pellomar
