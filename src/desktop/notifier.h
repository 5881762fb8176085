// The desktop's notification service, which shows reminders.
#pragma once

#include <string>

namespace pellomar {

class Notifier {
 public:
  virtual ~Notifier() = default;
  // Shows one notification with the default sound; returns false when it could not.
  virtual bool show(const std::string& title, const std::string& body) = 0;
};

}  // namespace pellomar
