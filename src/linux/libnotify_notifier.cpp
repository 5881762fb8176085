/*
 * Shows desktop notifications through libnotify, which is initialised in the constructor and shut
 * down in the destructor. Each show builds a notification, sends it and releases it; the first
 * failure that can be logged is logged, and later ones are told only by the returned false.
 */
#include "linux/libnotify_notifier.h"

#include <libnotify/notify.h>

namespace pellomar {

LibnotifyNotifier::LibnotifyNotifier(LogSink log) : log_(std::move(log)) {
  notify_init("pellomar");
}

LibnotifyNotifier::~LibnotifyNotifier() { notify_uninit(); }

bool LibnotifyNotifier::show(const std::string& title, const std::string& body) {
  NotifyNotification* notification = notify_notification_new(title.c_str(), body.c_str(), nullptr);
  // The sound theme's standard sound for a message.
  notify_notification_set_hint(notification, "sound-name",
                               g_variant_new_string("message-new-instant"));
  GError* error = nullptr;
  bool shown = notify_notification_show(notification, &error);
  g_object_unref(notification);
  // The message belongs to the error, so it is copied into the log text before the error is freed.
  if (!shown && !warned_ && log_) {
    warned_ = true;
    log_(LogLevel::warning, std::string("reminders cannot be shown as notifications: ") +
                                (error ? error->message : "the service refused"));
  }
  if (error) g_error_free(error);
  return shown;
}

}  // namespace pellomar
