// Inbox files and tool arguments for the packet readers: the first line holds the arguments,
// after a first byte that picks the tool ("s" for search_inbox); the rest is inbox.jsonl.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "mcp/inbox_text.h"
#include "mcp/inbox_tools.h"
#include "mcp/json_text.h"

using namespace pellomar;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static mcp::InboxTools tools("/dev/null/pellomar");
  static simdjson::dom::parser parser, lines;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.empty()) return 0;
  const char* name = input[0] == 's' ? "search_inbox" : "get_inbox";
  size_t lf = input.find('\n');
  std::string_view head = input.substr(1, lf == std::string_view::npos ? 0 : lf - 1);
  std::string_view rest = lf == std::string_view::npos ? input.substr(1) : input.substr(lf + 1);

  mcp::ToolArguments arguments;
  simdjson::dom::object object;
  if (!parser.parse(simdjson::padded_string(head)).get_object().get(object))
    arguments = mcp::ToolArguments::from(object);

  mcp::InboxText inbox = mcp::InboxText::fromBytes(rest);
  mcp::ToolResult result = tools.call(inbox, name, arguments);
  fuzz::require(!result.isError, "known tools do not fail", result.text);
  simdjson::dom::array packets;
  fuzz::require(!fuzz::parseOrFail(parser, result.text, "the tool text is JSON").get_array().get(packets),
                "the tool text is an array", result.text);
  for (auto packet : packets)
    fuzz::require(packet.type() == simdjson::dom::element_type::OBJECT, "packets are objects",
                  result.text);
  std::string quoted;
  mcp::appendJsonString(quoted, result.text);
  fuzz::require(quoted.find('\n') == std::string::npos, "the text travels on one line", quoted);

  // Re-indenting a stored line must give back the same value, compact or pretty.
  inbox.forEachLineNewestFirst([&](std::string_view line) {
    simdjson::dom::element original;
    if (lines.parse(line.data(), line.size(), false).get(original)) return true;
    std::string stored = simdjson::minify(original);
    for (int indent : {0, 2}) {
      std::string again;
      mcp::appendJsonValue(again, line, indent);
      fuzz::require(simdjson::minify(fuzz::parseOrFail(parser, again, "re-indented is JSON")) == stored,
                    "re-indenting keeps the value", again);
    }
    return true;
  });
  return 0;
}
