// Starting the app when the user logs in. On Linux an XDG autostart entry.
#pragma once

#include <optional>
#include <string>

namespace pellomar {

class LoginItem {
 public:
  virtual ~LoginItem() = default;
  // Registers or unregisters the app; returns the failure's description, or nothing.
  virtual std::optional<std::string> setEnabled(bool on) = 0;
};

}  // namespace pellomar
