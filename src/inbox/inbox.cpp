#include "inbox/inbox.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "common/data_files.h"
#include "common/files.h"
#include "common/locked_append.h"
#include "inbox/inbox_markdown.h"
#include "inbox/short_date_time.h"

namespace pellomar {
namespace {

using nlohmann::json;

// NaN and infinities have no JSON form: the library would quietly write them as null.
bool allFinite(const json& value) {
  if (value.is_number_float()) return std::isfinite(value.get<double>());
  if (value.is_structured())
    return std::all_of(value.begin(), value.end(), [](const json& v) { return allFinite(v); });
  return true;
}

// Half of a surrogate pair, as the page's text turns into UTF-8 when a cut split the pair
// (ED A0..BF xx): not UTF-8, yet the rest of the packet is worth keeping. Any other byte that
// is not UTF-8 still refuses the packet.
bool replaceLoneSurrogates(std::string& text) {
  bool replaced = false;
  for (size_t i = 0; i + 2 < text.size(); ++i) {
    auto byte = [&text](size_t k) { return static_cast<unsigned char>(text[k]); };
    if (byte(i) == 0xED && byte(i + 1) >= 0xA0 && byte(i + 1) <= 0xBF && byte(i + 2) >= 0x80 &&
        byte(i + 2) <= 0xBF) {
      text.replace(i, 3, "\uFFFD");
      replaced = true;
      i += 2;
    }
  }
  return replaced;
}

json withoutLoneSurrogates(const json& value) {
  if (value.is_string()) {
    std::string text = value.get<std::string>();
    replaceLoneSurrogates(text);
    return text;
  }
  if (value.is_array()) {
    json copy = json::array();
    for (const json& element : value) copy.push_back(withoutLoneSurrogates(element));
    return copy;
  }
  if (value.is_object()) {
    json copy = json::object();
    for (const auto& [key, element] : value.items()) {
      std::string name = key;
      replaceLoneSurrogates(name);
      copy[name] = withoutLoneSurrogates(element);
    }
    return copy;
  }
  return value;
}

// The inbox files are read whole only to repair them, once at launch.
constexpr size_t inboxReadLimit = size_t{1} << 30;

// Whether the line holds one JSON object, as json::parse(line).is_object() would say, without
// building it: only the packets inbox.md lacks are parsed.
bool isObjectLine(std::string_view line) {
  std::string_view rest = line;
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);  // the parser skips a BOM too
  size_t first = rest.find_first_not_of(" \t\r");
  return first != std::string_view::npos && rest[first] == '{' && json::accept(line);
}

struct WholeBlocks {
  size_t blocks = 0;
  size_t end = 0;  // where the last whole block ends: what follows is torn
};

// The whole blocks of inbox.md as add() writes them: the header, then blocks of a heading, a
// blank line, the summary, a blank line, "- " lines and a closing blank line. Nothing when the
// file holds something else, which only a person could have written.
std::optional<WholeBlocks> wholeBlocks(std::string_view md) {
  WholeBlocks whole;
  if (md.empty()) return whole;
  if (!md.starts_with(inboxHeader))
    return inboxHeader.starts_with(md) ? std::optional(whole) : std::nullopt;
  size_t at = whole.end = inboxHeader.size();
  auto line = [&md, &at]() -> std::optional<std::string_view> {
    size_t lf = md.find('\n', at);
    if (lf == std::string_view::npos) return std::nullopt;
    std::string_view text = md.substr(at, lf - at);
    at = lf + 1;
    return text;
  };
  while (at < md.size()) {
    if (!md.substr(at).starts_with("## ") && !std::string_view("## ").starts_with(md.substr(at)))
      return std::nullopt;
    auto heading = line(), gap = line(), summary = line(), gap2 = line();
    if (!heading || !gap || !summary || !gap2) return whole;  // torn
    if (!gap->empty() || !gap2->empty()) return std::nullopt;
    for (;;) {
      auto item = line();
      if (!item) return whole;
      if (item->empty()) break;
      if (!item->starts_with("- ")) return std::nullopt;
    }
    ++whole.blocks;
    whole.end = at;
  }
  return whole;
}

}  // namespace

