// Reminders shown through the desktop's notification service (libnotify).
#pragma once

#include <string>

#include "desktop/notifier.h"
#include "engine/log_sink.h"

namespace pellomar {

class LibnotifyNotifier final : public Notifier {
 public:
  // The first failure to show is written to `log`, once: the page still gets each reminder.
  explicit LibnotifyNotifier(LogSink log);
  ~LibnotifyNotifier() override;

  bool show(const std::string& title, const std::string& body) override;

 private:
  LogSink log_;
  bool warned_ = false;
};

}  // namespace pellomar
