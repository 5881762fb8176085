// Autostart on Linux: an XDG autostart entry, pellomar.desktop in the autostart folder, that the
// desktop session reads when the user logs in.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "desktop/autostart.h"

namespace pellomar {

class XdgAutostart final : public Autostart {
 public:
  // `folder` is $XDG_CONFIG_HOME/autostart; `program` the pellomar program to start.
  XdgAutostart(std::filesystem::path folder, std::filesystem::path program);

  // On: writes the entry whole (a temporary file renamed over it), creating the folder.
  // Off: removes it; an entry that is not there is no failure.
  std::optional<Error> setEnabled(bool on) override;
  // Whether the entry is there, as the desktop session would find it.
  bool enabled() const override;

  std::filesystem::path entry() const { return folder_ / "pellomar.desktop"; }

  // The entry's text; nothing for a program path that a desktop entry cannot hold (a control
  // character, or text that is not UTF-8).
  static std::optional<std::string> desktopEntry(const std::filesystem::path& program);

 private:
  std::filesystem::path folder_;
  std::filesystem::path program_;
};

}  // namespace pellomar
