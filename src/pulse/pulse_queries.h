// Questions to the audio server, each answered or given up within the connection's answer
// time. Each takes the connection's lock: not from the loop's own thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pulse/pulse_connection.h"
#include "pulse/sound_devices.h"

namespace pellomar {

std::optional<ServerDefaults> serverDefaults(const PulseConnection& connection);
// Every source, monitors included, in the server's order.
std::optional<std::vector<SourceDevice>> sources(const PulseConnection& connection);
std::optional<SourceDevice> source(const PulseConnection& connection, const std::string& name);
std::optional<SinkDevice> sink(const PulseConnection& connection, const std::string& name);
// The server's own name for itself (pa_server_info's server_name).
std::optional<std::string> serverName(const PulseConnection& connection);
// Loads a module into the server; false, with the server's reason in `failure`, when it
// refuses.
bool loadModule(const PulseConnection& connection, const std::string& name,
                const std::string& arguments, std::string& failure);

}  // namespace pellomar
