// The two inbox tools, get_inbox and search_inbox, and the record of connected agents.
#pragma once

#include <simdjson.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mcp/inbox_text.h"

namespace pellomar::mcp {

// The arguments of a tool call, each taken only when it has the right type.
struct ToolArguments {
  std::optional<std::string> since;
  std::optional<int64_t> minImportance;
  std::optional<int64_t> limit;
  std::optional<std::string> query;

  static ToolArguments from(simdjson::dom::object arguments);
};

// What a tool call answers: the text of its one content item, and whether it failed.
struct ToolResult {
  std::string text;
  bool isError = false;
};

class InboxTools {
 public:
  // `store` is the data folder; nothing is created until an agent is recorded.
  explicit InboxTools(std::filesystem::path store);

  // Every packet of inbox.jsonl (the stored line of each), oldest first.
  std::vector<std::string> inbox();
  // Runs a tool on inbox.jsonl as it is now.
  ToolResult call(std::string_view name, const ToolArguments& arguments);
  // Runs a tool on the given inbox text.
  ToolResult call(const InboxText& inbox, std::string_view name, const ToolArguments& arguments);
  // Records that `agent` (the client name it gave) has just connected, in agents.json. The
  // record stays far below what its readers take, whatever clients send: a name is cut to
  // nameLimit bytes at a character's start and times to timeLimit, and only the agentsKept
  // most recent connections stay, the oldest going first. A record that is there but cannot
  // be read (too large, not an object of strings, not readable at all) is never replaced by
  // a shorter one: it is left as it is and nothing is recorded. An empty file holds nothing to
  // lose; anything but a regular file (a link, a FIFO) reads as no record and is replaced.
  void remember(std::string_view agent);

  static constexpr size_t nameLimit = 256;
  static constexpr size_t timeLimit = 64;
  static constexpr size_t agentsKept = 200;

  const std::filesystem::path& store() const { return store_; }
  const std::filesystem::path& inboxPath() const { return inboxPath_; }
  const std::filesystem::path& agentsPath() const { return agentsPath_; }

 private:
  std::optional<simdjson::dom::object> packet(std::string_view line);

  std::filesystem::path store_;
  std::filesystem::path inboxPath_;
  std::filesystem::path agentsPath_;
  InboxText text_;
  simdjson::dom::parser lines_;
  std::string searchText_;
  std::string lowered_;
};

// The current UTC time in whole seconds, as agents.json stores it: 2025-06-18T09:30:00Z.
std::string utcTimestamp();

}  // namespace pellomar::mcp
