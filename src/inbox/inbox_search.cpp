// Searching the whole inbox from the page, which keeps only the latest packets.
#include <algorithm>
#include <cctype>

#include "common/files.h"
#include "inbox/inbox.h"

namespace pellomar {

namespace {

using nlohmann::json;

constexpr size_t searchReadLimit = size_t{1} << 30;

// ASCII letters only: the rest of UTF-8 is compared as it stands, as the agents' search does.
std::string lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The texts a person would look for: the summary, the cleaned words, the facts and promises.
void collect(const json& value, std::string& into) {
  if (value.is_string()) {
    into += value.get_ref<const std::string&>();
    into += '\n';
  } else if (value.is_array()) {
    for (const json& element : value) collect(element, into);
  } else if (value.is_object()) {
    if (auto text = value.find("text"); text != value.end()) collect(*text, into);
  }
}

}  // namespace

std::vector<json> Inbox::search(std::string_view query, size_t limit) const {
  std::vector<json> found;
  std::string wanted = lowered(query);
  if (wanted.empty() || limit == 0) return found;
  auto lines = readFile(jsonl_, searchReadLimit);
  if (!lines) return found;
  for (size_t end = lines->size(); end > 0 && found.size() < limit;) {
    size_t lf = end > 1 ? lines->rfind('\n', end - 2) : std::string::npos;
    size_t start = lf == std::string::npos ? 0 : lf + 1;
    std::string_view line = std::string_view(*lines).substr(start, end - start);
    end = start;
    json packet = json::parse(line, nullptr, false);
    if (!packet.is_object()) continue;
    std::string text;
    for (const char* key : {"summary", "raw_clean", "facts", "promises", "category"})
      if (auto it = packet.find(key); it != packet.end()) collect(*it, text);
    if (lowered(text).find(wanted) != std::string::npos) found.push_back(std::move(packet));
  }
  return found;
}

}  // namespace pellomar
