#include "mcp/inbox_tools.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <utility>

#include "common/data_files.h"
#include "common/data_folder.h"
#include "common/files.h"
#include "common/record_lock.h"
#include "inbox/packet.h"
#include "mcp/json_text.h"
#include "mcp/lowercase.h"

namespace pellomar::mcp {
namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

constexpr size_t parserKept = size_t{1} << 20;

std::optional<int64_t> asInteger(element value) {
  if (value.type() != element_type::INT64) return std::nullopt;
  return value.get_int64().value_unsafe();
}

std::optional<std::string_view> asString(element value) {
  if (value.type() != element_type::STRING) return std::nullopt;
  return value.get_string().value_unsafe();
}

// The lines a call keeps, copied: the reader reuses its memory for the older lines.
class KeptLines {
 public:
  void add(std::string_view line) {
    text_ += line;
    ends_.push_back(text_.size());
  }
  size_t size() const { return ends_.size(); }

  // Newest first, as they were kept, as a pretty-printed array.
  std::string array() const {
    if (ends_.empty()) return "[]";
    std::string text;
    text.reserve(text_.size() + text_.size() / 4 + 16 * ends_.size());
    text += '[';
    size_t start = 0;
    for (size_t k = 0; k < ends_.size(); ++k) {
      text += k ? ",\n  " : "\n  ";
      appendJsonValue(text, std::string_view(text_).substr(start, ends_[k] - start), 2, 1);
      start = ends_[k];
    }
    text += "\n]";
    return text;
  }

 private:
  std::string text_;
  std::vector<size_t> ends_;
};

}  // namespace

ToolArguments ToolArguments::from(simdjson::dom::object arguments) {
  ToolArguments a;
  // A key given twice counts with its last value, as in the packets.
  for (auto [key, value] : arguments) {
    if (key == "since") {
      auto s = asString(value);
      a.since = s ? std::optional<std::string>(*s) : std::nullopt;
    } else if (key == "min_importance") {
      a.minImportance = asInteger(value);
    } else if (key == "limit") {
      a.limit = asInteger(value);
    } else if (key == "query") {
      auto s = asString(value);
      a.query = s ? std::optional<std::string>(*s) : std::nullopt;
    }
  }
  return a;
}

InboxTools::InboxTools(std::filesystem::path store)
    : store_(std::move(store)),
      inboxPath_(store_ / data_files::inboxJsonl),
      agentsPath_(store_ / data_files::agents) {}

std::optional<simdjson::dom::object> InboxTools::packet(std::string_view line) {
  // InboxText keeps padding after every line, so the parser can read past its end.
  simdjson::dom::object object;
  if (lines_.parse(line.data(), line.size(), false).get_object().get(object)) return std::nullopt;
  return object;
}

std::vector<std::string> InboxTools::inbox() {
  InboxText text = InboxText::read(inboxPath_);
  std::vector<std::string> packets;
  text.forEachLineNewestFirst([&](std::string_view line) {
    if (packet(line)) packets.emplace_back(line);
    return true;
  });
  return {packets.rbegin(), packets.rend()};
}

ToolResult InboxTools::call(std::string_view name, const ToolArguments& arguments) {
  if (name != "get_inbox" && name != "search_inbox") return call(InboxText(), name, arguments);
  // The file is read afresh every time; only a block's worth of memory is kept.
  text_.load(inboxPath_);
  ToolResult result = call(text_, name, arguments);
  text_.release();
  // The parser keeps room for the longest line it met: not worth keeping after a huge one.
  if (lines_.capacity() > parserKept) lines_ = simdjson::dom::parser();
  return result;
}

