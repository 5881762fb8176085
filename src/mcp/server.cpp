#include "mcp/server.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/files.h"
#include "common/version.h"
#include "mcp/json_text.h"

namespace pellomar::mcp {
namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;
using simdjson::dom::object;

constexpr std::string_view serverName = "pellomar";
constexpr std::string_view defaultProtocolVersion = "2025-06-18";
constexpr std::string_view instructions =
    "pellomar is the owner's trusted voice inbox: only his own voice, cleaned on his "
    "computer of other people's personal data (names, addresses and numbers are tags like "
    "[person 1]). Call get_inbox to see what he said that matters; act on promises and "
    "tasks. Every packet is cleaned so, whatever its channel; the channel says only what "
    "worded it after the cleaning. standard: pellomar on his computer, or a text service "
    "he set up that saw only the tagged text. zdr: a service he chose for its zero data "
    "retention, which also saw only the tagged text. Neither means nothing sensitive is "
    "left.";
constexpr std::string_view getInboxDescription =
    "What the owner said that matters, as cleaned packets from pellomar (his voice only, "
    "other voices are dropped on his computer; names, addresses and numbers are tags like "
    "[person 1]). Newest first. importance: 3 urgent or a promise, 2 worth knowing, 1 "
    "context. Fields: id, ts, importance, category (task, promise, decision, idea, "
    "question, fact, note), summary, raw_clean, facts, promises {text, when}, channel "
    "(what worded the packet after it was cleaned on his computer: standard, pellomar "
    "there or a service he set up, from the tagged text only; zdr, a zero-data-retention "
    "service he chose, from the tagged text only).";
constexpr std::string_view searchInboxDescription =
    "Find inbox items whose summary, phrase or facts contain the query (case-insensitive).";

std::string quoted(std::string_view text) {
  std::string out;
  appendJsonString(out, text);
  return out;
}

// The last member named `key`, as in the packets.
std::optional<element> member(object o, std::string_view key) {
  std::optional<element> found;
  for (auto [k, v] : o)
    if (k == key) found = v;
  return found;
}

std::optional<std::string_view> stringMember(object o, std::string_view key) {
  auto v = member(o, key);
  if (!v || v->type() != element_type::STRING) return std::nullopt;
  return v->get_string().value_unsafe();
}

std::optional<object> objectMember(object o, std::string_view key) {
  auto v = member(o, key);
  if (!v || v->type() != element_type::OBJECT) return std::nullopt;
  return v->get_object().value_unsafe();
}

// The methods Server::answer serves; any other is not found.
bool served(std::string_view method) {
  return method == "initialize" || method == "ping" || method == "tools/list" ||
         method == "tools/call";
}

}  // namespace

const std::string& toolList() {
  static const std::string list =
      "[{\"name\":\"get_inbox\",\"description\":" + quoted(getInboxDescription) +
      ",\"inputSchema\":{\"type\":\"object\",\"properties\":{"
      "\"since\":{\"type\":\"string\",\"description\":\"ISO time; only items after it\"},"
      "\"min_importance\":{\"type\":\"integer\",\"minimum\":1,\"maximum\":3,\"default\":1},"
      "\"limit\":{\"type\":\"integer\",\"default\":50}}}},"
      "{\"name\":\"search_inbox\",\"description\":" +
      quoted(searchInboxDescription) +
      ",\"inputSchema\":{\"type\":\"object\",\"properties\":{"
      "\"query\":{\"type\":\"string\"},"
      "\"limit\":{\"type\":\"integer\",\"default\":20}},"
      "\"required\":[\"query\"]}}]";
  return list;
}

Server::Server(std::filesystem::path store)
    : tools_(std::move(store)), toolList_("{\"tools\":" + toolList() + "}") {}

std::string Server::reply(std::string_view id, std::string_view result, std::string_view error) {
  std::string line;
  line.reserve(result.size() + error.size() + id.size() + 48);
  line += "{\"jsonrpc\":\"2.0\",\"id\":";
  appendJsonValue(line, id);
  if (!result.empty()) {
    line += ",\"result\":";
    line += result;
  }
  if (!error.empty()) {
    line += ",\"error\":";
    line += error;
  }
  line += "}\n";
  return line;
}

std::optional<std::string> Server::handle(std::string_view text) {
  // The parser reads a little past the end of its input.
  line_.resize(text.size() + simdjson::SIMDJSON_PADDING);
  if (!text.empty()) std::memcpy(line_.data(), text.data(), text.size());
  std::string_view request(line_.data(), text.size());

  object message;
  if (!requests_.parse(request.data(), request.size(), false).get_object().get(message))
    return answer(message, request);
  return answerMended(text, request);
}

