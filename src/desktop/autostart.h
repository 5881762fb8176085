// Starting the app when the user logs in ("Open at login" on the page).
#pragma once

#include <optional>
#include <string>

namespace pellomar {

class Autostart {
 public:
  virtual ~Autostart() = default;
  // Registers or unregisters the app; returns the failure's description, or nothing.
  virtual std::optional<std::string> setEnabled(bool on) = 0;
};

}  // namespace pellomar