Inbox::Inbox(const std::filesystem::path& store, std::string dateLocale)
    : jsonl_(store / data_files::inboxJsonl),
      markdown_(store / data_files::inboxMarkdown),
      agentsPath_(store / data_files::agents),
      dateLocale_(std::move(dateLocale)) {}

std::optional<Error> Inbox::add(const json& packet) const {
  const Error unwritable{ErrorKind::other,
                         "a packet was not stored: it holds text that is not UTF-8 or a number "
                         "that is not finite"};
  std::string line;
  json repaired;  // the packet with its lone surrogates replaced, when it had any
  try {
    if (!allFinite(packet)) return unwritable;
    // Compact, "/" as itself, non-ASCII as raw UTF-8; text that is not UTF-8 throws.
    try {
      line = packet.dump(-1, ' ', false, json::error_handler_t::strict);
    } catch (const json::type_error&) {
      repaired = withoutLoneSurrogates(packet);
      line = repaired.dump(-1, ' ', false, json::error_handler_t::strict);
    }
  } catch (const json::exception&) {
    return unwritable;
  }
  line += '\n';
  auto failure = [](const std::filesystem::path& file, int error) {
    return Error{ErrorKind::other, "a packet was not stored in " + file.string() + ": " +
                                       (error != 0 ? std::generic_category().message(error)
                                                   : "it could not be written")};
  };
  // Appended whole or not at all: a concurrent writer never mixes two lines, and a line the
  // disk had no room for leaves no torn start behind.
  // inbox.jsonl stays locked until inbox.md has the block too, so its line can be taken back
  // and no other writer's line follows it meanwhile.
  LockedAppend jsonl(jsonl_, 0600);
  if (!jsonl.append(line)) return failure(jsonl_, jsonl.error());
  auto now =
      std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
  const json& stored = repaired.is_null() ? packet : repaired;
  std::string block =
      markdownBlock(stored, shortDateTime(packetTime(stored, now), dateLocale_, userTimeZone()));
  LockedAppend markdown(markdown_, 0600);
  // An empty file is new too: a first append that failed leaves it empty, not missing.
  if (markdown.ok() && markdown.empty()) block.insert(0, inboxHeader);
  if (markdown.append(block)) return std::nullopt;
  jsonl.takeBack();
  return failure(markdown_, markdown.error());
}

void Inbox::repair() const {
  LockedAppend jsonl(jsonl_, 0600, false);
  auto lines = readFile(jsonl_, inboxReadLimit);
  if (!jsonl.ok() || !lines) return;
  std::vector<std::string_view> packets;
  for (size_t start = 0, lf; (lf = lines->find('\n', start)) != std::string::npos; start = lf + 1) {
    std::string_view line = std::string_view(*lines).substr(start, lf - start);
    if (isObjectLine(line)) packets.push_back(line);
  }
  LockedAppend markdown(markdown_, 0600, !packets.empty());
  auto content = readFile(markdown_, inboxReadLimit);
  if (!markdown.ok() || !content) return;
  auto whole = wholeBlocks(*content);
  if (!whole) return;
  if (whole->end < content->size() && !markdown.cutTo(static_cast<off_t>(whole->end))) return;
  std::string missing;
  if (whole->end == 0 && whole->blocks < packets.size()) missing = inboxHeader;
  auto now =
      std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
  for (size_t i = whole->blocks; i < packets.size(); ++i) {
    json packet = json::parse(packets[i]);
    missing +=
        markdownBlock(packet, shortDateTime(packetTime(packet, now), dateLocale_, userTimeZone()));
  }
  if (!missing.empty()) markdown.append(missing);
}

void Inbox::clear() const {
  std::error_code error;
  std::filesystem::remove(jsonl_, error);
  std::filesystem::remove(markdown_, error);
}

std::vector<std::string> Inbox::agents() const {
  auto content = readFile(agentsPath_);
  if (!content) return {};
  json record = json::parse(*content, nullptr, false);
  if (!record.is_object()) return {};
  std::vector<std::pair<std::string, std::string>> entries;
  for (auto& [name, time] : record.items()) {
    if (!time.is_string()) return {};
    entries.emplace_back(name, time.get<std::string>());
  }
  // The server writes fixed-width UTC times, so text order is time order; no date is parsed.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  std::vector<std::string> names;
  for (auto& entry : entries) names.push_back(std::move(entry.first));
  return names;
}

}  // namespace pellomar