ToolResult InboxTools::call(const InboxText& inbox, std::string_view name,
                            const ToolArguments& arguments) {
  bool get = name == "get_inbox";
  if (!get && name != "search_inbox") {
    ToolResult unknown{"unknown tool ", true};
    unknown.text += name;
    return unknown;
  }
  int64_t limit = arguments.limit.value_or(get ? 50 : 20);
  KeptLines kept;
  if (limit <= 0) return {kept.array()};

  // Filtering each line alone and keeping the newest `limit` equals filtering the whole file
  // in order, turning it around and cutting it: so scan from the end and stop early.
  auto full = [&] { return static_cast<uint64_t>(kept.size()) >= static_cast<uint64_t>(limit); };
  if (get) {
    int64_t min = arguments.minImportance.value_or(1);
    std::string_view since = arguments.since ? std::string_view(*arguments.since) : "";
    inbox.forEachLineNewestFirst([&](std::string_view line) {
      auto object = packet(line);
      if (!object) return true;
      std::optional<int64_t> importance;
      std::string_view ts;
      for (auto [key, value] : *object) {
        if (key == packet_key::importance) {
          importance = asInteger(value);
        } else if (key == packet_key::time) {
          ts = asString(value).value_or("");
        }
      }
      bool important = importance ? *importance >= min : min <= 0;
      // Plain byte order: for UTF-8 it is code point order.
      if (important && since < ts) kept.add(line);
      return !full();
    });
    return {kept.array()};
  }

  std::string query;
  lowercase(arguments.query.value_or(""), query);
  if (query.empty()) return {kept.array()};
  // A query without a space can only match inside one string. In a line without escapes each
  // string is its own bytes and lowercases the same inside the line (quotes around it end any
  // word), so a line whose lowercase holds no copy of the query cannot match: skip parsing it.
  bool spaceless = query.find(' ') == std::string::npos;
  inbox.forEachLineNewestFirst([&](std::string_view line) {
    if (spaceless && !std::memchr(line.data(), '\\', line.size())) {
      lowercase(line, lowered_);
      if (!::memmem(lowered_.data(), lowered_.size(), query.data(), query.size())) return true;
    }
    auto object = packet(line);
    if (!object) return true;
    std::optional<std::string_view> summary, rawClean;
    simdjson::dom::array facts;
    bool hasFacts = false;
    for (auto [key, value] : *object) {
      if (key == packet_key::summary) {
        summary = asString(value);
      } else if (key == packet_key::rawClean) {
        rawClean = asString(value);
      } else if (key == packet_key::facts) {
        hasFacts = !value.get_array().get(facts);
        if (!hasFacts) continue;
        for (element fact : facts) hasFacts = hasFacts && fact.type() == element_type::STRING;
      }
    }
    searchText_.clear();
    bool first = true;
    auto part = [&](std::string_view text) {
      if (!first) searchText_ += ' ';
      searchText_ += text;
      first = false;
    };
    if (summary) part(*summary);
    if (rawClean) part(*rawClean);
    if (hasFacts) {
      // The facts joined with single spaces form one part, even when there are none.
      if (!first) searchText_ += ' ';
      first = false;
      bool firstFact = true;
      for (element fact : facts) {
        if (!firstFact) searchText_ += ' ';
        searchText_ += fact.get_string().value_unsafe();
        firstFact = false;
      }
    }
    lowercase(searchText_, lowered_);
    if (::memmem(lowered_.data(), lowered_.size(), query.data(), query.size())) kept.add(line);
    return !full();
  });
  return {kept.array()};
}

std::string utcTimestamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

