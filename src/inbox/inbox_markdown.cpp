/*
 * Renders a packet as one Markdown block without ever refusing it: fields of the wrong type fall
 * back to a default or are left out. Inbox::repair counts blocks by this exact layout, so the line
 * order, the blank lines and the one-line rule for fields must change together with its parser.
 */
#include "inbox/inbox_markdown.h"

#include "inbox/packet.h"

namespace pellomar {
namespace {

using nlohmann::json;

// The result points into `packet` and is valid only as long as that is; a packet that is no object
// gives null.
const json* field(const json& packet, const char* key) {
  if (!packet.is_object()) return nullptr;
  auto it = packet.find(key);
  return it == packet.end() ? nullptr : &*it;
}

// Each field is one line of the block: a line break would start a heading or a block of its
// own, and other control characters (NUL among them) have no place in text for people.
std::string oneLine(std::string text) {
  // Bytes of multi-byte UTF-8 characters are 0x80 or above and stay intact; a CR LF pair becomes
  // two spaces.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  return text;
}

// The fallback covers a missing or non-string value; an empty string stays empty.
std::string stringOr(const json* value, std::string_view fallback) {
  return oneLine(value && value->is_string() ? value->get<std::string>() : std::string(fallback));
}

// An array counts only when every element has the expected kind.
template <class Test>
const json* arrayOf(const json* value, Test test) {
  if (!value || !value->is_array()) return nullptr;
  // One wrong element drops the whole list; an empty array passes and adds no lines.
  for (const json& element : *value)
    if (!test(element)) return nullptr;
  return value;
}

}  // namespace

// Repair compares the file's start with this text, so after a change here it would leave files
// with the old header as they are.
const std::string_view inboxHeader =
    "# pellomar inbox\n"
    "\n"
    "Only the owner's voice, cleaned of other people's personal data: names, addresses and "
    "numbers are replaced by tags like [person 1].\n"
    "\n";

Milliseconds packetTime(const nlohmann::json& packet, Milliseconds now) {
  const json* ts = field(packet, packet_key::time);
  if (!ts || !ts->is_string()) return now;
  return parseInternetDateTime(ts->get_ref<const std::string&>()).value_or(now);
}

std::string markdownBlock(const nlohmann::json& packet, std::string_view date) {
  std::string block = "## ";
  block += date;
  block += " \u2014 ";
  block += stringOr(field(packet, packet_key::category), "note");
  block += ", importance ";
  const json* importance = field(packet, packet_key::importance);
  // The integer 3 prints as 3, while 3.0 or the string "3" gives 1.
  block += importance && importance->is_number_integer() ? importance->dump() : "1";
  if (const json* channel = field(packet, packet_key::channel); channel && channel->is_string()) {
    std::string name = oneLine(channel->get<std::string>());
    block += ", via ";
    block += name == "zdr" ? "ZDR" : name;
  }
  block += "\n\n";
  // An empty summary still takes its line, because repair expects the summary at a fixed place
  // after the heading.
  block += stringOr(field(packet, packet_key::summary), "");
  block += "\n\n";
  if (const json* promises = arrayOf(field(packet, packet_key::promises),
                                     [](const json& e) { return e.is_object(); })) {
    for (const json& promise : *promises) {
      block += "- promise: ";
      block += stringOr(field(promise, packet_key::promiseText), "");
      block += " (";
      block += stringOr(field(promise, packet_key::promiseWhen), "");
      block += ")\n";
    }
  }
  if (const json* facts =
          arrayOf(field(packet, packet_key::facts), [](const json& e) { return e.is_string(); })) {
    for (const json& fact : *facts) {
      block += "- fact: ";
      block += oneLine(fact.get<std::string>());
      block += '\n';
    }
  }
  // This blank line ends the block: without it repair would take the block for torn and cut it
  // off.
  block += '\n';
  return block;
}

}  // namespace pellomar
