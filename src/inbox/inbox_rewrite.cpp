// Taking a packet out of the inbox: the one change that rewrites the files instead of
// appending to them.
#include <chrono>

#include "common/files.h"
#include "common/locked_append.h"
#include "inbox/inbox.h"
#include "inbox/inbox_markdown.h"
#include "inbox/short_date_time.h"

namespace pellomar {

namespace {

using nlohmann::json;

constexpr size_t rewriteReadLimit = size_t{1} << 30;

bool hasId(const json& packet, std::string_view id) {
  auto it = packet.find("id");
  return it != packet.end() && it->is_string() && it->get_ref<const std::string&>() == id;
}

}  // namespace

Inbox::Removal Inbox::remove(std::string_view id) const {
  auto failure = [](const std::filesystem::path& file) {
    return Removal{false, Error{ErrorKind::other, "the packet was not deleted: " + file.string() +
                                                      " could not be rewritten"}};
  };
  // Both locks held, as add() takes them, so no packet is appended between reading and
  // replacing; add() opens the file afresh when it finds the one it locked replaced.
  LockedAppend jsonlLock(jsonl_, 0600, false);
  if (!jsonlLock.ok()) return {};
  LockedAppend markdownLock(markdown_, 0600, false);
  auto lines = readFile(jsonl_, rewriteReadLimit);
  if (!lines) return failure(jsonl_);
  std::string kept, markdown(inboxHeader);
  bool removed = false;
  auto now =
      std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
  for (size_t start = 0; start < lines->size();) {
    size_t lf = lines->find('\n', start);
    size_t end = lf == std::string::npos ? lines->size() : lf + 1;
    std::string_view line = std::string_view(*lines).substr(start, end - start);
    start = end;
    // A line that is no packet (torn, or written by hand) is kept as it stands.
    json packet = json::parse(line, nullptr, false);
    if (packet.is_object() && hasId(packet, id)) {
      removed = true;
      continue;
    }
    kept += line;
    if (packet.is_object())
      markdown += markdownBlock(
          packet, shortDateTime(packetTime(packet, now), dateLocale_, userTimeZone()));
  }
  if (!removed) return {};
  if (!replaceFile(jsonl_, kept)) return failure(jsonl_);
  if (replaceFile(markdown_, markdown)) return {true, std::nullopt};
  // The packet stays where it was rather than in inbox.md alone.
  replaceFile(jsonl_, *lines);
  return failure(markdown_);
}

}  // namespace pellomar
