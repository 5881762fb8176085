// The copies of the virtual microphone's PipeWire fragment that the server would load at its
// next start: the user's own and those installed for every user. A copy there while the
// server has no device means the device is installed and waits for the server to restart.
#pragma once

#include <filesystem>
#include <vector>

namespace pellomar {

inline constexpr const char* micFragmentName = "pellomar-microphone.conf";
// What applies a new fragment: the user's audio server, restarted.
inline constexpr const char* audioServerRestart =
    "systemctl --user restart pipewire pipewire-pulse";

// The folders PipeWire reads fragments from: `userFolder`
// ($XDG_CONFIG_HOME/pipewire/pipewire.conf.d), /etc/pipewire/pipewire.conf.d, and
// share/pipewire/pipewire.conf.d beside the program's bin folder and under /usr, where a
// package puts it. Each once.
std::vector<std::filesystem::path> micFragmentFolders(const std::filesystem::path& userFolder,
                                                      const std::filesystem::path& programFolder);

// The folders among them that hold a copy of the fragment.
std::vector<std::filesystem::path> micFragmentCopies(
    const std::vector<std::filesystem::path>& folders);

}  // namespace pellomar
