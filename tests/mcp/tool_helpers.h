// Small helpers for tool tests: arguments from JSON text, the ids of a tool's answer.
#pragma once

#include <gtest/gtest.h>
#include <simdjson.h>

#include <string>
#include <vector>

#include "mcp/inbox_tools.h"

namespace pellomar::testing {

inline mcp::ToolArguments arguments(const std::string& json) {
  simdjson::dom::parser parser;
  simdjson::dom::object object;
  EXPECT_EQ(parser.parse(json).get_object().get(object), simdjson::SUCCESS) << json;
  return mcp::ToolArguments::from(object);
}

// The "id" of each packet in a tool's text, in order; "?" for a packet without one.
inline std::vector<std::string> ids(const mcp::ToolResult& result) {
  std::vector<std::string> out;
  simdjson::dom::parser parser;
  simdjson::dom::array packets;
  EXPECT_FALSE(result.isError);
  EXPECT_EQ(parser.parse(result.text).get_array().get(packets), simdjson::SUCCESS) << result.text;
  for (auto packet : packets) {
    std::string_view id;
    out.emplace_back(packet["id"].get_string().get(id) ? "?" : std::string(id));
  }
  return out;
}

}  // namespace pellomar::testing
