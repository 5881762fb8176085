// Inbox files and tool arguments for the packet readers: the first line holds the arguments,
// after a first byte that picks the tool ("s" for search_inbox); the rest is inbox.jsonl. The
// reader's block size, and for some inputs a bound on what it reads, come from a hash of it all.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "mcp/inbox_text.h"
#include "mcp/inbox_tools.h"
#include "mcp/json_text.h"
#include "mcp/lowercase.h"
#include "whole_file_reader.h"

using namespace pellomar;

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// The tools' rules written the slow, obvious way: every line parsed, oldest first, filtered,
// turned around and cut. The real runner must pick exactly the same packets.
std::vector<std::string> expectedPackets(std::string_view inbox, std::string_view name,
                                         const mcp::ToolArguments& a) {
  // Each parse overwrites the document before it, so whatever is kept past one line has to be
  // copied out as text.
  simdjson::dom::parser parser;
  std::vector<std::string> kept;
  std::string query;
  mcp::lowercase(a.query.value_or(""), query);
  size_t start = 0;
  // The bound is <= because text ending in LF still has an empty last line. For "a\n" start goes
  // 0, 2, 3: the second round sees the empty line and the third does not happen.
  while (start <= inbox.size()) {
    size_t lf = inbox.find('\n', start);
    std::string_view line =
        inbox.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
    start = lf == std::string_view::npos ? inbox.size() + 1 : lf + 1;
    simdjson::dom::object packet;
    // Empty lines, broken JSON and values other than objects are passed over without an error.
    if (line.empty() || parser.parse(simdjson::padded_string(line)).get_object().get(packet))
      continue;
    // The loop runs on after a match, so the last of several equal keys wins; simdjson's own
    // lookup would return the first.
    auto last = [&](std::string_view key) {
      std::optional<element> found;
      for (auto field : packet)
        if (field.key == key) found = field.value;
      return found;
    };
    // A last value of another type counts as missing, even if an earlier one under the same key
    // was a string.
    auto string = [&](std::string_view key) -> std::optional<std::string_view> {
      auto v = last(key);
      if (!v || v->type() != element_type::STRING) return std::nullopt;
      return std::string_view(*v);
    };
    bool keep;
    if (name == "get_inbox") {
      auto importance = last("importance");
      bool integer = importance && importance->type() == element_type::INT64;
      int64_t min = a.minImportance.value_or(1);
      // A packet without an integer importance passes as if it had 0, so the default minimum of 1
      // drops it. Times are compared as text and strictly: a ts equal to since is left out, and so
      // is a packet without a ts even when no since is given.
      keep = (integer ? int64_t(*importance) >= min : min <= 0) &&
             std::string_view(a.since.value_or("")) < string("ts").value_or("");
    } else {
      std::vector<std::string> parts;
      if (auto s = string("summary")) parts.emplace_back(*s);
      if (auto s = string("raw_clean")) parts.emplace_back(*s);
      // One fact that is not a string drops the whole list, not just itself. An empty list still
      // counts as a part, so a summary "a" with no facts is searched as "a " with a space at the
      // end.
      if (auto facts = last("facts"); facts && facts->type() == element_type::ARRAY) {
        std::string joined;
        bool all = true, first = true;
        for (element fact : simdjson::dom::array(*facts)) {
          all = all && fact.type() == element_type::STRING;
          if (!all) break;
          if (!first) joined += ' ';
          joined += std::string_view(fact);
          first = false;
        }
        if (all) parts.push_back(joined);
      }
      std::string text, lowered;
      // The parts are joined by a space before the search, so a query can match across the seam
      // between two of them.
      for (size_t k = 0; k < parts.size(); ++k) text += (k ? " " : "") + parts[k];
      mcp::lowercase(text, lowered);
      // An empty query would be found in any text, so it is made to match nothing.
      keep = !query.empty() && lowered.find(query) != std::string::npos;
    }
    if (keep) kept.push_back(simdjson::minify(packet));
  }
  // Turned around before the cut, so that the limit keeps the newest packets. A negative limit
  // gives none.
  std::vector<std::string> newest(kept.rbegin(), kept.rend());
  int64_t limit = a.limit.value_or(name == "get_inbox" ? 50 : 20);
  newest.resize(std::min<size_t>(newest.size(), limit < 0 ? 0 : static_cast<size_t>(limit)));
  return newest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static mcp::InboxTools tools("/dev/null/pellomar");
  static simdjson::dom::parser parser, lines;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.empty()) return 0;
  // Any first byte but "s" means get_inbox, so no input is wasted on an unknown tool.
  const char* name = input[0] == 's' ? "search_inbox" : "get_inbox";
  size_t lf = input.find('\n');
  // For "s{}\nX" the LF is at 3, so the head is the 2 bytes "{}" and the rest is "X". Without an
  // LF the head is empty and everything after the first byte is inbox.
  std::string_view head = input.substr(1, lf == std::string_view::npos ? 0 : lf - 1);
  std::string_view rest = lf == std::string_view::npos ? input.substr(1) : input.substr(lf + 1);

  mcp::ToolArguments arguments;
  simdjson::dom::object object;
  // A head that is not a JSON object leaves the arguments unset, and the tool runs with its
  // defaults.
  if (!parser.parse(simdjson::padded_string(head)).get_object().get(object))
    arguments = mcp::ToolArguments::from(object);

  // Depends on the input bytes alone, so a crashing input replays with the same block size and
  // bound.
  uint64_t hash = 14695981039346656037u;
  for (char c : input) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
  // From 1 to 67 bytes, small enough for lines and even single characters to straddle blocks.
  size_t block = 1 + hash % 67;
  // About one input in four gets a bound from 0 up to the size of the rest. The + 1 makes both
  // ends possible and avoids a division by zero when the rest is empty.
  size_t bound =
      (hash >> 8) % 4 == 0 ? rest.size() - (hash >> 16) % (rest.size() + 1) : mcp::InboxText::limit;
  mcp::InboxText inbox = mcp::InboxText::fromBytes(rest, bound, block);
  fuzz::require(inbox.bytes() == testing::wholeFileText(rest, bound),
                "the bytes the whole-file rules keep", inbox.bytes());
  mcp::ToolResult result = tools.call(inbox, name, arguments);
  fuzz::require(!result.isError, "known tools do not fail", result.text);
  simdjson::dom::array packets;
  fuzz::require(
      !fuzz::parseOrFail(parser, result.text, "the tool text is JSON").get_array().get(packets),
      "the tool text is an array", result.text);
  // Computed from the bytes the reader kept, not from the rest, since the bound may have cut some
  // off. The check above is what ties those bytes to the input.
  std::vector<std::string> expected = expectedPackets(inbox.bytes(), name, arguments);
  // Must come before the loop: equal counts keep expected[k++] in range.
  fuzz::require(packets.size() == expected.size(), "as many packets as the plain rules pick",
                result.text);
  size_t k = 0;
  for (auto packet : packets) {
    fuzz::require(packet.type() == simdjson::dom::element_type::OBJECT, "packets are objects",
                  result.text);
    fuzz::require(simdjson::minify(packet) == expected[k++], "the packets the plain rules pick",
                  result.text);
  }
  std::string quoted;
  mcp::appendJsonString(quoted, result.text);
  fuzz::require(quoted.find('\n') == std::string::npos, "the text travels on one line", quoted);

  // Re-indenting a stored line must give back the same value, compact or pretty.
  inbox.forEachLineNewestFirst([&](std::string_view line) {
    simdjson::dom::element original;
    // With false simdjson parses the line where it lies, without a copy, so readable padding must
    // follow it in the inbox's buffer.
    if (lines.parse(line.data(), line.size(), false).get(original)) return true;
    std::string stored = simdjson::minify(original);
    for (int indent : {0, 2}) {
      std::string again;
      mcp::appendJsonValue(again, line, indent);
      // Both sides are minified, so the indent cannot make them differ.
      fuzz::require(
          simdjson::minify(fuzz::parseOrFail(parser, again, "re-indented is JSON")) == stored,
          "re-indenting keeps the value", again);
    }
    return true;
  });
  return 0;
}
