// The protocol layer of pellomar-mcp: one JSON-RPC request per line in, one reply line out.
#pragma once

#include <simdjson.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mcp/inbox_tools.h"

namespace pellomar::mcp {

class Server {
 public:
  // `store` is the data folder; nothing is created at start.
  explicit Server(std::filesystem::path store);

  // The reply to one input line (its line end already stripped), ending in LF; nothing for a
  // notification or a line that is not a request. A request whose text is not Unicode (bytes
  // that are not UTF-8, or an escaped lone surrogate), which the parser refuses, is answered
  // all the same: see answerMended.
  std::optional<std::string> handle(std::string_view line);

  InboxTools& tools() { return tools_; }

 private:
  // The envelope around exactly one of a result and an error (the other one empty).
  std::string reply(std::string_view id, std::string_view result, std::string_view error);
  // The reply to a request the parser has taken; `request` is its text, for the id.
  std::optional<std::string> answer(simdjson::dom::object message, std::string_view request);
  // The reply to a line the parser refused, when only its text was at fault: `line` as it came,
  // and `mended` the parser's copy of it in line_, which is mended here and parsed again.
  std::optional<std::string> answerMended(std::string_view line, std::string_view mended);

  InboxTools tools_;
  std::string toolList_;
  simdjson::dom::parser requests_;
  std::vector<char> line_;
};

// The descriptor list answered to "tools/list", as compact JSON.
const std::string& toolList();

// Reads lines from `in` until it ends and writes each reply to `out` at once. Returns false when
// `out` could not be written.
bool serve(Server& server, int in, int out);

}  // namespace pellomar::mcp