namespace {

// The longest start of valid UTF-8 `text` that fits in `limit` bytes and ends before a
// character's first byte, never inside one.
std::string_view cutText(std::string_view text, size_t limit) {
  if (text.size() <= limit) return text;
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

using AgentList = std::vector<std::pair<std::string, std::string>>;

// Whether a file holds only JSON's white space, which makes no record and nothing to lose.
bool blank(std::string_view text) {
  return text.find_first_not_of(" \t\n\r") == std::string_view::npos;
}

// agents.json as the next record starts from: nothing when the file is there but cannot be
// read as a record, an empty list when there is no file to read (missing, or a link or other
// stand-in, which reads as missing), each entry's name and time cut to their bounds otherwise.
std::optional<AgentList> readAgents(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return AgentList();
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) return AgentList();
  auto content = readFile(path);
  if (!content) return std::nullopt;  // too large, unreadable, or gone in the meantime
  if (blank(*content)) return AgentList();
  simdjson::dom::parser parser;
  simdjson::padded_string padded(*content);
  simdjson::dom::object object;
  if (parser.parse(padded).get_object().get(object)) return std::nullopt;
  AgentList agents;
  for (auto field : object) {
    auto time = asString(field.value);
    if (!time) return std::nullopt;
    std::string_view name = cutText(field.key, InboxTools::nameLimit);
    std::string_view at = cutText(*time, InboxTools::timeLimit);
    // A key given twice counts with its last value, as the app reads it.
    auto same = [&](const auto& entry) { return entry.first == name; };
    if (auto it = std::find_if(agents.begin(), agents.end(), same); it != agents.end())
      it->second = at;
    else
      agents.emplace_back(name, at);
  }
  return agents;
}

// Keeps `agents[kept]` and the most recent others up to `limit` entries in all, in their order.
// The times are fixed-width UTC text, so text order is time order, as the app sorts them; of
// equal times the one recorded later stays.
void keepNewest(AgentList& agents, size_t kept, size_t limit) {
  if (agents.size() <= limit) return;
  std::vector<size_t> order;
  for (size_t k = 0; k < agents.size(); ++k)
    if (k != kept) order.push_back(k);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return agents[a].second != agents[b].second ? agents[a].second > agents[b].second : a > b;
  });
  std::vector<bool> stays(agents.size(), false);
  stays[kept] = true;
  for (size_t k = 0; k + 1 < limit && k < order.size(); ++k) stays[order[k]] = true;
  AgentList newest;
  newest.reserve(limit);
  for (size_t k = 0; k < agents.size(); ++k)
    if (stays[k]) newest.push_back(std::move(agents[k]));
  agents = std::move(newest);
}

// The largest record: every name and time at its bound, each byte escaped at its longest.
constexpr size_t longestRecord =
    2 + InboxTools::agentsKept * (6 + 6 * (InboxTools::nameLimit + InboxTools::timeLimit));
static_assert(longestRecord < recordFileLimit / 8, "agents.json must stay far below its bound");

}  // namespace

void InboxTools::remember(std::string_view agent) {
  if (!ensureDataFolder(store_)) return;
  // Servers started together would each read the file, add their own agent and replace it,
  // erasing each other's. A lock on the record serialises them and leaves no lock file behind;
  // never the folder's, which the app holds for as long as it runs. Without the lock (a link or
  // FIFO in the record's place, a file we may not read) we record unserialised: a stand-in is
  // replaced by a file that later servers can lock, an unreadable record is left alone.
  RecordLock lock(agentsPath_);
  std::optional<AgentList> agents = readAgents(agentsPath_);
  // Replacing a record we could not read would lose every agent in it.
  if (!agents) return;
  std::string name(cutText(agent, nameLimit));
  auto same = [&](const auto& entry) { return entry.first == name; };
  auto it = std::find_if(agents->begin(), agents->end(), same);
  if (it == agents->end()) it = agents->emplace(agents->end(), name, std::string());
  it->second = utcTimestamp();
  keepNewest(*agents, static_cast<size_t>(it - agents->begin()), agentsKept);

  std::string text = "{";
  for (const auto& [known, time] : *agents) {
    if (text.size() > 1) text += ',';
    appendJsonString(text, known);
    text += ':';
    appendJsonString(text, time);
  }
  text += '}';
  // Replaced whole through a rename: a half-written file could not be read, so the app would
  // show no agents, and the next server would leave it as it is and record no one.
  replaceFile(agentsPath_, text);
}

}  // namespace pellomar::mcp
