// Input lines for the protocol handler: every answer must be exactly one JSON-RPC reply line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "mcp/server.h"

using namespace pellomar;

// Cuts the input at each LF and hands over the lines in order. The server is static, so what it
// remembers carries over from one input to the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A data folder that cannot exist: initialize goes through remember without touching disk.
  static mcp::Server server("/dev/null/pellomar");
  static simdjson::dom::parser parser;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  while (true) {
    size_t lf = input.find('\n');
    // On the last round lf is npos and substr takes all that is left; an input ending in LF thus
    // also sends an empty line.
    std::string_view line = input.substr(0, lf);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // No reply is a valid outcome, and then there is nothing to check.
    if (auto reply = server.handle(line)) {
      std::string_view r = *reply;
      fuzz::require(!r.empty() && r.back() == '\n', "a reply ends with LF", r);
      fuzz::require(r.find('\n') == r.size() - 1, "a reply is one line", r);
      simdjson::dom::object envelope;
      fuzz::require(!fuzz::parseOrFail(parser, r, "a reply is JSON").get_object().get(envelope),
                    "a reply is an object", r);
      std::string_view version;
      fuzz::require(!envelope["jsonrpc"].get_string().get(version) && version == "2.0",
                    "jsonrpc is 2.0", r);
      // Only the presence of the id is tested, so a null id passes.
      fuzz::require(!envelope["id"].error(), "a reply carries the id", r);
      bool result = !envelope["result"].error(), error = !envelope["error"].error();
      fuzz::require(result != error, "exactly one of result and error", r);
      // Counts repeated keys too, so a member written twice also fails here.
      fuzz::require(envelope.size() == 3, "nothing else in the envelope", r);
    }
    if (lf == std::string_view::npos) break;
    input.remove_prefix(lf + 1);
  }
  return 0;
}
