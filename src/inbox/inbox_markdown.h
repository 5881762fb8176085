// inbox.md, the copy of the inbox for people to read: a fixed header, then one block a packet.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "inbox/internet_date_time.h"

namespace pellomar {

// The fixed header of inbox.md.
extern const std::string_view inboxHeader;

// When the packet says it was spoken: its "ts", or `now` when that is missing or not an
// internet date-time with fractional seconds.
Milliseconds packetTime(const nlohmann::json& packet, Milliseconds now);

// The packet's block, ending with its closing empty line; `date` is the heading's rendered time.
std::string markdownBlock(const nlohmann::json& packet, std::string_view date);

}  // namespace pellomar
