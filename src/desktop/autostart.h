// Starting the app when the user logs in ("Open at login" on the page).
#pragma once

#include <optional>

#include "common/error.h"

namespace pellomar {

class Autostart {
 public:
  virtual ~Autostart() = default;
  // Registers or unregisters the app.
  virtual std::optional<Error> setEnabled(bool on) = 0;
  // Whether the app is registered now: the one truth the page's switch shows.
  virtual bool enabled() const = 0;
};

}  // namespace pellomar