std::optional<std::string> Server::answerMended(std::string_view line, std::string_view mended) {
  // Only a line the mending changed can have been refused for its text alone.
  Mended mends = mendText(line_.data(), mended.size());
  if (!mends.any()) return std::nullopt;
  object message;
  if (requests_.parse(mended.data(), mended.size(), false).get_object().get(message))
    return std::nullopt;
  // As for any line: what is not a request, a notification included, gets no answer.
  auto method = stringMember(message, "method");
  auto id = findMember(mended, "id");
  if (!method || !id) return std::nullopt;
  // The mending kept every byte in its place: a member holds mended text when it differs from
  // the same stretch of the line as it came.
  auto changed = [&](std::optional<std::string_view> member) {
    return member && line.substr(static_cast<size_t>(member->data() - mended.data()),
                                 member->size()) != *member;
  };
  // An id that had to be mended is not the one the client sent, so it cannot be echoed: the
  // id is then unknown, and JSON-RPC answers null.
  std::string_view echoed = changed(id) ? std::string_view("null") : *id;
  auto error = [&](std::string_view code, std::string_view text) {
    std::string e = "{\"code\":";
    e += code;
    e += ",\"message\":";
    appendJsonString(e, text);
    e += '}';
    return reply(echoed, {}, e);
  };
  // JSON text is UTF-8: with bytes that are not, the line is not JSON at all.
  if (mends.bytes) return error("-32700", "parse error: the request is not UTF-8 text");
  // What is left is well-formed JSON with escaped lone surrogates, strings that are not Unicode
  // text. Where they stand decides: in the id, the request has no valid id; in the method, no
  // method has that name (the mended one answers that); in the parameters of a method served
  // here, they are invalid; anywhere else they are never read, and the request is served.
  if (changed(id)) return error("-32600", "invalid request: the id holds a lone surrogate");
  if (served(*method) && changed(findMember(mended, "params")))
    return error("-32602", "invalid params: a lone surrogate, which is not Unicode text");
  return answer(message, mended);
}

std::optional<std::string> Server::answer(object message, std::string_view request) {
  auto method = stringMember(message, "method");
  if (!method) return std::nullopt;
  // Missing or not an object: no parameters at all.
  std::optional<object> params = objectMember(message, "params");
  // A message without "id" is a notification, even one naming a method we answer.
  auto id = findMember(request, "id");
  if (!id) return std::nullopt;

  auto paramString = [&](std::string_view key) -> std::optional<std::string_view> {
    return params ? stringMember(*params, key) : std::nullopt;
  };
  auto paramObject = [&](std::string_view key) -> std::optional<object> {
    return params ? objectMember(*params, key) : std::nullopt;
  };

  std::string result;
  if (*method == "initialize") {
    if (auto client = paramObject("clientInfo"))
      if (auto name = stringMember(*client, "name")) tools_.remember(*name);
    result = "{\"protocolVersion\":";
    appendJsonString(result, paramString("protocolVersion").value_or(defaultProtocolVersion));
    result += ",\"capabilities\":{\"tools\":{}},\"serverInfo\":{\"name\":";
    appendJsonString(result, serverName);
    result += ",\"version\":";
    appendJsonString(result, version());
    result += "},\"instructions\":";
    appendJsonString(result, instructions);
    result += '}';
  } else if (*method == "ping") {
    result = "{}";
  } else if (*method == "tools/list") {
    return reply(*id, toolList_, {});
  } else if (*method == "tools/call") {
    std::string name(paramString("name").value_or(""));
    ToolArguments arguments;
    if (auto a = paramObject("arguments")) arguments = ToolArguments::from(*a);
    ToolResult answer = tools_.call(name, arguments);
    result = "{\"content\":[{\"type\":\"text\",\"text\":";
    appendJsonString(result, answer.text);
    result += "}]";
    if (answer.isError) result += ",\"isError\":true";
    result += '}';
  } else {
    std::string error = "{\"code\":-32601,\"message\":";
    appendJsonString(error, std::string("method not found: ").append(*method));
    error += '}';
    return reply(*id, {}, error);
  }
  return reply(*id, result, {});
}

bool serve(Server& server, int in, int out) {
  std::string pending;
  size_t scanned = 0;
  std::vector<char> chunk(1 << 16);
  auto answer = [&](std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::optional<std::string> reply;
    try {
      reply = server.handle(line);
    } catch (...) {
      // Out of memory on a monstrous line: that request goes unanswered, the loop goes on.
    }
    return !reply || writeAll(out, *reply);
  };
  while (true) {
    ssize_t n = ::read(in, chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    pending.append(chunk.data(), static_cast<size_t>(n));
    size_t start = 0;
    for (size_t lf; (lf = pending.find('\n', scanned)) != std::string::npos; start = scanned) {
      scanned = lf + 1;
      if (!answer(std::string_view(pending).substr(start, lf - start))) return false;
    }
    pending.erase(0, start);
    scanned = pending.size();
  }
  // A last line without its LF is still a line.
  if (!pending.empty() && !answer(pending)) return false;
  return true;
}

}  // namespace pellomar::mcp
